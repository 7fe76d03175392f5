#pragma once
// An actor's process data: what it holds in its two hands.

#include <cstddef>
#include <cstdint>

struct GameForm;

struct GameActorProcess {
  std::uint8_t unknown00[0xF0];
  GameForm* equippedObjects[2];  // the first and the second hand slot; null when empty
};
static_assert(offsetof(GameActorProcess, equippedObjects) == 0xF0);
