#pragma once
// A native script function as the game's script machine holds it: the 0x60-byte object of the host's
// native-function templates (the same size for every argument count), its parameter table, and the
// game routines behind it. The object comes from the game's heap and is set up by the game's own
// constructor; the registry holds it counted and may destroy it through slot 0 of its table.

#include <cstddef>
#include <cstdint>

#include "game/game_script_frame.h"
#include "game/game_script_value.h"
#include "kit/string_cache.h"
#include "offsets/lazy_address.h"

struct GameScriptRegistry;

struct GameNativeFunctionParameter {
  StringCache::Ref name;
  std::uint64_t type;  // a GameScriptValue type code
};
static_assert(sizeof(GameNativeFunctionParameter) == 0x10);

struct GameNativeFunction {
  const void* table;
  std::uint32_t refCount;
  std::uint32_t unknown0C;
  StringCache::Ref name;
  StringCache::Ref className;
  StringCache::Ref stateName;
  std::uint64_t resultType;  // a GameScriptValue type code; kNone for no result
  GameNativeFunctionParameter* parameters;
  std::uint16_t parameterCount;
  std::uint16_t entryCount;  // parameters and locals; a native has no locals
  std::uint32_t unknown3C;
  bool isStatic;
  bool callableFromTasklets;
  bool isLatent;
  std::uint8_t unknown43;
  std::uint32_t userFlags;
  StringCache::Ref docString;
  // The plugin's plain function; the object's own table knows its signature.
  void* callback;
  // False: the plain function takes the static-function tag and the arguments only.
  bool longSignature;
  std::uint8_t unknown59[7];

  // (object, name, class name, static flag, parameter count): interns the names, makes the parameter
  // table with the count's entries and no locals, marks the function static or not. The ID is
  // inferred.
  static constexpr Offsets::KitOffset kConstructorOffset{0x1250C80, 97925};
  // (object): undoes what the constructor made; the memory stays. The ID is inferred.
  static constexpr Offsets::KitOffset kDestructorOffset{0x1250ED0, 97927};
  // The game's operations behind four slots of the object's table, which the game reaches through it.
  static constexpr Offsets::KitOffset kParameterOffset{0x1250670, 97909};
  static constexpr Offsets::KitOffset kSourceFileNameOffset{0x1250750, 97918};
  static constexpr Offsets::KitOffset kVariableNameOffset{0x1250770, 97920};
  static constexpr Offsets::KitOffset kCallOffset{0x12507F0, 97923};
};
static_assert(offsetof(GameNativeFunction, refCount) == 0x08);
static_assert(offsetof(GameNativeFunction, name) == 0x10);
static_assert(offsetof(GameNativeFunction, className) == 0x18);
static_assert(offsetof(GameNativeFunction, stateName) == 0x20);
static_assert(offsetof(GameNativeFunction, resultType) == 0x28);
static_assert(offsetof(GameNativeFunction, parameters) == 0x30);
static_assert(offsetof(GameNativeFunction, parameterCount) == 0x38);
static_assert(offsetof(GameNativeFunction, entryCount) == 0x3A);
static_assert(offsetof(GameNativeFunction, isStatic) == 0x40);
static_assert(offsetof(GameNativeFunction, callableFromTasklets) == 0x41);
static_assert(offsetof(GameNativeFunction, isLatent) == 0x42);
static_assert(offsetof(GameNativeFunction, userFlags) == 0x44);
static_assert(offsetof(GameNativeFunction, docString) == 0x48);
static_assert(offsetof(GameNativeFunction, callback) == 0x50);
static_assert(offsetof(GameNativeFunction, longSignature) == 0x58);
static_assert(sizeof(GameNativeFunction) == 0x60);

// The object's table of operations in the game's order (byte = slot x 8), as the game's compiler lays
// out the host kit's virtual table: one slot for the destructor, which takes a flag whose bit 0 frees
// the memory too, and the result type written through a pointer rather than returned.
struct GameNativeFunctionTable {
  GameNativeFunction* (*destroy)(GameNativeFunction* self, std::uint32_t flags);
  const StringCache::Ref* (*name)(const GameNativeFunction* self);
  const StringCache::Ref* (*className)(const GameNativeFunction* self);
  const StringCache::Ref* (*stateName)(const GameNativeFunction* self);
  std::uint64_t* (*resultType)(const GameNativeFunction* self, std::uint64_t* type);
  std::uint32_t (*parameterCount)(const GameNativeFunction* self);
  bool (*parameter)(const GameNativeFunction* self, std::uint32_t index, StringCache::Ref* name,
                    std::uint64_t* type);
  std::uint32_t (*stackFrameSize)(const GameNativeFunction* self);
  bool (*isNative)(const GameNativeFunction* self);
  bool (*isStatic)(const GameNativeFunction* self);
  bool (*isEmpty)(const GameNativeFunction* self);
  std::uint32_t (*functionType)(const GameNativeFunction* self);
  std::uint32_t (*userFlags)(const GameNativeFunction* self);
  const StringCache::Ref* (*docString)(const GameNativeFunction* self);
  void (*insertLocals)(const GameNativeFunction* self, void* frame);
  std::uint32_t (*call)(GameNativeFunction* self, void* stack, void* logger, void* machine, bool flag);
  const StringCache::Ref* (*sourceFileName)(const GameNativeFunction* self);
  bool (*lineNumber)(const GameNativeFunction* self, std::uint32_t instruction, std::uint32_t* line);
  bool (*variableName)(const GameNativeFunction* self, std::uint32_t index, StringCache::Ref* name);
  bool (*callableFromTasklets)(const GameNativeFunction* self);
  void (*setCallableFromTasklets)(GameNativeFunction* self, bool callable);
  bool (*hasCallback)(const GameNativeFunction* self);
  // (object, base value, registry, stack ID, result, frame): unpacks the frame's arguments, runs the
  // plain function and packs its result; false only when a method's base object does not unpack.
  bool (*run)(GameNativeFunction* self, GameScriptValue* base, GameScriptRegistry* registry, std::uint32_t stackId,
              GameScriptValue* result, GameScriptFrame* frame);
};
static_assert(offsetof(GameNativeFunctionTable, resultType) == 4 * 8);
static_assert(offsetof(GameNativeFunctionTable, call) == 15 * 8);
static_assert(offsetof(GameNativeFunctionTable, run) == 22 * 8);
static_assert(sizeof(GameNativeFunctionTable) == 23 * 8);

using GameNativeFunctionConstructor = void (*)(GameNativeFunction* object, const char* name, const char* className,
                                               std::uint32_t isStatic, std::uint32_t parameterCount);
using GameNativeFunctionDestructor = void (*)(GameNativeFunction* object);
using GameNativeFunctionParameterRoutine = bool (*)(const GameNativeFunction* object, std::uint32_t index,
                                                    StringCache::Ref* name, std::uint64_t* type);
using GameNativeFunctionSourceFileNameRoutine = const StringCache::Ref* (*)(const GameNativeFunction* object);
using GameNativeFunctionVariableNameRoutine = bool (*)(const GameNativeFunction* object, std::uint32_t index,
                                                       StringCache::Ref* name);
// (object, stack, error logger, machine, flag): the machine's entry for running a native; the answer
// is the game's call result.
using GameNativeFunctionCallRoutine = std::uint32_t (*)(GameNativeFunction* object, void* stack, void* logger,
                                                        void* machine, bool flag);

inline const Offsets::LazyAddress<GameNativeFunctionConstructor> GameNativeFunctionConstruct{
    GameNativeFunction::kConstructorOffset};
inline const Offsets::LazyAddress<GameNativeFunctionDestructor> GameNativeFunctionDestruct{
    GameNativeFunction::kDestructorOffset};
inline const Offsets::LazyAddress<GameNativeFunctionParameterRoutine> GameNativeFunctionParameterOf{
    GameNativeFunction::kParameterOffset};
inline const Offsets::LazyAddress<GameNativeFunctionSourceFileNameRoutine> GameNativeFunctionSourceFileName{
    GameNativeFunction::kSourceFileNameOffset};
inline const Offsets::LazyAddress<GameNativeFunctionVariableNameRoutine> GameNativeFunctionVariableName{
    GameNativeFunction::kVariableNameOffset};
inline const Offsets::LazyAddress<GameNativeFunctionCallRoutine> GameNativeFunctionCall{
    GameNativeFunction::kCallOffset};
