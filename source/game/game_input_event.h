#pragma once
// Input events as the game dispatches them to its handlers, and menu open/close events.

#include <cstddef>
#include <cstdint>

#include "game/game_virtual.h"

// The name of a control as the game hands it out: a pointer to its interned text.
struct GameControlName {
  const char* text;
};

struct GameInputEvent {
  static constexpr std::uint32_t kButtonEvent = 0;
  static constexpr std::uint32_t kMouse = 1;
  // Virtual operation: the name of the control the event belongs to.
  static constexpr std::size_t kControlNameSlot = 2;

  void* table;
  std::uint32_t device;
  std::uint32_t eventType;
  std::uint8_t unknown10[0x20 - 0x10];
  std::uint32_t keyCode;
  std::uint8_t unknown24[0x2C - 0x24];
  float heldTime;

  const GameControlName* ControlName() const {
    return Game::VirtualFunction<const GameControlName* (*)(const GameInputEvent*)>(this, kControlNameSlot)(this);
  }
};
static_assert(offsetof(GameInputEvent, device) == 0x08);
static_assert(offsetof(GameInputEvent, eventType) == 0x0C);
static_assert(offsetof(GameInputEvent, keyCode) == 0x20);
static_assert(offsetof(GameInputEvent, heldTime) == 0x2C);

struct GameMenuOpenCloseEvent {
  const char* menuName;  // the interned text of the menu's name
  bool opening;
};
static_assert(offsetof(GameMenuOpenCloseEvent, opening) == 0x08);
