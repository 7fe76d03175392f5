#pragma once
// An object placed in the game world (actors are references too): a form, counted, with its place and
// the cell it stands in. Only the fields the plugin reads are laid out; the plugin never creates or
// copies one, it only looks at the game's.

#include <cstddef>
#include <cstdint>

#include "game/game_counted_object.h"
#include "game/game_form.h"
#include "game/game_point3.h"

struct GameCell;
struct GameLoadedData;

struct GameReference {
  GameForm form;
  std::uint8_t unknown1B[0x20 - sizeof(GameForm)];
  GameCountedObject counted;
  std::uint8_t unknown30[0x40 - 0x30];
  GameForm* baseObject;  // the form this is an instance of
  GamePoint3 rotation;  // Euler angles about x, y and z, radians
  GamePoint3 position;
  GameCell* parentCell;  // null while the reference stands in no cell
  GameLoadedData* loadedData;  // null while the reference's 3D is not loaded
};
static_assert(offsetof(GameReference, form.formType) == 0x1A);
static_assert(offsetof(GameReference, counted) == 0x20);
static_assert(offsetof(GameReference, baseObject) == 0x40);
static_assert(offsetof(GameReference, rotation) == 0x48);
static_assert(offsetof(GameReference, position) == 0x54);
static_assert(offsetof(GameReference, parentCell) == 0x60);
static_assert(offsetof(GameReference, loadedData) == 0x68);

inline GameCountedObject& CountOf(GameReference& reference) { return reference.counted; }
