#pragma once
// The game's script machine as far as the plugin's natives meet it, declared from the game's side
// apart from the plugin's declarations: the class registry, which takes native-function objects
// through slot 24 of its table and holds them counted; the game's routines behind those objects
// (constructor, destructor, parameter and name look-ups, the call entry); the value records, stack
// frames and their look-ups; and a machine that runs a registered native the way the game does,
// through slot 22 of its table with its arguments in value records of a frame.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "sim/game_object.h"

namespace sim {

inline constexpr std::uint64_t kScriptValueReleaseId = 97508;
inline constexpr std::uint64_t kFramePageId = 97745;
inline constexpr std::uint64_t kFrameArgumentId = 97746;
inline constexpr std::uint64_t kNativeParameterId = 97909;
inline constexpr std::uint64_t kNativeSourceFileNameId = 97918;
inline constexpr std::uint64_t kNativeVariableNameId = 97920;
inline constexpr std::uint64_t kNativeCallId = 97923;
inline constexpr std::uint64_t kNativeConstructorId = 97925;
inline constexpr std::uint64_t kNativeDestructorId = 97927;

// The script machine's type codes.
inline constexpr std::uint64_t kTypeNone = 0;
inline constexpr std::uint64_t kTypeString = 2;
inline constexpr std::uint64_t kTypeInt = 3;
inline constexpr std::uint64_t kTypeFloat = 4;
inline constexpr std::uint64_t kTypeBool = 5;

// A value record: a type code, then eight bytes of data.
struct ScriptValue {
  std::uint64_t type = kTypeNone;
  union {
    std::int32_t i;
    std::uint32_t u;
    float f;
    std::uint8_t b;
    const char* string;  // an interned handle; null holds no text
    std::uint64_t raw = 0;
  };

  static ScriptValue None() { return {}; }
  // A handle of the game's string table.
  static ScriptValue String(std::string_view text);
  // A String that holds no handle at all.
  static ScriptValue EmptyString();
  static ScriptValue Int(std::int32_t value);
  static ScriptValue Float(float value);
  static ScriptValue Bool(bool value);
};
static_assert(sizeof(ScriptValue) == 0x10);

// A native-function object of the registry, read at the game's byte layout.
class NativeFunctionObject {
 public:
  static constexpr std::size_t kSize = 0x60;
  static constexpr std::size_t kTableSlots = 23;
  static constexpr std::size_t kDestroySlot = 0;
  static constexpr std::size_t kResultTypeSlot = 4;
  static constexpr std::size_t kCallSlot = 15;
  static constexpr std::size_t kRunSlot = 22;

  explicit NativeFunctionObject(void* object) : object(object) {}

  void* Address() const { return object; }
  std::string Name() const;
  std::string ClassName() const;
  std::string StateName() const;
  const char* NameHandle() const;
  std::uint64_t ResultType() const;
  std::vector<std::uint64_t> ParameterTypes() const;
  std::vector<std::string> ParameterNames() const;
  std::uint16_t EntryCount() const;
  bool IsStatic() const;
  bool CallableFromTasklets() const;
  bool IsLatent() const;
  std::uint32_t UserFlags() const;
  std::string DocString() const;
  std::uint32_t RefCount() const;
  const void* Callback() const;
  std::uint8_t LongSignatureFlag() const;
  // The table at the object's start, and whether it is still the game's own, which the game's
  // constructor leaves there.
  const TableEntry* Table() const;
  bool HasTheGamesOwnTable() const;

  // The function in one slot of the object's table, typed as the game calls it.
  template <class Function>
  Function Slot(std::size_t slot) const {
    return reinterpret_cast<Function>(TableEntryOf(object, slot));
  }

 private:
  void* object;
};

// The registry the host hands the plugin. One at a time: the game's routines report to it.
struct ScriptRegistry {
  ScriptRegistry();
  ~ScriptRegistry();
  ScriptRegistry(const ScriptRegistry&) = delete;
  ScriptRegistry& operator=(const ScriptRegistry&) = delete;

  // The native registered under this name; null when none is.
  void* Native(std::string_view name) const;
  // Lets go of every native, as the script machine does when it goes: each whose count reaches zero is
  // destroyed through slot 0 of its table, memory and all. It must happen while the code of the natives
  // is still loaded.
  void Release();

  static constexpr std::uint32_t kCallResult = 0x2A;
  // The handle the game's routine answers for a native's source file.
  static const void* SourceFileNameHandle();

  static void* ParameterFunction();
  static void* SourceFileNameFunction();
  static void* VariableNameFunction();
  static void* CallFunction();
  static void* ConstructorFunction();
  static void* DestructorFunction();

  // First: the plugin reaches the registry through its table.
  const TableEntry* table;
  // What the plugin handed over through slot 24, in order, null included.
  std::vector<void*> natives;
  // Calls of the two slots that set function flags.
  int flagCalls = 0;
  // What the game's routines behind the natives were asked.
  struct CallEntry {
    void* function;
    void* stack;
    void* logger;
    void* machine;
    bool flag;
  };
  std::vector<void*> destroyed;  // by the game's destructor, in order
  std::vector<CallEntry> callEntries;
};

// Runs registered natives as the game does. Its calls may come from several threads at once.
class ScriptMachine {
 public:
  explicit ScriptMachine(const ScriptRegistry& registry) : registry(registry) {}

  // The native's result. The arguments sit in a frame of a stack of their own; the result record
  // starts out holding a string, which the native must let go of before it stores its result. What the
  // native does that the game would not accept is kept in Faults().
  ScriptValue Run(std::string_view name, const std::vector<ScriptValue>& arguments) const;
  std::vector<std::string> Faults() const;
  void Fault(std::string text) const;

  static void* ReleaseFunction();
  static void* PageFunction();
  static void* ArgumentFunction();

 private:
  const ScriptRegistry& registry;
  mutable std::mutex faultsLock;
  mutable std::vector<std::string> faults;
};

}  // namespace sim
