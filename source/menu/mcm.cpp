/*
 * Script calls enter through small native functions that take the setting key's text, look it up
 * in the table for their value type and direction, and call the operation found there. The preset
 * and reset natives skip the tables and pass straight to Config. RegisterFunctions is the only
 * entry from outside: it first checks that the game routines are present, then has Register build
 * one function object per native and hand it to the registry. No state is kept here; what a native
 * changes lives in the settings record behind Config.
 */
#include "menu/mcm.h"

#include <cstdint>

#include "config/presets.h"
#include "config/settings_file.h"
#include "game/game_script_registry.h"
#include "kit/native_function.h"
#include "log.h"
#include "menu/setting_keys.h"

namespace MCM {

namespace {

constexpr const char* kScriptClass = "TavruneMCM";

// A key is looked up as the whole text its handle holds; a miss returns the native's miss result, and
// a setter that misses does nothing at all.
void SetStringConfig(StaticFunctionTag*, StringCache::Ref key, StringCache::Ref value) {
  // Find gives a null function pointer on a miss, so the test both detects an unknown key and
  // guards the call.
  if (const StringSetter set = stringSetters.Find(key.Data())) set(value);
}

void SetBoolConfig(StaticFunctionTag*, StringCache::Ref key, bool value) {
  // "D3DHooked" can be read but has no setter, so setting it lands here as a miss and changes
  // nothing.
  if (const BoolSetter set = boolSetters.Find(key.Data())) set(value);
}

void SetFloatConfig(StaticFunctionTag*, StringCache::Ref key, float value) {
  // This table also takes the group keys: "Group:SideOffset" writes ten offset groups in one call,
  // while GetFloatConfig misses on the same key and returns 0.
  if (const FloatSetter set = floatSetters.Find(key.Data())) set(value);
}

void SetIntConfig(StaticFunctionTag*, StringCache::Ref key, std::int32_t value) {
  if (const IntSetter set = intSetters.Find(key.Data())) set(value);
}

StringCache::Ref GetStringConfig(StaticFunctionTag*, StringCache::Ref key) {
  const StringGetter get = stringGetters.Find(key.Data());
  return get != nullptr ? get() : StringCache::Ref("");
}

bool GetBoolConfig(StaticFunctionTag*, StringCache::Ref key) {
  const BoolGetter get = boolGetters.Find(key.Data());
  // The null test must stand first: on a miss the && stops before the call and the answer is
  // false.
  return get != nullptr && get();
}

float GetFloatConfig(StaticFunctionTag*, StringCache::Ref key) {
  const FloatGetter get = floatGetters.Find(key.Data());
  return get != nullptr ? get() : 0.0f;
}

// A miss reads as the int setting's own default: the menu cannot tell the two apart.
std::int32_t GetIntConfig(StaticFunctionTag*, StringCache::Ref key) {
  const IntGetter get = intGetters.Find(key.Data());
  return get != nullptr ? get() : -1;
}

StringCache::Ref SaveAsPreset(StaticFunctionTag*, std::int32_t index, StringCache::Ref name) {
  return Config::SaveAsPreset(index, name);
}

bool LoadPreset(StaticFunctionTag*, std::int32_t index) { return Config::LoadPreset(index); }

StringCache::Ref GetPresetNameAtIndex(StaticFunctionTag*, std::int32_t index) {
  return Config::GetPresetNameAtIndex(index);
}

void ResetConfig(StaticFunctionTag*) { Config::ResetConfig(); }

template <class Function>
void Register(GameScriptRegistry* registry, const char* name, typename Function::Callback callback) {
  // Function fixes the callback's type, so a native whose C++ signature differs from its template
  // arguments does not compile.
  GameNativeFunction* function = Function::Make(name, kScriptClass, callback);
  // The registry would take a null object as a native and fail on its first use.
  if (function == nullptr) {
    LogError("Papyrus native function %s not registered: the game's heap gave no memory for it.", name);
    return;
  }
  registry->RegisterFunction(function);
}

using Tag = StaticFunctionTag;
using String = StringCache::Ref;

}  // namespace

void RegisterFunctions(GameScriptRegistry* registry) {
  // One missing routine stops the registration of all twelve, before a single function object is
  // made.
  if (const char* missing = NativeFunctionKit::MissingGameRoutine()) {
    LogError("Papyrus native functions not registered: the game's %s is missing from the address database.",
             missing);
    return;
  }
  // The template arguments are the static tag, the return type and then the script parameters. The
  // quoted name, with its prefix, is what scripts call; the C++ name is free to differ.
  Register<NativeFunction2<Tag, void, String, String>>(registry, "Tavrune_SetStringConfig", SetStringConfig);
  Register<NativeFunction2<Tag, void, String, bool>>(registry, "Tavrune_SetBoolConfig", SetBoolConfig);
  Register<NativeFunction2<Tag, void, String, float>>(registry, "Tavrune_SetFloatConfig", SetFloatConfig);
  Register<NativeFunction2<Tag, void, String, std::int32_t>>(registry, "Tavrune_SetIntConfig", SetIntConfig);
  Register<NativeFunction1<Tag, String, String>>(registry, "Tavrune_GetStringConfig", GetStringConfig);
  Register<NativeFunction1<Tag, bool, String>>(registry, "Tavrune_GetBoolConfig", GetBoolConfig);
  Register<NativeFunction1<Tag, float, String>>(registry, "Tavrune_GetFloatConfig", GetFloatConfig);
  Register<NativeFunction1<Tag, std::int32_t, String>>(registry, "Tavrune_GetIntConfig", GetIntConfig);
  Register<NativeFunction2<Tag, String, std::int32_t, String>>(registry, "Tavrune_SaveAsPreset", SaveAsPreset);
  Register<NativeFunction1<Tag, bool, std::int32_t>>(registry, "Tavrune_LoadPreset", LoadPreset);
  Register<NativeFunction1<Tag, String, std::int32_t>>(registry, "Tavrune_GetPresetNameAtIndex",
                                                       GetPresetNameAtIndex);
  Register<NativeFunction0<Tag, void>>(registry, "Tavrune_ResetConfig", ResetConfig);
}

}  // namespace MCM
