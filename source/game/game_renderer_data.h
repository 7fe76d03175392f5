#pragma once
// The game's renderer as far as the plugin reads it: the object that holds the swap chain, and the
// float from which the rendered field of view follows.

#include <cstddef>
#include <cstdint>

struct IDXGISwapChain;

struct GameRendererData {
  std::uint8_t unknown00[0x18];
  IDXGISwapChain* swapChain;

  // The game's variable holding a pointer to the object.
  static constexpr std::uint64_t kPointerId = 524730;
};
static_assert(offsetof(GameRendererData, swapChain) == 0x18);
static_assert(sizeof(GameRendererData) == 0x20);

// The game's float giving the rendered field of view (90 degrees at about 1.3032254).
inline constexpr std::uint64_t kGameRenderedFovId = 513786;
