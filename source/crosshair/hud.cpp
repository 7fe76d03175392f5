/*
 * Looks up the HUD menu's movie view afresh on each call, giving null while the menu manager, the
 * name table or the menu is absent.
 */
#include "crosshair/hud.h"

#include "game/game_menu_manager.h"
#include "game/game_movie_view.h"

namespace Crosshair::HUD {

GameMovieView* FindMovieView() {
  const GameMenuManager* manager = GameMenuManager::Get();
  const GameUIStrings* names = GameUIStrings::Get();
  if (manager == nullptr || names == nullptr) return nullptr;
  const GameMenu* menu = manager->FindMenu(names->hudMenu);
  return menu != nullptr ? menu->movieView : nullptr;
}

}  // namespace Crosshair::HUD
