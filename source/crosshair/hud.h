#pragma once
// The game's HUD movie as the crosshair manager reaches it: the HUD menu found by the name the game
// interned for it, its movie view, and the paths and method of the HUD crosshair.

struct GameMovieView;

namespace Crosshair::HUD {

// Read at construction: the crosshair clip's place and size.
inline constexpr const char* kCrosshairX = "_root.HUDMovieBaseInstance.CrosshairInstance._x";
inline constexpr const char* kCrosshairY = "_root.HUDMovieBaseInstance.CrosshairInstance._y";
inline constexpr const char* kCrosshairWidth = "_root.HUDMovieBaseInstance.CrosshairInstance._width";
inline constexpr const char* kCrosshairHeight = "_root.HUDMovieBaseInstance.CrosshairInstance._height";
// Resizes write these: the clip `Crosshair`, not the `CrosshairInstance` the size was read from.
inline constexpr const char* kSizeWidth = "_root.HUDMovieBaseInstance.Crosshair._width";
inline constexpr const char* kSizeHeight = "_root.HUDMovieBaseInstance.Crosshair._height";
// The movie's method that calls a function of the HUD's script by name, and that function.
inline constexpr const char* kCallMethod = "call";
inline constexpr const char* kSetEnabledFunction = "SetCrosshairEnabled";

// Null when the game has no menu manager or interface names, the HUD menu is not open, or it shows
// no movie.
GameMovieView* FindMovieView();

}  // namespace Crosshair::HUD
