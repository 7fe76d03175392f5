/*
 * Calls the plugin's natives by name through the script machine and turns their results into C++
 * values. The calls go through RunExpecting, which checks the result's type, and string results
 * then pass through TextOf, which checks their handle. A mismatch is reported to the machine as a
 * fault instead of being thrown, so a test has to look at the machine's faults as well as the
 * returned value.
 */
#include "sim/menu_script.h"

#include "sim/game_strings.h"

namespace sim {

// Returns the native's result only when its type is exactly resultType. Otherwise it reports both
// type numbers and returns a default value, so a getter never reads the bits of one type as
// another.
ScriptValue MenuScript::RunExpecting(std::string_view native, const std::vector<ScriptValue>& arguments,
                                     std::uint64_t resultType) const {
  const ScriptValue result = machine.Run(native, arguments);
  if (result.type != resultType) {
    machine.Fault(std::string(native) + ": a result of type " + std::to_string(result.type) + " instead of " +
                  std::to_string(resultType));
    return {};
  }
  // A None result must also have its data cleared; the wrong data is reported, yet the result is
  // still returned.
  if (resultType == kTypeNone && result.u != 0) machine.Fault(std::string(native) + ": a None result with data");
  return result;
}

// The game compares strings by their handle: a result must be the table's own copy.
std::string MenuScript::TextOf(const ScriptValue& result) const {
  // A null handle reads as empty text and is no fault.
  if (result.string == nullptr) return "";
  const std::string text(result.string);
  // Interning equal text yields the table's own pointer, so a differing pointer shows that the
  // native returned a string from elsewhere. The text is returned all the same.
  if (result.string != GameStrings::Intern(text))
    machine.Fault("a string result that is not a handle of the game's string table: " + text);
  return text;
}

std::string MenuScript::GetString(const ScriptValue& key) const {
  const ScriptValue result = RunExpecting("Tavrune_GetStringConfig", {key}, kTypeString);
  // The type is tested again because RunExpecting returns a default value after a mismatch, which
  // should not go on to the handle check.
  return result.type == kTypeString ? TextOf(result) : "";
}

bool MenuScript::GetBool(const ScriptValue& key) const {
  return RunExpecting("Tavrune_GetBoolConfig", {key}, kTypeBool).b != 0;
}

float MenuScript::GetFloat(const ScriptValue& key) const {
  return RunExpecting("Tavrune_GetFloatConfig", {key}, kTypeFloat).f;
}

std::int32_t MenuScript::GetInt(const ScriptValue& key) const {
  return RunExpecting("Tavrune_GetIntConfig", {key}, kTypeInt).i;
}

void MenuScript::Set(std::string_view native, const ScriptValue& key, const ScriptValue& value) const {
  // The result is dropped, but a setter that answers with anything other than None still leaves a
  // fault.
  RunExpecting(native, {key, value}, kTypeNone);
}

void MenuScript::SetString(std::string_view key, std::string_view value) const {
  Set("Tavrune_SetStringConfig", ScriptValue::String(key), ScriptValue::String(value));
}

void MenuScript::SetBool(std::string_view key, bool value) const {
  Set("Tavrune_SetBoolConfig", ScriptValue::String(key), ScriptValue::Bool(value));
}

void MenuScript::SetFloat(std::string_view key, float value) const {
  Set("Tavrune_SetFloatConfig", ScriptValue::String(key), ScriptValue::Float(value));
}

void MenuScript::SetInt(std::string_view key, std::int32_t value) const {
  Set("Tavrune_SetIntConfig", ScriptValue::String(key), ScriptValue::Int(value));
}

std::string MenuScript::SaveAsPreset(std::int32_t index, std::string_view name) const {
  return TextOf(
      RunExpecting("Tavrune_SaveAsPreset", {ScriptValue::Int(index), ScriptValue::String(name)}, kTypeString));
}

bool MenuScript::LoadPreset(std::int32_t index) const {
  return RunExpecting("Tavrune_LoadPreset", {ScriptValue::Int(index)}, kTypeBool).b != 0;
}

std::string MenuScript::GetPresetNameAtIndex(std::int32_t index) const {
  return TextOf(RunExpecting("Tavrune_GetPresetNameAtIndex", {ScriptValue::Int(index)}, kTypeString));
}

void MenuScript::ResetConfig() const { RunExpecting("Tavrune_ResetConfig", {}, kTypeNone); }

}  // namespace sim
