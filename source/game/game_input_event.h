#pragma once
// Input events as the game dispatches them to its handlers, and menu open/close events.

#include <cstddef>
#include <cstdint>

#include "game/game_virtual.h"
#include "kit/string_cache.h"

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

  // The control's interned name, or null.
  const StringCache::Ref* ControlName() const {
    return Game::VirtualFunction<const StringCache::Ref* (*)(const GameInputEvent*)>(this, kControlNameSlot)(this);
  }
};
static_assert(offsetof(GameInputEvent, device) == 0x08);
static_assert(offsetof(GameInputEvent, eventType) == 0x0C);
static_assert(offsetof(GameInputEvent, keyCode) == 0x20);
static_assert(offsetof(GameInputEvent, heldTime) == 0x2C);

struct GameMenuOpenCloseEvent {
  StringCache::Ref menuName;
  bool opening;
};
static_assert(offsetof(GameMenuOpenCloseEvent, opening) == 0x08);
