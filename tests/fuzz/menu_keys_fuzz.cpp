// Any text as a key of each of the menu's eight setting-key tables and as a name of each enumeration
// name table, the look-ups by which the menu's natives take the texts the menu script hands them.
// Property: a look-up is a hit or a miss, never a crash or a read beyond the text; a key table hits
// exactly the keys its value type and direction lists (written out apart from the plugin's tables, as
// the unit tests have them), as whole byte strings, and its form for a handle's text looks up what
// comes before the first NUL; a name table hits exactly its own names, a hit's name is the text
// itself, and its value is named so by the value-to-name table.
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "config/name_tables.h"
#include "fuzz_game.h"
#include "menu/setting_keys.h"
#include "unit/menu/setting_key_list.h"

namespace {

using test::ValueType;

// The keys of one value type that can be read (or written).
std::set<std::string, std::less<>> KeysOf(ValueType type, bool set) {
  std::set<std::string, std::less<>> keys;
  for (const test::SettingKey& key : test::AllSettingKeys())
    if (key.type == type && (set ? key.set : key.get)) keys.insert(key.key);
  return keys;
}

template <typename Operation>
void CheckKeyTable(const MCM::KeyTable<Operation>& table, ValueType type, bool set, const std::string& text) {
  static const std::set<std::string, std::less<>> keys = KeysOf(type, set);
  FUZZ_CHECK(table.Size() == keys.size());
  const bool listed = keys.contains(text);
  FUZZ_CHECK((table.Find(std::string_view(text)) != nullptr) == listed);
  FUZZ_CHECK(table.Holds(text) == listed);
  const std::string_view handleText(text.c_str());
  FUZZ_CHECK(table.Find(text.c_str()) == table.Find(handleText));
  FUZZ_CHECK((table.Find(text.c_str()) != nullptr) == keys.contains(handleText));
}

template <typename Enum, std::size_t N>
void CheckNameTable(const Config::NameToEnumMap<Enum, N>& byName, const Config::EnumToNameMap<Enum, N>& byValue,
                    const std::string& text) {
  bool named = false;
  for (const auto& entry : byValue.Entries()) named = named || std::strcmp(entry.name.Data(), text.c_str()) == 0;
  const auto* found = byName.Find(Config::LiteralString(text.c_str()));
  FUZZ_CHECK((found != byName.End()) == named);
  if (found == byName.End()) return;
  FUZZ_CHECK(std::strcmp(found->name.Data(), text.c_str()) == 0);
  const auto* name = byValue.Find(found->value);
  FUZZ_CHECK(name != byValue.End() && std::strcmp(name->name.Data(), text.c_str()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckKeyTable(MCM::stringGetters, ValueType::String, false, text);
  CheckKeyTable(MCM::boolGetters, ValueType::Bool, false, text);
  CheckKeyTable(MCM::floatGetters, ValueType::Float, false, text);
  CheckKeyTable(MCM::intGetters, ValueType::Int, false, text);
  CheckKeyTable(MCM::stringSetters, ValueType::String, true, text);
  CheckKeyTable(MCM::boolSetters, ValueType::Bool, true, text);
  CheckKeyTable(MCM::floatSetters, ValueType::Float, true, text);
  CheckKeyTable(MCM::intSetters, ValueType::Int, true, text);
  CheckNameTable(Config::scalarMethodsByName, Config::scalarMethodNames, text);
  CheckNameTable(Config::crosshairTypesByName, Config::crosshairTypeNames, text);
  return 0;
}
