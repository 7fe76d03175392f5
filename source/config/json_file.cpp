#include "config/json_file.h"

namespace Config {

void WriteJsonFile(const std::filesystem::path& path, const nlohmann::json& value) {
  // Invalid UTF-8 in a text (a preset's name) is written with replacement characters: the strict
  // writer would raise, and the name is worth less than the settings beside it.
  WriteTextFile(path, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace Config
