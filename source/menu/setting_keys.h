#pragma once
// The eight tables of setting keys by which the in-game menu reads and changes the settings, one per
// value type and direction. A getter reads one field of the live settings record as stored; a setter
// stores exactly the value it is given (no range check, no rounding) into one field, or for a group
// key into one member of ten offset groups, and then saves the whole settings file, also when the
// value is unchanged. The enumerations travel by name; a name their table lacks is ignored without a
// save. "D3DHooked" reads whether the Direct3D context is in place.
// The tables are constant: built with the plugin, complete before the host first calls it, never
// changed, and with nothing to destroy at unload.

#include <cstdint>

#include "kit/string_cache.h"
#include "menu/key_table.h"

namespace MCM {

using StringGetter = StringCache::Ref (*)();
using BoolGetter = bool (*)();
using FloatGetter = float (*)();
using IntGetter = std::int32_t (*)();
using StringSetter = void (*)(StringCache::Ref value);
using BoolSetter = void (*)(bool value);
using FloatSetter = void (*)(float value);
using IntSetter = void (*)(std::int32_t value);

extern const KeyTable<StringGetter> stringGetters;
extern const KeyTable<BoolGetter> boolGetters;
extern const KeyTable<FloatGetter> floatGetters;
extern const KeyTable<IntGetter> intGetters;
extern const KeyTable<StringSetter> stringSetters;
extern const KeyTable<BoolSetter> boolSetters;
extern const KeyTable<FloatSetter> floatSetters;
extern const KeyTable<IntSetter> intSetters;

}  // namespace MCM
