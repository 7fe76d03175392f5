/*
 * Keeps one copy of each distinct text in a locked, process-wide table, so equal texts yield equal
 * pointers. Both handle routines store what Intern returns.
 */
#include "sim/game_strings.h"

#include <mutex>
#include <set>
#include <string>

namespace sim {

namespace {

struct Handle {
  const char* data;
};

Handle* Construct(Handle* handle, const char* text) {
  handle->data = GameStrings::Intern(text);
  return handle;
}

Handle* Set(Handle* handle, const char* text) {
  handle->data = text != nullptr ? GameStrings::Intern(text) : nullptr;
  return handle;
}

}  // namespace

void* GameStrings::ConstructorFunction() { return reinterpret_cast<void*>(&Construct); }
void* GameStrings::SetFunction() { return reinterpret_cast<void*>(&Set); }

const char* GameStrings::Intern(std::string_view text) {
  static std::mutex lock;
  // Set nodes never move, so a returned pointer stays valid as the table grows; nothing is ever
  // erased.
  static std::set<std::string, std::less<>> table;
  const std::lock_guard<std::mutex> held(lock);
  const auto found = table.find(text);
  return (found != table.end() ? found : table.emplace(text).first)->c_str();
}

}  // namespace sim
