/*
 * Simulates the script registry and machine and checks natives against them. A native object is
 * built by ConstructNative, handed to the registry through its table, then found by name and run
 * by ScriptMachine::Run, which calls through the object's own table. While it runs, the native
 * calls back into ReleaseValue, FramePage and FrameArgument, which find the run through a
 * thread-local pointer and note misuse that Run later turns into faults. A registry must be alive
 * before NativeCall or DestroyNative is reached, because both record into it.
 */
#include "sim/game_papyrus.h"

#include <array>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "sim/game_strings.h"

namespace sim {

namespace {

// The native-function object's fields, in the game's layout.
constexpr std::size_t kTable = 0x00;
// RegisterFunction adds one and ScriptRegistry::Release takes one away, both atomically on the
// field in place.
constexpr std::size_t kRefCount = 0x08;
constexpr std::size_t kName = 0x10;
constexpr std::size_t kClassName = 0x18;
constexpr std::size_t kStateName = 0x20;
constexpr std::size_t kResultType = 0x28;
constexpr std::size_t kParameters = 0x30;
// Bounds the parameter look-up, while kEntryCount bounds the variable-name look-up. Both read the
// same parameter array, so neither count may exceed its length.
constexpr std::size_t kParameterCount = 0x38;
constexpr std::size_t kEntryCount = 0x3A;
constexpr std::size_t kIsStatic = 0x40;
constexpr std::size_t kCallableFromTasklets = 0x41;
constexpr std::size_t kIsLatent = 0x42;
constexpr std::size_t kUserFlags = 0x44;
constexpr std::size_t kDocString = 0x48;
// ConstructNative leaves this field and the next unwritten, so whoever builds the object must fill
// them before they are read.
constexpr std::size_t kCallback = 0x50;
constexpr std::size_t kLongSignature = 0x58;

// The array at kParameters is made of these, one for each parameter, sixteen bytes apart. The name
// is an interned handle, so the array does not own its text.
struct Parameter {
  const char* name;
  std::uint64_t type;
};
static_assert(sizeof(Parameter) == 0x10);

constexpr std::size_t kRegisterSlot = 24;
constexpr std::size_t kFirstFlagSlot = 25;
constexpr std::size_t kSecondFlagSlot = 26;
// Length of the simulated table, slots 0 to 47. A call past the end would read beyond the array
// instead of stopping with a message.
constexpr std::size_t kRegistrySlots = 0x30;

// The live registry, for the routines whose signatures carry no ScriptRegistry.
ScriptRegistry* current = nullptr;

// Ends the process instead of recording a fault, for calls that leave no sensible answer to
// return.
[[noreturn]] void Stop(const char* what, std::size_t slot) {
  std::fprintf(stderr, "The simulated game stops: %s %zu.\n", what, slot);
  std::abort();
}

// Slots the plugin must never reach: in the game they do other things.
template <std::size_t slot>
void UnexpectedRegistrySlot() {
  // Each slot has its own instantiation, so the message can name the slot although the call
  // carries no number.
  Stop("the plugin called a slot of the registry's table it has no business with:", slot);
}

// The game's own table of a native-function object, which its constructor writes and the object's own
// table replaces: reaching it means the plugin left it there.
template <std::size_t slot>
void GameBaseTableSlot() {
  Stop("the game's own native-function table was called, slot", slot);
}

// Null is listed like any other argument but gains no count. An object registered twice is listed
// and counted twice, which Release undoes one entry at a time.
void RegisterFunction(ScriptRegistry* registry, void* function) {
  registry->natives.push_back(function);
  if (function != nullptr) std::atomic_ref<std::uint32_t>(FieldAt<std::uint32_t>(function, kRefCount)).fetch_add(1);
}

void SetFunctionFlag(ScriptRegistry* registry) { ++registry->flagCalls; }

template <std::size_t... slot>
constexpr std::array<TableEntry, kRegistrySlots> RegistryTable(std::index_sequence<slot...>) {
  // Each slot first gets a function that stops the process. The known slots are overwritten
  // afterwards, so this fill has to come first.
  std::array<TableEntry, kRegistrySlots> table{reinterpret_cast<TableEntry>(&UnexpectedRegistrySlot<slot>)...};
  table[kRegisterSlot] = reinterpret_cast<TableEntry>(&RegisterFunction);
  table[kFirstFlagSlot] = reinterpret_cast<TableEntry>(&SetFunctionFlag);
  table[kSecondFlagSlot] = reinterpret_cast<TableEntry>(&SetFunctionFlag);
  return table;
}

template <std::size_t... slot>
constexpr std::array<TableEntry, NativeFunctionObject::kTableSlots> GameBaseTable(std::index_sequence<slot...>) {
  // No slot is replaced here, so a call through any of them stops with that slot's number.
  return {reinterpret_cast<TableEntry>(&GameBaseTableSlot<slot>)...};
}

const std::array<TableEntry, kRegistrySlots> registryTable =
    RegistryTable(std::make_index_sequence<kRegistrySlots>());
const std::array<TableEntry, NativeFunctionObject::kTableSlots> gameBaseTable =
    GameBaseTable(std::make_index_sequence<NativeFunctionObject::kTableSlots>());

// NativeSourceFileName answers the address of this handle, so it needs storage that lasts as long
// as its callers.
const char* const sourceFileName = GameStrings::Intern("TavruneMCM.psc");

// --- The game's routines behind a native-function object ---------------------------------------------

void ConstructNative(void* object, const char* name, const char* className, std::uint32_t isStatic,
                     std::uint32_t parameterCount) {
  // Until the builder writes its own table over this pointer, a virtual call on the object stops
  // the process.
  FieldAt<const void*>(object, kTable) = gameBaseTable.data();
  // The constructor holds nothing itself: one registration brings the count to 1, and the matching
  // Release then destroys the object.
  FieldAt<std::uint32_t>(object, kRefCount) = 0;
  FieldAt<const char*>(object, kName) = GameStrings::Intern(name);
  FieldAt<const char*>(object, kClassName) = GameStrings::Intern(className);
  FieldAt<const char*>(object, kStateName) = GameStrings::Intern("");
  FieldAt<std::uint64_t>(object, kResultType) = kTypeNone;
  // The object owns this array and DestroyNative frees it, also when the count is zero and the
  // array is empty.
  auto* parameters = new Parameter[parameterCount];
  // Numbering starts at one: two parameters become param1 and param2, both typed none.
  for (std::uint32_t i = 0; i < parameterCount; ++i)
    parameters[i] = {GameStrings::Intern("param" + std::to_string(i + 1)), kTypeNone};
  FieldAt<Parameter*>(object, kParameters) = parameters;
  // Both counts are cut to 16 bits and start equal, so a native with 3 parameters answers indexes
  // 0 to 2 in either look-up and refuses 3.
  FieldAt<std::uint16_t>(object, kParameterCount) = static_cast<std::uint16_t>(parameterCount);
  FieldAt<std::uint16_t>(object, kEntryCount) = static_cast<std::uint16_t>(parameterCount);
  FieldAt<std::uint8_t>(object, kIsStatic) = isStatic != 0 ? 1 : 0;
  FieldAt<std::uint8_t>(object, kCallableFromTasklets) = 0;
  FieldAt<std::uint8_t>(object, kIsLatent) = 0;
  FieldAt<std::uint32_t>(object, kUserFlags) = 0;
  FieldAt<const char*>(object, kDocString) = GameStrings::Intern("");
}

// Frees the parameter array but not the object's own memory, which stays with the caller. The
// game's table goes back in, so a later virtual call stops the process. The address is recorded,
// so a registry must still be alive.
void DestroyNative(void* object) {
  delete[] FieldAt<Parameter*>(object, kParameters);
  FieldAt<Parameter*>(object, kParameters) = nullptr;
  FieldAt<const void*>(object, kTable) = gameBaseTable.data();
  current->destroyed.push_back(object);
}

// Answers false for an index at or past the parameter count and then leaves both outputs
// untouched.
bool NativeParameter(const void* object, std::uint32_t index, const char** name, std::uint64_t* type) {
  if (index >= FieldAt<std::uint16_t>(object, kParameterCount)) return false;
  const Parameter& parameter = FieldAt<Parameter*>(object, kParameters)[index];
  *name = parameter.name;
  *type = parameter.type;
  return true;
}

// Answers the address of the handle, not the handle, so the caller reaches the text through two
// pointers.
const void* NativeSourceFileName(const void*) { return &sourceFileName; }

bool NativeVariableName(const void* object, std::uint32_t index, const char** name) {
  if (index >= FieldAt<std::uint16_t>(object, kEntryCount)) return false;
  *name = FieldAt<Parameter*>(object, kParameters)[index].name;
  return true;
}

// Records its arguments and answers a fixed value, which shows a test that the call arrived here
// and with what. The native's callback is not run.
std::uint32_t NativeCall(void* object, void* stack, void* logger, void* machine, bool flag) {
  current->callEntries.push_back({object, stack, logger, machine, flag});
  return ScriptRegistry::kCallResult;
}

// --- Stacks, frames and values -------------------------------------------------------------------------

constexpr std::uint32_t kPage = 0x5A;
// ScriptMachine::Run stops the process on more, since the frame's array cannot grow.
constexpr std::size_t kMostArguments = 4;

// FramePage hands out the page and FrameArgument demands it back, so a native that skips the first
// look-up or alters its answer is noticed.
struct Stack {
  std::uint32_t id;
  std::uint32_t page;
};

struct Frame {
  Stack* stack;
  std::uint8_t unknown08[0x30];
  // The number of arguments in use. The array has room for four, and those past this number hold
  // values of type none.
  std::uint32_t size;
  std::uint32_t unknown3C;
  ScriptValue arguments[kMostArguments];
};
static_assert(offsetof(Frame, size) == 0x38);
static_assert(offsetof(Frame, arguments) == 0x40);

// One run of a native: what the game's routines see of it, and what they found wrong.
struct Run {
  Stack stack;
  Frame frame;
  ScriptValue result;
  int resultReleases = 0;
  ScriptValue misplaced;  // handed out for a look-up the game would refuse
  std::vector<std::string> problems;
};

// Set only while a native runs, and kept per thread, so that runs on several threads each meet
// their own stack, frame and problems.
thread_local Run* running = nullptr;

// ReleaseValue compares this by handle, not by text, to tell whether the result record still holds
// what Run put there.
const char* const staleResult = GameStrings::Intern("a stale result");

}  // namespace

// --- Values --------------------------------------------------------------------------------------------

ScriptValue ScriptValue::String(std::string_view text) {
  ScriptValue value;
  value.type = kTypeString;
  value.string = GameStrings::Intern(text);
  return value;
}

ScriptValue ScriptValue::EmptyString() {
  ScriptValue value;
  value.type = kTypeString;
  // The type stays String, so this differs from None even though the data of both is zero.
  value.string = nullptr;
  return value;
}

ScriptValue ScriptValue::Int(std::int32_t number) {
  ScriptValue value;
  value.type = kTypeInt;
  value.i = number;
  return value;
}

ScriptValue ScriptValue::Float(float number) {
  ScriptValue value;
  value.type = kTypeFloat;
  value.f = number;
  return value;
}

ScriptValue ScriptValue::Bool(bool truth) {
  ScriptValue value;
  value.type = kTypeBool;
  value.b = truth ? 1 : 0;
  return value;
}

// --- Native-function objects ---------------------------------------------------------------------------

std::string NativeFunctionObject::Name() const { return NameHandle(); }
// The interned pointer itself, for comparing identity. Name copies the text behind it, so the
// handle must not be null there.
const char* NativeFunctionObject::NameHandle() const { return FieldAt<const char*>(object, kName); }
std::string NativeFunctionObject::ClassName() const { return FieldAt<const char*>(object, kClassName); }
std::string NativeFunctionObject::StateName() const { return FieldAt<const char*>(object, kStateName); }
std::uint64_t NativeFunctionObject::ResultType() const { return FieldAt<std::uint64_t>(object, kResultType); }

std::vector<std::uint64_t> NativeFunctionObject::ParameterTypes() const {
  std::vector<std::uint64_t> types;
  const Parameter* parameters = FieldAt<Parameter*>(object, kParameters);
  for (std::uint16_t i = 0; i < FieldAt<std::uint16_t>(object, kParameterCount); ++i)
    types.push_back(parameters[i].type);
  return types;
}

std::vector<std::string> NativeFunctionObject::ParameterNames() const {
  std::vector<std::string> names;
  const Parameter* parameters = FieldAt<Parameter*>(object, kParameters);
  for (std::uint16_t i = 0; i < FieldAt<std::uint16_t>(object, kParameterCount); ++i)
    names.emplace_back(parameters[i].name);
  return names;
}

std::uint16_t NativeFunctionObject::EntryCount() const { return FieldAt<std::uint16_t>(object, kEntryCount); }
bool NativeFunctionObject::IsStatic() const { return FieldAt<std::uint8_t>(object, kIsStatic) != 0; }
bool NativeFunctionObject::CallableFromTasklets() const {
  return FieldAt<std::uint8_t>(object, kCallableFromTasklets) != 0;
}
bool NativeFunctionObject::IsLatent() const { return FieldAt<std::uint8_t>(object, kIsLatent) != 0; }
std::uint32_t NativeFunctionObject::UserFlags() const { return FieldAt<std::uint32_t>(object, kUserFlags); }
std::string NativeFunctionObject::DocString() const { return FieldAt<const char*>(object, kDocString); }
std::uint32_t NativeFunctionObject::RefCount() const { return FieldAt<std::uint32_t>(object, kRefCount); }
const void* NativeFunctionObject::Callback() const { return FieldAt<const void*>(object, kCallback); }
std::uint8_t NativeFunctionObject::LongSignatureFlag() const { return FieldAt<std::uint8_t>(object, kLongSignature); }
const TableEntry* NativeFunctionObject::Table() const { return FieldAt<const TableEntry*>(object, kTable); }
// True between the game's constructor and the builder's swap of the table, and true again once the
// destructor has put the table back.
bool NativeFunctionObject::HasTheGamesOwnTable() const { return Table() == gameBaseTable.data(); }

// --- The registry ----------------------------------------------------------------------------------------

ScriptRegistry::ScriptRegistry() : table(registryTable.data()) {
  assert(current == nullptr && "one script registry at a time");
  current = this;
}

ScriptRegistry::~ScriptRegistry() {
  // Release comes first because DestroyNative still writes to current.
  Release();
  current = nullptr;
}

// Compares by text, passes over null entries and answers the first match in registration order, so
// a later native of the same name is not found.
void* ScriptRegistry::Native(std::string_view name) const {
  for (void* native : natives)
    if (native != nullptr && NativeFunctionObject(native).Name() == name) return native;
  return nullptr;
}

void ScriptRegistry::Release() {
  // The list is emptied before a native is destroyed, so a second call, such as the one from the
  // destructor, finds nothing to release again.
  for (void* native : std::exchange(natives, {})) {
    if (native == nullptr) continue;
    // fetch_sub answers the count before the decrement: 1 means this was the last hold, while 2
    // leaves the object alive with a count of 1.
    if (std::atomic_ref<std::uint32_t>(FieldAt<std::uint32_t>(native, kRefCount)).fetch_sub(1) != 1) continue;
    // Asks the native's own destroy slot to free the object's memory as well, which DestroyNative
    // alone does not do.
    constexpr std::uint32_t kFreeMemory = 1;
    NativeFunctionObject(native).Slot<void* (*)(void*, std::uint32_t)>(NativeFunctionObject::kDestroySlot)(
        native, kFreeMemory);
  }
}

const void* ScriptRegistry::SourceFileNameHandle() { return &sourceFileName; }
void* ScriptRegistry::ParameterFunction() { return reinterpret_cast<void*>(&NativeParameter); }
void* ScriptRegistry::SourceFileNameFunction() { return reinterpret_cast<void*>(&NativeSourceFileName); }
void* ScriptRegistry::VariableNameFunction() { return reinterpret_cast<void*>(&NativeVariableName); }
void* ScriptRegistry::CallFunction() { return reinterpret_cast<void*>(&NativeCall); }
void* ScriptRegistry::ConstructorFunction() { return reinterpret_cast<void*>(&ConstructNative); }
void* ScriptRegistry::DestructorFunction() { return reinterpret_cast<void*>(&DestroyNative); }

// --- The machine -----------------------------------------------------------------------------------------

namespace {

// Clears whichever value record it is given but checks only the current run's result, which must
// still hold the stale string. A native that stored first is caught here. A second release meets
// type none, so it is noted as a problem and also counted.
void ReleaseValue(ScriptValue* value) {
  Run* const run = running;
  if (run != nullptr && value == &run->result) {
    if (run->result.type != kTypeString || run->result.string != staleResult)
      run->problems.emplace_back("stored into its result record before letting go of what it held");
    ++run->resultReleases;
  }
  // A string's or an object's count goes back to the game here.
  value->type = kTypeNone;
  value->raw = 0;
}

// Needs a native running on this thread. A wrong stack or frame is noted and answered with 0,
// which FrameArgument then refuses because it differs from kPage.
std::uint32_t FramePage(Stack* stack, Frame* frame) {
  Run* const run = running;
  if (run == nullptr) Stop("a frame's page was asked for outside a native's run:", 0);
  if (stack != &run->stack || frame != &run->frame) {
    run->problems.emplace_back("asked for the page of a frame with the wrong stack");
    return 0;
  }
  return stack->page;
}

// Answers a pointer into the frame itself, so a write through it changes the argument and Run
// notices. With two arguments, index 2 is refused although the array has four places.
ScriptValue* FrameArgument(Stack* stack, Frame* frame, std::uint32_t index, std::uint32_t page) {
  Run* const run = running;
  if (run == nullptr) Stop("an argument was asked for outside a native's run:", index);
  if (stack != &run->stack || frame != &run->frame || page != kPage || index >= frame->size) {
    run->problems.push_back("asked for argument " + std::to_string(index) + " with the wrong stack, frame or page");
    // A real string value lets the native carry on after a bad look-up, so the problem can be
    // reported once it returns. The value lives in the run, so the pointer holds until then.
    run->misplaced = ScriptValue::String("a value the game would not hand out");
    return &run->misplaced;
  }
  return &frame->arguments[index];
}

}  // namespace

void* ScriptMachine::ReleaseFunction() { return reinterpret_cast<void*>(&ReleaseValue); }
void* ScriptMachine::PageFunction() { return reinterpret_cast<void*>(&FramePage); }
void* ScriptMachine::ArgumentFunction() { return reinterpret_cast<void*>(&FrameArgument); }

// Builds a stack, a frame and a stale result, calls the native, then turns what went wrong into
// faults that begin with its name. The result comes back even when there were faults, so a caller
// has to look at Faults as well.
ScriptValue ScriptMachine::Run(std::string_view name, const std::vector<ScriptValue>& arguments) const {
  void* native = registry.Native(name);
  if (native == nullptr) {
    Fault("no native named " + std::string(name) + " is registered");
    return {};
  }
  if (arguments.size() > kMostArguments) Stop("a native run with more arguments than a frame holds:", arguments.size());
  // Qualified because plain Run names this method here.
  sim::Run run{.stack = {.id = 0x1234, .page = kPage}, .frame = {}, .result = {}};
  run.frame.stack = &run.stack;
  run.frame.size = static_cast<std::uint32_t>(arguments.size());
  // The native works on copies, so the caller's values remain for the comparison after the call.
  for (std::size_t i = 0; i < arguments.size(); ++i) run.frame.arguments[i] = arguments[i];
  run.result.type = kTypeString;
  run.result.string = staleResult;
  ScriptValue base;  // a static native has no object

  using RunSlot = bool (*)(void* self, ScriptValue* base, const ScriptRegistry* registry, std::uint32_t stackId,
                           ScriptValue* result, Frame* frame);
  // Must be set before the call, or the frame look-ups stop the process, and cleared after it,
  // because the run ends with this function.
  running = &run;
  // The slot is read from the object's current table, so a native still carrying the game's own
  // table stops here.
  const bool ran = NativeFunctionObject(native).Slot<RunSlot>(NativeFunctionObject::kRunSlot)(
      native, &base, &registry, run.stack.id, &run.result, &run.frame);
  running = nullptr;

  const std::string native_(name);
  if (!ran) run.problems.emplace_back("answered that it did not run");
  // 0 means the old string was never let go, and 2 or more that the record was released again.
  if (run.resultReleases != 1)
    run.problems.push_back("let go of its result record's content " + std::to_string(run.resultReleases) +
                           " times instead of once");
  // The type and the eight data bytes are compared, so a float argument is checked bit for bit.
  for (std::size_t i = 0; i < arguments.size(); ++i)
    if (run.frame.arguments[i].type != arguments[i].type || run.frame.arguments[i].raw != arguments[i].raw)
      run.problems.push_back("changed its argument " + std::to_string(i));
  for (const std::string& problem : run.problems) Fault(native_ + ": " + problem);
  return run.result;
}

std::vector<std::string> ScriptMachine::Faults() const {
  // The list is copied under the lock, so other threads can go on adding faults while the caller
  // reads.
  const std::lock_guard<std::mutex> held(faultsLock);
  return faults;
}

void ScriptMachine::Fault(std::string text) const {
  const std::lock_guard<std::mutex> held(faultsLock);
  faults.push_back(std::move(text));
}

}  // namespace sim
