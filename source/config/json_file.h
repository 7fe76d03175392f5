#pragma once
// The form of the plugin's JSON files: one value on one line. Reading takes the first complete JSON
// value of the file and ignores what follows it.

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "config/text_file.h"

namespace Config {

// Writes the value compactly on one line with its keys in byte order, then an end of line, as
// WriteTextFile writes a file.
void WriteJsonFile(const std::filesystem::path& path, const nlohmann::json& value);

// Fills `record` from the file's JSON value. False when the file does not open; raises what the JSON
// library raises for text that is no JSON value or a value that does not convert, and then leaves
// `record` untouched.
template <typename Record>
bool ReadJsonFile(const std::filesystem::path& path, Record& record) {
  const std::optional<std::string> text = ReadTextFile(path);
  if (!text) return false;
  std::istringstream stream(*text);
  nlohmann::json value;
  stream >> value;
  record = value.get<Record>();
  return true;
}

}  // namespace Config
