#pragma once
// The game's view of an interface movie (the HUD's among them): its variables by path, the methods of
// its script and the rectangle of the movie that is visible, reached through its table of virtual
// operations. The game's compiler laid the table out, so each slot is called as the plain function it
// is, the view first: the visible-rectangle call returns its record through a pointer passed right
// after the view, which a by-value return of our compiler would put elsewhere.

#include <cstddef>
#include <cstdint>

#include "game/game_virtual.h"
#include "kit/gfx_value.h"

// Four floats in movie coordinates.
struct GameRect {
  float left;
  float top;
  float right;
  float bottom;
};
static_assert(sizeof(GameRect) == 16);

struct GameMovieView {
  static constexpr std::size_t kSetVariableSlot = 16;
  static constexpr std::size_t kGetVariableSlot = 17;
  static constexpr std::size_t kInvokeSlot = 23;  // the form with an argument array
  static constexpr std::size_t kVisibleFrameRectSlot = 31;

  // How a set treats a variable the movie does not have yet: 0 sets only one that exists.
  static constexpr std::uint32_t kSetIfExists = 0;

  using SetVariableEntry = void (*)(GameMovieView* view, const char* path, const GFxValue* value,
                                    std::uint32_t setType);
  using GetVariableEntry = bool (*)(GameMovieView* view, GFxValue* value, const char* path);
  using InvokeEntry = bool (*)(GameMovieView* view, const char* method, GFxValue* result, const GFxValue* arguments,
                               std::uint32_t argumentCount);
  using VisibleFrameRectEntry = GameRect* (*)(GameMovieView* view, GameRect* rect);

  void* table;

  void SetVariable(const char* path, const GFxValue& value, std::uint32_t setType) {
    Game::VirtualFunction<SetVariableEntry>(this, kSetVariableSlot)(this, path, &value, setType);
  }
  // False when the movie has no such variable; `value` is then the movie's to fill or leave.
  bool GetVariable(GFxValue& value, const char* path) {
    return Game::VirtualFunction<GetVariableEntry>(this, kGetVariableSlot)(this, &value, path);
  }
  bool Invoke(const char* method, GFxValue& result, const GFxValue* arguments, std::uint32_t argumentCount) {
    return Game::VirtualFunction<InvokeEntry>(this, kInvokeSlot)(this, method, &result, arguments, argumentCount);
  }
  GameRect GetVisibleFrameRect() {
    GameRect rect{};
    Game::VirtualFunction<VisibleFrameRectEntry>(this, kVisibleFrameRectSlot)(this, &rect);
    return rect;
  }
};
