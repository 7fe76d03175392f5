#pragma once
// The game's menus as far as the crosshair reaches them: the menu manager with its table of menus by
// name (a hash table keyed by the interned name's pointer, chains ending at a sentinel, hashed by the
// game's routine), the table of interface names with the HUD menu's, the HUD menu and its movie view.
// The movie view's table has the game's compiler's layout: set variable in slot 16, get in 17, invoke
// with an argument array in 23, the visible rectangle in 31 (its record returned through a pointer
// passed right after the view), every other slot stops the test.
//
// The movie holds variables a test gives it (numbers, texts, or none) and records every call made of
// it without allocating, so a benchmark can count. Typical use, with `game` a SimulatedGame:
//
//   game.hud.SetNumber(sim::GameHUD::kCrosshairX, 632);
//   game.hud.SetVisibleRect(0, 0, 1280, 720);
//   ... the plugin runs ...
//   EXPECT_EQ(game.hud.Writes(), (std::vector<sim::GameHUD::Call>{sim::GameHUD::Set(kCrosshairX, 640)}));

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "sim/game_object.h"

namespace sim {

inline constexpr std::uint64_t kMenuManagerId = 514178;
inline constexpr std::uint64_t kUIStringsId = 514286;
inline constexpr std::uint64_t kMenuNameHashId = 66964;

class GameHUD {
 public:
  // The menu manager's table of menus.
  static constexpr std::size_t kMenuTable = 0xA8;
  static constexpr std::size_t kTableCapacity = 0x04;
  static constexpr std::size_t kTableSentinel = 0x10;
  static constexpr std::size_t kTableEntries = 0x20;
  static constexpr std::size_t kEntries = 8;
  // An entry: the name handle's pointer, the menu, its constructor, the next entry of the chain.
  static constexpr std::size_t kEntrySize = 0x20;
  static constexpr std::size_t kEntryName = 0x00;
  static constexpr std::size_t kEntryMenu = 0x08;
  static constexpr std::size_t kEntryNext = 0x18;
  // The interface names' HUD menu name, the menu's movie view.
  static constexpr std::size_t kHUDMenuName = 0xA0;
  static constexpr std::size_t kMovieView = 0x10;
  static constexpr const char* kHUDMenu = "HUD Menu";
  // The movie view's table.
  static constexpr std::size_t kSetVariableSlot = 16;
  static constexpr std::size_t kGetVariableSlot = 17;
  static constexpr std::size_t kInvokeSlot = 23;
  static constexpr std::size_t kVisibleFrameRectSlot = 31;
  // The game's value types.
  static constexpr std::uint32_t kUndefined = 0;
  static constexpr std::uint32_t kBool = 2;
  static constexpr std::uint32_t kNumber = 3;
  static constexpr std::uint32_t kString = 4;
  static constexpr std::uint32_t kObject = 6;

  // The HUD's crosshair variables.
  static constexpr const char* kCrosshairX = "_root.HUDMovieBaseInstance.CrosshairInstance._x";
  static constexpr const char* kCrosshairY = "_root.HUDMovieBaseInstance.CrosshairInstance._y";
  static constexpr const char* kCrosshairWidth = "_root.HUDMovieBaseInstance.CrosshairInstance._width";
  static constexpr const char* kCrosshairHeight = "_root.HUDMovieBaseInstance.CrosshairInstance._height";
  static constexpr const char* kSizeWidth = "_root.HUDMovieBaseInstance.Crosshair._width";
  static constexpr const char* kSizeHeight = "_root.HUDMovieBaseInstance.Crosshair._height";
  // What a new HUD holds: its crosshair a little off the centre of a 1280 by 720 movie.
  static constexpr double kGameCrosshairX = 634.0;
  static constexpr double kGameCrosshairY = 355.0;
  static constexpr double kGameCrosshairWidth = 28.0;
  static constexpr double kGameCrosshairHeight = 26.0;
  static constexpr float kGameRect[4] = {0.0f, 0.0f, 1280.0f, 720.0f};  // left, top, right, bottom

  GameHUD();
  ~GameHUD();
  GameHUD(const GameHUD&) = delete;
  GameHUD& operator=(const GameHUD&) = delete;

  // For the address database: the variables holding the manager and the interface names (one each
  // for the process, like the game's), and the hash routine (out hash, key).
  static void* MenuManagerVariable();
  static void* UIStringsVariable();
  static void* NameHashFunction();
  // CRC-32 of the key's eight bytes, the routine's hash.
  static std::uint32_t NameHash(std::uint64_t key);

  // Each is there unless a test takes it away.
  void SetMenuManagerPresent(bool present);
  void SetUIStringsPresent(bool present);
  // A closed HUD keeps its table entry with no menu in it.
  void SetHUDOpen(bool open);
  void SetMovieViewPresent(bool present);
  // More menus in the table, before or after the HUD's (which the constructor puts in), to make
  // chains; their own menus have no movie.
  void AddMenu(const std::string& name);
  // Empties the table and fills it again with these names in this order, the HUD's among them.
  void FillTable(const std::vector<std::string>& names);
  void* MovieView() { return view.bytes; }
  void* HUDMenu() { return menu.bytes; }

  // The movie's variables.
  void SetNumber(const std::string& path, double number);
  void SetString(const std::string& path, const std::string& text);
  void SetObject(const std::string& path);
  void Remove(const std::string& path);
  std::optional<double> Number(const std::string& path) const;
  void SetVisibleRect(float left, float top, float right, float bottom);

  // A value as the movie saw it.
  struct Value {
    std::uint32_t type = kUndefined;
    double number = 0.0;
    bool boolean = false;
    std::string text;
    bool operator==(const Value&) const = default;
  };
  enum class Operation { Set, Get, Invoke, VisibleRect };
  struct Call {
    Operation operation;
    std::string path;  // the variable, or the invoked method
    Value value;       // a set's value
    std::uint32_t setType = 0;
    std::vector<Value> arguments;  // an invoke's
    bool operator==(const Call&) const = default;
  };
  static Call Set(const std::string& path, double number);
  static Call Invoke(const std::string& method, const std::vector<Value>& arguments);
  static Value String(const std::string& text);
  static Value Bool(bool boolean);

  // Every call since the last ClearCalls, the first kKeptCalls of them; the sets and invokes alone;
  // how many calls there were, kept or not.
  static constexpr std::size_t kKeptCalls = 256;
  std::vector<Call> Calls() const;
  std::vector<Call> Writes() const;
  std::size_t CallCount() const { return callCount; }
  std::size_t Count(Operation operation) const;
  void ClearCalls() { callCount = 0; }
  // True when a visible-rectangle call came with the view not first (the game would have written its
  // record into the view).
  bool RectCalledOutOfOrder() const { return rectOutOfOrder; }

 private:
  friend struct GameHUDRecorder;

  struct Variable {
    std::uint32_t type;
    double number = 0.0;
    std::string text;
  };
  struct RawValue {
    std::uint32_t type;
    double number;
    bool boolean;
    std::array<char, 40> text;
  };
  struct RawCall {
    Operation operation;
    std::array<char, 64> path;
    RawValue value;
    std::uint32_t setType;
    std::uint32_t argumentCount;
    std::array<RawValue, 2> arguments;
  };
  RawCall& Record(Operation operation, const char* path);
  static RawValue RawOf(const void* value);
  static Value ValueOf(const RawValue& raw);
  void Insert(const char* name, void* menuObject);
  void* Entry(std::size_t index) { return table.bytes + index * kEntrySize; }

  ObjectBytes<0x100> manager{};
  ObjectBytes<0x100> names{};
  ObjectBytes<kEntries * kEntrySize> table{};
  ObjectBytes<kEntrySize> sentinel{};
  ObjectBytes<0x40> menu{};
  ObjectBytes<0x40> otherMenu{};
  ObjectBytes<0x40> view{};
  std::vector<std::string> menuNames;
  std::map<std::string, Variable, std::less<>> variables;
  float rect[4] = {kGameRect[0], kGameRect[1], kGameRect[2], kGameRect[3]};
  std::array<RawCall, kKeptCalls> calls{};
  std::size_t callCount = 0;
  bool rectOutOfOrder = false;
};

void PrintTo(const GameHUD::Call& call, std::ostream* out);

}  // namespace sim
