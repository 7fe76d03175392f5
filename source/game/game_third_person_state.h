#pragma once
// The game's third-person camera state, which the horseback state extends: where it puts the camera,
// its rotation, the camera's offset from the followed point along the camera's axes, its zoom, and the
// two scene objects it moves.

#include <cstddef>
#include <cstdint>

#include "game/game_camera_state.h"
#include "game/game_point3.h"

struct GameSceneObject;

struct GameThirdPersonState {
  TESCameraState state;
  std::uint8_t unknown10[0x30 - sizeof(TESCameraState)];
  GameSceneObject* positionNode;   // null possible
  GameSceneObject* transformNode;  // null possible
  GamePoint3 position;
  float rotation[4];  // quaternion: w, x, y, z
  GamePoint3 offsetCoefficients;
  GamePoint3 offsetCoefficientsCopy;  // kept equal to offsetCoefficients by the plugin
  float currentZoom;                  // the game's minimum zoom (fMinCurrentZoom) is the closest
  float value78;
  float yaw7C;
  float yaw80;
  float value84;
  std::uint8_t unknown88[0xDC - 0x88];
  std::uint8_t flagDC;  // what it means is the game's

  static GameThirdPersonState* From(TESCameraState* state) { return reinterpret_cast<GameThirdPersonState*>(state); }
  static const GameThirdPersonState* From(const TESCameraState* state) {
    return reinterpret_cast<const GameThirdPersonState*>(state);
  }
};
static_assert(offsetof(GameThirdPersonState, positionNode) == 0x30);
static_assert(offsetof(GameThirdPersonState, transformNode) == 0x38);
static_assert(offsetof(GameThirdPersonState, position) == 0x40);
static_assert(offsetof(GameThirdPersonState, rotation) == 0x4C);
static_assert(offsetof(GameThirdPersonState, offsetCoefficients) == 0x5C);
static_assert(offsetof(GameThirdPersonState, offsetCoefficientsCopy) == 0x68);
static_assert(offsetof(GameThirdPersonState, currentZoom) == 0x74);
static_assert(offsetof(GameThirdPersonState, value78) == 0x78);
static_assert(offsetof(GameThirdPersonState, yaw7C) == 0x7C);
static_assert(offsetof(GameThirdPersonState, yaw80) == 0x80);
static_assert(offsetof(GameThirdPersonState, value84) == 0x84);
static_assert(offsetof(GameThirdPersonState, flagDC) == 0xDC);

// The horseback camera state: a third-person state with one value more, which the game loses on a
// visit to the state in slot 7 unless the plugin keeps it.
struct GameHorseState {
  GameThirdPersonState thirdPerson;
  std::uint8_t unknownE0[0xEC - sizeof(GameThirdPersonState)];
  float valueEC;

  static GameHorseState* From(TESCameraState* state) { return reinterpret_cast<GameHorseState*>(state); }
};
static_assert(offsetof(GameHorseState, valueEC) == 0xEC);
