/*
 * Stands in for the HUD menu's memory and its movie, so that code reading the game's objects by
 * offset finds them here. The constructor lays out the menu manager, the hash table of menus and a
 * movie view whose function table leads to GameHUDRecorder. A call to one of the four filled slots
 * reaches the one live HUD through current, is noted by Record in a fixed array and is answered
 * from what a test has set. Calls and Writes later turn those raw records into comparable values,
 * allocating only then.
 */
#include "sim/game_hud.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "sim/game_strings.h"

namespace sim {

namespace {

GameHUD* current = nullptr;
// The addresses of these two variables are handed out and stay the same; presence is shown by what
// they hold, null when absent.
void* managerPointer = nullptr;
void* namesPointer = nullptr;

// A value record as the game lays it out.
struct ValueRecord {
  void* objectInterface;
  std::uint32_t type;
  std::uint32_t padding;
  union {
    double number;
    bool boolean;
    const char* text;
  };
};
// 8 + 4 + 4 + 8 bytes. Invoke steps through an argument array by this size.
static_assert(sizeof(ValueRecord) == 0x18);

void NotCalledByThePlugin() { std::abort(); }

template <std::size_t size>
void CopyText(std::array<char, size>& to, const char* text) {
  // Clearing first and copying at most size - 1 characters keeps the last one a terminator: an
  // array of 40 holds the first 39 characters of a longer text. A null text leaves it empty.
  to.fill('\0');
  if (text != nullptr) std::strncpy(to.data(), text, size - 1);
}

}  // namespace

// Apart from Hash, these are static functions taking the view as an ordinary argument, to be
// called through the table as if they were its methods.
struct GameHUDRecorder {
  static void Hash(std::uint32_t* hash, std::uint64_t key) { *hash = GameHUD::NameHash(key); }

  static void SetVariable(void* view, const char* path, const void* value, std::uint32_t setType) {
    GameHUD& hud = *current;
    assert(view == hud.view.bytes);
    (void)view;
    // Noted before the lookup, so a write to a variable that doesn't exist shows up too.
    GameHUD::RawCall& call = hud.Record(GameHUD::Operation::Set, path);
    call.value = GameHUD::RawOf(value);
    call.setType = setType;
    // Looking up by string_view needs no temporary std::string, because the map's std::less<>
    // compares the two directly.
    const auto found = hud.variables.find(std::string_view(path));
    if (found == hud.variables.end()) return;  // set type 0 sets only a variable that exists
    const auto* record = static_cast<const ValueRecord*>(value);
    found->second.type = record->type;
    found->second.number = record->type == GameHUD::kNumber ? record->number : 0.0;
  }

  static bool GetVariable(void* view, void* value, const char* path) {
    GameHUD& hud = *current;
    assert(view == hud.view.bytes);
    (void)view;
    hud.Record(GameHUD::Operation::Get, path);
    const auto found = hud.variables.find(std::string_view(path));
    if (found == hud.variables.end()) return false;
    auto* record = static_cast<ValueRecord*>(value);
    record->type = found->second.type;
    // A text is lent from the map and holds until a test changes or removes the variable.
    if (found->second.type == GameHUD::kNumber)
      record->number = found->second.number;
    else
      record->text = found->second.text.c_str();
    return true;
  }

  static bool Invoke(void* view, const char* method, void* result, const void* arguments, std::uint32_t count) {
    GameHUD& hud = *current;
    assert(view == hud.view.bytes);
    (void)view;
    GameHUD::RawCall& call = hud.Record(GameHUD::Operation::Invoke, method);
    call.argumentCount = count;
    // Two arguments are kept, while argumentCount tells how many were passed.
    for (std::uint32_t index = 0; index < std::min<std::uint32_t>(count, 2); ++index)
      call.arguments[index] = GameHUD::RawOf(static_cast<const ValueRecord*>(arguments) + index);
    static_cast<ValueRecord*>(result)->type = GameHUD::kUndefined;
    return true;
  }

  static void* VisibleFrameRect(void* view, float* rect) {
    GameHUD& hud = *current;
    hud.Record(GameHUD::Operation::VisibleRect, nullptr);
    // If the two pointers came in the other order, rect would be the view, so nothing is written
    // through it.
    if (view != hud.view.bytes) {
      hud.rectOutOfOrder = true;
      return rect;
    }
    std::copy(hud.rect, hud.rect + 4, rect);
    return rect;
  }
};

GameHUD::GameHUD() {
  assert(current == nullptr && "one HUD at a time");
  current = this;
  // Built once for all HUDs and kept until the program ends, since each view holds a pointer to
  // it.
  static const auto viewTable = [] {
    std::array<TableEntry, kVisibleFrameRectSlot + 1> slots;
    slots.fill(reinterpret_cast<TableEntry>(&NotCalledByThePlugin));
    slots[kSetVariableSlot] = reinterpret_cast<TableEntry>(&GameHUDRecorder::SetVariable);
    slots[kGetVariableSlot] = reinterpret_cast<TableEntry>(&GameHUDRecorder::GetVariable);
    slots[kInvokeSlot] = reinterpret_cast<TableEntry>(&GameHUDRecorder::Invoke);
    slots[kVisibleFrameRectSlot] = reinterpret_cast<TableEntry>(&GameHUDRecorder::VisibleFrameRect);
    return slots;
  }();
  FieldAt<const TableEntry*>(view.bytes, 0) = viewTable.data();
  // Names are compared by pointer, so this must be the interned copy.
  FieldAt<const char*>(names.bytes, kHUDMenuName) = GameStrings::Intern(kHUDMenu);
  SetMovieViewPresent(true);
  FillTable({kHUDMenu});
  SetNumber(kCrosshairX, kGameCrosshairX);
  SetNumber(kCrosshairY, kGameCrosshairY);
  SetNumber(kCrosshairWidth, kGameCrosshairWidth);
  SetNumber(kCrosshairHeight, kGameCrosshairHeight);
  SetNumber(kSizeWidth, kGameCrosshairWidth);
  SetNumber(kSizeHeight, kGameCrosshairHeight);
  SetMenuManagerPresent(true);
  SetUIStringsPresent(true);
}

GameHUD::~GameHUD() {
  // The variables outlast the HUD, so they are emptied before its bytes are gone.
  SetMenuManagerPresent(false);
  SetUIStringsPresent(false);
  current = nullptr;
}

void* GameHUD::MenuManagerVariable() { return &managerPointer; }
void* GameHUD::UIStringsVariable() { return &namesPointer; }
void* GameHUD::NameHashFunction() { return reinterpret_cast<void*>(&GameHUDRecorder::Hash); }

std::uint32_t GameHUD::NameHash(std::uint64_t key) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (int byte = 0; byte < 8; ++byte) {
    crc ^= static_cast<std::uint32_t>((key >> (8 * byte)) & 0xFF);
    // The subtraction makes a mask of all ones when the low bit is set, else zero: 1 becomes
    // 0xEDB88320, while 2 is only shifted to 1.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void GameHUD::SetMenuManagerPresent(bool present) { managerPointer = present ? manager.bytes : nullptr; }
void GameHUD::SetUIStringsPresent(bool present) { namesPointer = present ? names.bytes : nullptr; }

void GameHUD::SetHUDOpen(bool open) {
  for (std::size_t index = 0; index < kEntries; ++index) {
    // Only the menu pointer changes; the name and link stay, so chains through this entry remain
    // whole.
    if (FieldAt<const char*>(Entry(index), kEntryName) == GameStrings::Intern(kHUDMenu))
      FieldAt<void*>(Entry(index), kEntryMenu) = open ? menu.bytes : nullptr;
  }
}

void GameHUD::SetMovieViewPresent(bool present) { FieldAt<void*>(menu.bytes, kMovieView) = present ? view.bytes : nullptr; }

void GameHUD::AddMenu(const std::string& name) {
  menuNames.push_back(name);
  Insert(GameStrings::Intern(name), otherMenu.bytes);
}

void GameHUD::FillTable(const std::vector<std::string>& menus) {
  assert(menus.size() <= kEntries);
  // Zeroed entries count as free, because Insert takes a null link as the sign of a free entry.
  // The last entry of a chain holds the sentinel's address instead.
  std::fill(std::begin(table.bytes), std::end(table.bytes), std::uint8_t{0});
  std::uint8_t* tableBytes = manager.bytes + kMenuTable;
  FieldAt<std::uint32_t>(tableBytes, kTableCapacity) = kEntries;
  FieldAt<const void*>(tableBytes, kTableSentinel) = sentinel.bytes;
  FieldAt<void*>(tableBytes, kTableEntries) = table.bytes;
  menuNames.clear();
  for (const std::string& name : menus) {
    const char* interned = GameStrings::Intern(name);
    menuNames.push_back(name);
    Insert(interned, interned == GameStrings::Intern(kHUDMenu) ? menu.bytes : otherMenu.bytes);
  }
}

// As the game fills its table: an entry goes to its home bucket; a home held by its own chain takes
// the new entry from the free ones, linked right after it; a home held by another chain's entry moves
// that entry to a free one.
void GameHUD::Insert(const char* name, void* menuObject) {
  // Masking works as a modulo because kEntries is a power of two: a hash of 0x2D gives bucket 5.
  const auto homeOf = [](const char* key) {
    return NameHash(reinterpret_cast<std::uint64_t>(key)) & (kEntries - 1);
  };
  const auto write = [&](void* entry, const char* key, void* object, const void* next) {
    FieldAt<const char*>(entry, kEntryName) = key;
    FieldAt<void*>(entry, kEntryMenu) = object;
    FieldAt<const void*>(entry, kEntryNext) = next;
  };
  void* home = Entry(homeOf(name));
  if (FieldAt<const void*>(home, kEntryNext) == nullptr) {
    write(home, name, menuObject, sentinel.bytes);
    return;
  }
  void* free = nullptr;
  // Searches from entry 7 down, testing index before lowering it so that the unsigned count stops
  // at 0.
  for (std::size_t index = kEntries; index-- > 0 && free == nullptr;)
    if (FieldAt<const void*>(Entry(index), kEntryNext) == nullptr) free = Entry(index);
  assert(free != nullptr && "the table is full");
  const char* occupant = FieldAt<const char*>(home, kEntryName);
  if (Entry(homeOf(occupant)) == home) {
    write(free, name, menuObject, FieldAt<const void*>(home, kEntryNext));
    FieldAt<const void*>(home, kEntryNext) = free;
    return;
  }
  // The entry here is a later link of another chain, so its predecessor is found by walking from
  // its own home. Say bucket 2 links to 7, 6 is free and the new name's home is 7: entry 7 is
  // copied to 6 with its link, 2 now links to 6, and the new name starts a chain of its own in 7.
  void* previous = Entry(homeOf(occupant));
  while (FieldAt<void*>(previous, kEntryNext) != home) previous = FieldAt<void*>(previous, kEntryNext);
  std::memcpy(free, home, kEntrySize);
  FieldAt<void*>(previous, kEntryNext) = free;
  write(home, name, menuObject, sentinel.bytes);
}

void GameHUD::SetNumber(const std::string& path, double number) { variables[path] = {kNumber, number, {}}; }
void GameHUD::SetString(const std::string& path, const std::string& text) { variables[path] = {kString, 0.0, text}; }
void GameHUD::SetObject(const std::string& path) { variables[path] = {kObject, 0.0, {}}; }
void GameHUD::Remove(const std::string& path) { variables.erase(path); }

std::optional<double> GameHUD::Number(const std::string& path) const {
  const auto found = variables.find(path);
  if (found == variables.end() || found->second.type != kNumber) return std::nullopt;
  return found->second.number;
}

void GameHUD::SetVisibleRect(float left, float top, float right, float bottom) {
  rect[0] = left;
  rect[1] = top;
  rect[2] = right;
  rect[3] = bottom;
}

GameHUD::RawCall& GameHUD::Record(Operation operation, const char* path) {
  static RawCall dropped;
  // Call 257 and later ones share a spare record, so callers can always write to what they get,
  // and callCount goes on counting.
  RawCall& call = callCount < kKeptCalls ? calls[callCount] : dropped;
  ++callCount;
  // ClearCalls resets only the count, so a reused record still has its old contents.
  call = RawCall{};
  call.operation = operation;
  CopyText(call.path, path);
  return call;
}

GameHUD::RawValue GameHUD::RawOf(const void* value) {
  const auto* record = static_cast<const ValueRecord*>(value);
  // The value starts zeroed and takes only the union member its type names, so leftover bytes of
  // the others can't upset a comparison.
  RawValue raw{};
  raw.type = record->type;
  if (record->type == kNumber) raw.number = record->number;
  if (record->type == kBool) raw.boolean = record->boolean;
  if (record->type == kString) CopyText(raw.text, record->text);
  return raw;
}

GameHUD::Value GameHUD::ValueOf(const RawValue& raw) { return {raw.type, raw.number, raw.boolean, raw.text.data()}; }

std::vector<GameHUD::Call> GameHUD::Calls() const {
  std::vector<Call> result;
  for (std::size_t index = 0; index < std::min(callCount, kKeptCalls); ++index) {
    const RawCall& raw = calls[index];
    Call call{raw.operation, raw.path.data(), ValueOf(raw.value), raw.setType, {}};
    for (std::uint32_t argument = 0; argument < std::min<std::uint32_t>(raw.argumentCount, 2); ++argument)
      call.arguments.push_back(ValueOf(raw.arguments[argument]));
    result.push_back(call);
  }
  return result;
}

std::vector<GameHUD::Call> GameHUD::Writes() const {
  std::vector<Call> writes = Calls();
  std::erase_if(writes, [](const Call& call) {
    return call.operation != Operation::Set && call.operation != Operation::Invoke;
  });
  return writes;
}

std::size_t GameHUD::Count(Operation operation) const {
  const std::vector<Call> all = Calls();
  return static_cast<std::size_t>(
      std::count_if(all.begin(), all.end(), [&](const Call& call) { return call.operation == operation; }));
}

GameHUD::Call GameHUD::Set(const std::string& path, double number) {
  // The 0 is the set type, so a write made with another one doesn't match.
  return {Operation::Set, path, {kNumber, number, false, {}}, 0, {}};
}

GameHUD::Call GameHUD::Invoke(const std::string& method, const std::vector<Value>& arguments) {
  return {Operation::Invoke, method, {}, 0, arguments};
}

GameHUD::Value GameHUD::String(const std::string& text) { return {kString, 0.0, false, text}; }
GameHUD::Value GameHUD::Bool(bool boolean) { return {kBool, 0.0, boolean, {}}; }

void PrintTo(const GameHUD::Call& call, std::ostream* out) {
  // In the order of Operation's values, which serve as the index.
  static const char* const kOperations[] = {"set", "get", "invoke", "visible rect"};
  const auto print = [out](const GameHUD::Value& value) {
    switch (value.type) {
      case GameHUD::kNumber:
        *out << value.number;
        break;
      case GameHUD::kBool:
        *out << (value.boolean ? "true" : "false");
        break;
      case GameHUD::kString:
        *out << '"' << value.text << '"';
        break;
      default:
        *out << "(type " << value.type << ')';
    }
  };
  *out << kOperations[static_cast<int>(call.operation)] << ' ' << call.path;
  if (call.operation == GameHUD::Operation::Set) {
    *out << " = ";
    print(call.value);
    // Shown only when it differs from the 0 that Set expects, so a mismatch in it alone is
    // visible.
    if (call.setType != 0) *out << " (set type " << call.setType << ')';
  }
  if (call.operation == GameHUD::Operation::Invoke) {
    *out << '(';
    for (std::size_t index = 0; index < call.arguments.size(); ++index) {
      if (index > 0) *out << ", ";
      print(call.arguments[index]);
    }
    *out << ')';
  }
}

}  // namespace sim
