// The game's singletons, each read through the variable that holds it, resolved once by fixed offset.
#include "game/game_menu_manager.h"
#include "game/game_player.h"
#include "game/game_player_camera.h"
#include "game/game_player_controls.h"
#include "offsets/lazy_address.h"

namespace {

// Two failures look alike to callers: null means either that the variable's address was not found
// or that the variable still holds null. Only the address is kept between calls; the pointer
// behind it is read anew each time, so an early null can later become an object.
template <class T>
T* ReadVariable(const Offsets::LazyAddress<T**>& variable) {
  T** address = variable.Get();
  return address != nullptr ? *address : nullptr;
}

const Offsets::LazyAddress<GamePlayer**> playerPointer(GamePlayer::kSingletonOffset);

}  // namespace

GamePlayer* GamePlayer::Get() { return ReadVariable(playerPointer); }

GamePlayerCamera* GamePlayerCamera::Get() {
  // Static so that the holder, and the address it has resolved, outlives the call; a plain local
  // would start over on each one.
  static const Offsets::LazyAddress<GamePlayerCamera**> singleton(GamePlayerCamera::kSingletonOffset);
  return ReadVariable(singleton);
}

GamePlayerControls* GamePlayerControls::Get() {
  static const Offsets::LazyAddress<GamePlayerControls**> singleton(GamePlayerControls::kSingletonOffset);
  return ReadVariable(singleton);
}

GameMenuManager* GameMenuManager::Get() {
  static const Offsets::LazyAddress<GameMenuManager**> singleton(GameMenuManager::kSingletonOffset);
  return ReadVariable(singleton);
}

GameUIStrings* GameUIStrings::Get() {
  static const Offsets::LazyAddress<GameUIStrings**> singleton(GameUIStrings::kSingletonOffset);
  return ReadVariable(singleton);
}
