#pragma once
// The script machine's class registry, which the host hands the plugin when natives can be registered.
// Its layout is the game's; only its table of virtual operations is reached.

#include <cstddef>

#include "game/game_virtual.h"

struct GameNativeFunction;

struct GameScriptRegistry {
  // (registry, function): the registry takes the native-function object and holds it counted. Its
  // answer differs between the host's declarations and carries nothing the plugin needs.
  static constexpr std::size_t kRegisterFunctionSlot = 24;

  void RegisterFunction(GameNativeFunction* function) {
    using Register = void (*)(GameScriptRegistry* registry, GameNativeFunction* function);
    Game::VirtualFunction<Register>(this, kRegisterFunctionSlot)(this, function);
  }
};
