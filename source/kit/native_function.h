#pragma once
// Our stand-in for the host kit's native-function templates on static functions: a plain function of
// the plugin wrapped in the game's native-function object, which the script machine's registry takes
// and runs. The game calls the object through the table of `GameNativeFunctionTable`, laid out as the
// game's compiler lays out the kit's virtual table; our compiler would lay out a class with virtual
// functions otherwise, so the table is an explicit record of plain functions taking the object first.
// Arguments come out of the game's value records and the result goes into one as the kit converts
// them; the object itself comes from the game's heap and is set up by the game's constructor.

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "game/game_native_function.h"
#include "game/game_script_frame.h"
#include "game/game_script_value.h"
#include "kit/string_cache.h"

// The first argument of every static native; the script never sees it and the natives ignore it.
struct StaticFunctionTag;

namespace NativeFunctionKit {

// The script machine's code for each type a native takes or gives.
template <class T>
inline constexpr std::uint64_t kTypeCode = 0;
template <>
inline constexpr std::uint64_t kTypeCode<StringCache::Ref> = GameScriptValue::kString;
template <>
inline constexpr std::uint64_t kTypeCode<std::int32_t> = GameScriptValue::kInt;
template <>
inline constexpr std::uint64_t kTypeCode<float> = GameScriptValue::kFloat;
template <>
inline constexpr std::uint64_t kTypeCode<bool> = GameScriptValue::kBool;

template <class T>
concept ScriptType = std::is_same_v<T, StringCache::Ref> || std::is_same_v<T, std::int32_t> ||
                     std::is_same_v<T, float> || std::is_same_v<T, bool>;

// An argument's value as the kit converts it: between the numbers and Bool, a String from a String
// only, and the type's empty value from anything else.
std::int32_t UnpackInt(const GameScriptValue& value);
float UnpackFloat(const GameScriptValue& value);
bool UnpackBool(const GameScriptValue& value);
StringCache::Ref UnpackString(const GameScriptValue& value);

template <ScriptType T>
T Unpack(const GameScriptValue& value) {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    return UnpackInt(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return UnpackFloat(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return UnpackBool(value);
  } else {
    return UnpackString(value);
  }
}

// The result into the machine's value record, which lets go of what it held first.
void PackNone(GameScriptValue* result);
void Pack(GameScriptValue* result, std::int32_t value);
void Pack(GameScriptValue* result, float value);
void Pack(GameScriptValue* result, bool value);
void Pack(GameScriptValue* result, const StringCache::Ref& value);

// Slots 0 to 21, the same for every native.
GameNativeFunction* Destroy(GameNativeFunction* self, std::uint32_t flags);
const StringCache::Ref* Name(const GameNativeFunction* self);
const StringCache::Ref* ClassName(const GameNativeFunction* self);
const StringCache::Ref* StateName(const GameNativeFunction* self);
std::uint64_t* ResultType(const GameNativeFunction* self, std::uint64_t* type);
std::uint32_t ParameterCount(const GameNativeFunction* self);
bool Parameter(const GameNativeFunction* self, std::uint32_t index, StringCache::Ref* name, std::uint64_t* type);
std::uint32_t StackFrameSize(const GameNativeFunction* self);
bool IsNative(const GameNativeFunction* self);
bool IsStatic(const GameNativeFunction* self);
bool IsEmpty(const GameNativeFunction* self);
std::uint32_t FunctionType(const GameNativeFunction* self);
std::uint32_t UserFlags(const GameNativeFunction* self);
const StringCache::Ref* DocString(const GameNativeFunction* self);
void InsertLocals(const GameNativeFunction* self, void* frame);
std::uint32_t Call(GameNativeFunction* self, void* stack, void* logger, void* machine, bool flag);
const StringCache::Ref* SourceFileName(const GameNativeFunction* self);
bool LineNumber(const GameNativeFunction* self, std::uint32_t instruction, std::uint32_t* line);
bool VariableName(const GameNativeFunction* self, std::uint32_t index, StringCache::Ref* name);
bool CallableFromTasklets(const GameNativeFunction* self);
void SetCallableFromTasklets(GameNativeFunction* self, bool callable);
bool HasCallback(const GameNativeFunction* self);

using RunOperation = decltype(GameNativeFunctionTable::run);

constexpr GameNativeFunctionTable TableWith(RunOperation run) {
  return {Destroy,   Name,         ClassName,    StateName,      ResultType,     ParameterCount,
          Parameter, StackFrameSize, IsNative,   IsStatic,       IsEmpty,        FunctionType,
          UserFlags, DocString,    InsertLocals, Call,           SourceFileName, LineNumber,
          VariableName, CallableFromTasklets, SetCallableFromTasklets, HasCallback, run};
}

// The game routine or object behind the natives that the address database lacks, by what it is; null
// when it has them all. Without any of them a native could not be made, run, asked or destroyed.
const char* MissingGameRoutine();

// Memory of the game's heap set up by the game's constructor as a static native of the class, with
// `parameterCount` parameters; null when the heap gives none, and then nothing is constructed.
GameNativeFunction* ConstructOnGameHeap(const char* name, const char* className, std::uint32_t parameterCount);

}  // namespace NativeFunctionKit

// One static native: `Result (StaticFunctionTag*, Args...)`, run by the script machine through the
// object's table. `Base` is the kit's first template argument; only static natives exist here.
template <class Base, class Result, class... Args>
struct NativeFunction {
  static_assert(std::is_same_v<Base, StaticFunctionTag>, "only static natives are made");
  static_assert((NativeFunctionKit::ScriptType<Args> && ...), "an argument type the script machine lacks");
  static_assert(std::is_void_v<Result> || NativeFunctionKit::ScriptType<Result>,
                "a result type the script machine lacks");

  using Callback = Result (*)(StaticFunctionTag*, Args...);

  // The object for the registry, or null when the game's heap gives no memory for it.
  static GameNativeFunction* Make(const char* name, const char* className, Callback callback) {
    GameNativeFunction* object = NativeFunctionKit::ConstructOnGameHeap(name, className, sizeof...(Args));
    if (object == nullptr) return nullptr;
    // Over the game's own table, which the game's constructor leaves there.
    object->table = &table;
    object->callback = reinterpret_cast<void*>(callback);
    object->longSignature = false;
    [[maybe_unused]] std::size_t index = 0;
    ((object->parameters[index++].type = NativeFunctionKit::kTypeCode<Args>), ...);
    object->resultType = NativeFunctionKit::kTypeCode<Result>;
    return object;
  }

  static bool Run(GameNativeFunction* self, GameScriptValue*, GameScriptRegistry*, std::uint32_t,
                  GameScriptValue* result, GameScriptFrame* frame) {
    return RunWith(self, result, frame, std::index_sequence_for<Args...>());
  }

  static constexpr GameNativeFunctionTable table = NativeFunctionKit::TableWith(Run);

 private:
  template <std::size_t... index>
  static bool RunWith(GameNativeFunction* self, GameScriptValue* result, GameScriptFrame* frame,
                      std::index_sequence<index...>) {
    [[maybe_unused]] const std::uint32_t page = GameScriptFramePage.Get()(frame->stack, frame);
    // In a braced list the arguments are taken from the frame in their order.
    std::tuple<Args...> arguments{
        NativeFunctionKit::Unpack<Args>(*GameScriptArgument.Get()(frame->stack, frame, index, page))...};
    const auto callback = reinterpret_cast<Callback>(self->callback);
    if constexpr (std::is_void_v<Result>) {
      callback(nullptr, std::get<index>(arguments)...);
      NativeFunctionKit::PackNone(result);
    } else {
      NativeFunctionKit::Pack(result, callback(nullptr, std::get<index>(arguments)...));
    }
    return true;
  }
};

template <class Base, class Result>
using NativeFunction0 = NativeFunction<Base, Result>;
template <class Base, class Result, class Argument1>
using NativeFunction1 = NativeFunction<Base, Result, Argument1>;
template <class Base, class Result, class Argument1, class Argument2>
using NativeFunction2 = NativeFunction<Base, Result, Argument1, Argument2>;
