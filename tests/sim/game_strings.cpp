#include "sim/game_strings.h"

#include <set>

namespace sim {

namespace {

std::set<std::string, std::less<>>& Table() {
  static std::set<std::string, std::less<>> table;
  return table;
}

struct Handle {
  const char* data;
};

Handle* Construct(Handle* handle, const char* text) {
  handle->data = Table().emplace(text).first->c_str();
  return handle;
}

}  // namespace

void* GameStrings::ConstructorFunction() { return reinterpret_cast<void*>(&Construct); }

}  // namespace sim
