#pragma once
// The game's renderer as far as the plugin reaches it: the function the game calls when it shuts its
// renderer down, which the plugin detours. The plugin never removes a detour, so the renderer puts
// the function's entry back when it goes: a later plugin load in the same process must find the
// game's own code there, not a jump into a module that is gone.

#include <array>
#include <cstdint>

namespace sim {

inline constexpr std::uint64_t kRenderShutdownId = 75446;

class GameRenderer {
 public:
  GameRenderer();
  ~GameRenderer();
  GameRenderer(const GameRenderer&) = delete;
  GameRenderer& operator=(const GameRenderer&) = delete;

  // The game's render-shutdown code, as the game calls it at exit.
  static void Shutdown();
  static void* ShutdownFunction();
  // How often the game's own shutdown code has run.
  static int ShutdownRuns();
  // True when the function's entry is no longer the game's own code.
  bool ShutdownEntryRewritten() const;

 private:
  std::array<std::uint8_t, 32> originalEntry{};
};

}  // namespace sim
