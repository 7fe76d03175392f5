/*
 * Backs the table of a native-function object with plain functions and carries values between the
 * script machine's typed records and C++ types. ConstructOnGameHeap makes the object in the game's
 * heap and Destroy gives it back there. During a run the Unpack functions read the arguments by
 * their type code, and a Pack overload or PackNone then overwrites the result record. The routines
 * fetched with Get are called without a null test, so MissingGameRoutine must have returned null
 * before an object is made or a value packed.
 */
#include "kit/native_function.h"

#include <limits>

#include "game/game_heap.h"

namespace NativeFunctionKit {

namespace {

// Bit of the flags given to Destroy: when it is clear the destructor still runs, but the memory
// stays with the caller.
constexpr std::uint32_t kFreeMemory = 1;
constexpr std::uint32_t kStatic = 1;

// As the host's compiler converts: toward zero, and the lowest int32 for a number no int32 holds
// (not a number included), where the language leaves the result undefined.
std::int32_t TruncatedInt(float value) {
  // Floats just below -2^31 are 256 apart, so the lower bound is the first one too small and
  // -2147483648 itself still passes. NaN fails both comparisons and takes the lowest int32. 2.9
  // gives 2, -2.9 gives -2 and 3e9 gives -2147483648.
  return value > -2147483904.0f && value < 2147483648.0f ? static_cast<std::int32_t>(value)
                                                          : std::numeric_limits<std::int32_t>::min();
}

}  // namespace

std::int32_t UnpackInt(const GameScriptValue& value) {
  switch (value.type) {
    case GameScriptValue::kInt:
      return value.data.i;
    case GameScriptValue::kFloat:
      return TruncatedInt(value.data.f);
    case GameScriptValue::kBool:
      // Any nonzero payload counts as true and comes out as exactly 1.
      return value.data.b != 0 ? 1 : 0;
    default:
      return 0;
  }
}

float UnpackFloat(const GameScriptValue& value) {
  switch (value.type) {
    case GameScriptValue::kInt:
      // A float holds whole numbers exactly only up to 2^24, so 16777217 arrives as 16777216.
      return static_cast<float>(value.data.i);
    case GameScriptValue::kFloat:
      return value.data.f;
    case GameScriptValue::kBool:
      return value.data.b != 0 ? 1.0f : 0.0f;
    default:
      return 0.0f;
  }
}

bool UnpackBool(const GameScriptValue& value) {
  switch (value.type) {
    case GameScriptValue::kInt:
      return value.data.i != 0;
    case GameScriptValue::kFloat:
      // Tested without truncating: 0.5 is true here although UnpackInt makes it 0. NaN is true as
      // well, and -0.0 is false.
      return value.data.f != 0.0f;
    case GameScriptValue::kBool:
      return value.data.b != 0;
    default:
      return false;
  }
}

StringCache::Ref UnpackString(const GameScriptValue& value) {
  StringCache::Ref text("");
  // The payload is read as a pointer only under the String code; an Int's bits would otherwise be
  // followed as an address. If the game's set routine is absent, the handle keeps the empty text
  // it was built with.
  text.Set(value.type == GameScriptValue::kString ? value.data.string : nullptr);
  return text;
}

void PackNone(GameScriptValue* result) {
  // The release comes first here and in each Pack, while the record still has its old type and
  // payload. Once the type is overwritten, the routine could no longer tell what the record held.
  GameScriptValueRelease.Get()(result);
  result->type = GameScriptValue::kNone;
  result->data.u = 0;
}

void Pack(GameScriptValue* result, std::int32_t value) {
  GameScriptValueRelease.Get()(result);
  result->type = GameScriptValue::kInt;
  result->data.i = value;
}

void Pack(GameScriptValue* result, float value) {
  GameScriptValueRelease.Get()(result);
  result->type = GameScriptValue::kFloat;
  result->data.f = value;
}

void Pack(GameScriptValue* result, bool value) {
  GameScriptValueRelease.Get()(result);
  result->type = GameScriptValue::kBool;
  result->data.b = value ? 1 : 0;
}

// The value gets a handle of its own from the text, not a copy of ours.
void Pack(GameScriptValue* result, const StringCache::Ref& value) {
  GameScriptValueRelease.Get()(result);
  result->type = GameScriptValue::kString;
  // The cast relies on a handle being one pointer wide, like the record's string field. Data gives
  // the empty text for an empty handle, so Set gets no null from here.
  reinterpret_cast<StringCache::Ref*>(&result->data.string)->Set(value.Data());
}

GameNativeFunction* Destroy(GameNativeFunction* self, std::uint32_t flags) {
  // The destructor needs the object's memory intact, so freeing follows it. After a free the
  // returned pointer is only an address and must not be read through.
  GameNativeFunctionDestruct.Get()(self);
  if ((flags & kFreeMemory) != 0) Game::HeapFree(self, false);
  return self;
}

// These accessors return pointers into the object itself, which stop being valid once it is
// destroyed.
const StringCache::Ref* Name(const GameNativeFunction* self) { return &self->name; }
const StringCache::Ref* ClassName(const GameNativeFunction* self) { return &self->className; }
const StringCache::Ref* StateName(const GameNativeFunction* self) { return &self->stateName; }

// The code goes into the caller's storage, and the address of that storage is returned.
std::uint64_t* ResultType(const GameNativeFunction* self, std::uint64_t* type) {
  *type = self->resultType;
  return type;
}

std::uint32_t ParameterCount(const GameNativeFunction* self) { return self->entryCount; }

bool Parameter(const GameNativeFunction* self, std::uint32_t index, StringCache::Ref* name, std::uint64_t* type) {
  return GameNativeFunctionParameterOf.Get()(self, index, name, type);
}

// The same count as the parameters: a native adds no locals to its frame, and InsertLocals does
// nothing accordingly.
std::uint32_t StackFrameSize(const GameNativeFunction* self) { return self->entryCount; }
bool IsNative(const GameNativeFunction*) { return true; }
bool IsStatic(const GameNativeFunction* self) { return self->isStatic; }
bool IsEmpty(const GameNativeFunction*) { return false; }
std::uint32_t FunctionType(const GameNativeFunction*) { return 0; }
std::uint32_t UserFlags(const GameNativeFunction* self) { return self->userFlags; }
const StringCache::Ref* DocString(const GameNativeFunction* self) { return &self->docString; }
void InsertLocals(const GameNativeFunction*, void*) {}

std::uint32_t Call(GameNativeFunction* self, void* stack, void* logger, void* machine, bool flag) {
  return GameNativeFunctionCall.Get()(self, stack, logger, machine, flag);
}

const StringCache::Ref* SourceFileName(const GameNativeFunction* self) {
  return GameNativeFunctionSourceFileName.Get()(self);
}

// There is no line to report for a native, so the output is zeroed and the answer is false for any
// instruction.
bool LineNumber(const GameNativeFunction*, std::uint32_t, std::uint32_t* line) {
  *line = 0;
  return false;
}

bool VariableName(const GameNativeFunction* self, std::uint32_t index, StringCache::Ref* name) {
  return GameNativeFunctionVariableName.Get()(self, index, name);
}

bool CallableFromTasklets(const GameNativeFunction* self) { return self->callableFromTasklets; }
void SetCallableFromTasklets(GameNativeFunction* self, bool callable) { self->callableFromTasklets = callable; }
bool HasCallback(const GameNativeFunction* self) { return self->callback != nullptr; }

const char* MissingGameRoutine() {
  const struct {
    bool present;
    const char* name;
  } routines[] = {
      {GameHeapObject.Get() != nullptr, "heap"},
      {*Offsets::MemberFunctionAddress<GameHeap::kAllocateOffset>() != nullptr, "heap allocation"},
      {*Offsets::MemberFunctionAddress<GameHeap::kFreeOffset>() != nullptr, "heap release"},
      {GameNativeFunctionConstruct.Get() != nullptr, "native-function constructor"},
      {GameNativeFunctionDestruct.Get() != nullptr, "native-function destructor"},
      {GameNativeFunctionParameterOf.Get() != nullptr, "native-function parameter look-up"},
      {GameNativeFunctionSourceFileName.Get() != nullptr, "native-function source file name"},
      {GameNativeFunctionVariableName.Get() != nullptr, "native-function variable name look-up"},
      {GameNativeFunctionCall.Get() != nullptr, "native-function call"},
      {GameScriptFramePage.Get() != nullptr, "script frame page look-up"},
      {GameScriptArgument.Get() != nullptr, "script argument look-up"},
      {GameScriptValueRelease.Get() != nullptr, "script value release"},
  };
  // Stops at the first gap in table order: with both the heap release and the call routine absent,
  // the answer is "heap release".
  for (const auto& routine : routines)
    if (!routine.present) return routine.name;
  return nullptr;
}

GameNativeFunction* ConstructOnGameHeap(const char* name, const char* className, std::uint32_t parameterCount) {
  // The memory has to come from the game's heap because Destroy hands it back to that heap. It is
  // raw until the constructor below has run.
  auto* object = static_cast<GameNativeFunction*>(Game::HeapAllocate(sizeof(GameNativeFunction), 0, false));
  if (object == nullptr) return nullptr;
  GameNativeFunctionConstruct.Get()(object, name, className, kStatic, parameterCount);
  return object;
}

}  // namespace NativeFunctionKit
