#pragma once
// The game's configuration-menu script as it calls the plugin's twelve natives through the script
// machine: by name, in the script's own types, each result checked for the type the native declares.
// A result of another type is kept as a fault of the machine, and reads as the type's empty value.

#include <cstdint>
#include <string>
#include <string_view>

#include "sim/game_papyrus.h"

namespace sim {

class MenuScript {
 public:
  explicit MenuScript(const ScriptMachine& machine) : machine(machine) {}

  // A key as the script hands it: a handle of the game's string table.
  std::string GetString(std::string_view key) const { return GetString(ScriptValue::String(key)); }
  bool GetBool(std::string_view key) const { return GetBool(ScriptValue::String(key)); }
  float GetFloat(std::string_view key) const { return GetFloat(ScriptValue::String(key)); }
  std::int32_t GetInt(std::string_view key) const { return GetInt(ScriptValue::String(key)); }
  void SetString(std::string_view key, std::string_view value) const;
  void SetBool(std::string_view key, bool value) const;
  void SetFloat(std::string_view key, float value) const;
  void SetInt(std::string_view key, std::int32_t value) const;

  // Any key value, an empty handle included.
  std::string GetString(const ScriptValue& key) const;
  bool GetBool(const ScriptValue& key) const;
  float GetFloat(const ScriptValue& key) const;
  std::int32_t GetInt(const ScriptValue& key) const;
  // Any key and value: the natives take them as the host's templates convert values.
  void Set(std::string_view native, const ScriptValue& key, const ScriptValue& value) const;

  std::string SaveAsPreset(std::int32_t index, std::string_view name) const;
  bool LoadPreset(std::int32_t index) const;
  std::string GetPresetNameAtIndex(std::int32_t index) const;
  void ResetConfig() const;

 private:
  ScriptValue RunExpecting(std::string_view native, const std::vector<ScriptValue>& arguments,
                           std::uint64_t resultType) const;
  std::string TextOf(const ScriptValue& result) const;

  const ScriptMachine& machine;
};

}  // namespace sim
