#pragma once
// The game's renderer as far as the plugin reaches it: the function the game calls when it shuts its
// renderer down, which the plugin detours; the renderer's data object with the swap chain, and the
// float the rendered field of view follows. The plugin never removes a detour, so the renderer puts
// the function's entry back when it goes: a later plugin load in the same process must find the
// game's own code there, not a jump into a module that is gone.
//
// A new renderer holds no swap chain (the plugin then finds no Direct3D); a Windows test gives it the
// swap chain of the game's Direct3D (sim/game_direct3d.h).

#include <array>
#include <cstdint>

namespace sim {

inline constexpr std::uint64_t kRenderShutdownId = 75446;
inline constexpr std::uint64_t kRendererDataId = 524730;
inline constexpr std::uint64_t kRenderedFovId = 513786;

// The game's value of the rendered field of view at 90 degrees.
inline constexpr float kNinetyDegreeFov = 1.3032254f;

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

  // The game's variable that holds the address of its renderer data (0x20 bytes, the swap chain at
  // 0x18), and the data itself.
  static void* RendererDataVariable();
  static void* RendererData();
  void SetSwapChain(void* swapChain);
  // Points the variable elsewhere: at memory that is no renderer, or that is not mapped.
  void PointRendererDataAt(const void* address);
  static float* FieldOfView();

 private:
  std::array<std::uint8_t, 32> originalEntry{};
};

}  // namespace sim
