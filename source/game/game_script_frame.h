#pragma once
// A call frame of the script machine's stack: the native's arguments sit behind it as value records,
// which only the game's own routines find.

#include <cstddef>
#include <cstdint>

#include "game/game_script_value.h"
#include "offsets/lazy_address.h"

struct GameScriptStack;

struct GameScriptFrame {
  GameScriptStack* stack;
  std::uint8_t unknown08[0x38 - 0x08];
  std::uint32_t size;  // the number of arguments
  std::uint32_t unknown3C;

  // The page of the stack that holds the frame's values. The ID is inferred.
  static constexpr Offsets::KitOffset kPageOffset{0x1244970, 97745};
  // The value of one argument, given its frame, index and page.
  static constexpr Offsets::KitOffset kArgumentOffset{0x12449D0, 97746};
};
static_assert(offsetof(GameScriptFrame, size) == 0x38);
static_assert(sizeof(GameScriptFrame) == 0x40);

using GameScriptFramePageRoutine = std::uint32_t (*)(GameScriptStack* stack, GameScriptFrame* frame);
using GameScriptArgumentRoutine = GameScriptValue* (*)(GameScriptStack* stack, GameScriptFrame* frame,
                                                       std::uint32_t index, std::uint32_t page);
inline const Offsets::LazyAddress<GameScriptFramePageRoutine> GameScriptFramePage{GameScriptFrame::kPageOffset};
inline const Offsets::LazyAddress<GameScriptArgumentRoutine> GameScriptArgument{GameScriptFrame::kArgumentOffset};
