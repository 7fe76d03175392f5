#pragma once
// The settings record and the configuration subsystem's three process-wide objects: the live settings,
// the values taken from the game's INI file and the list of skeleton nodes the camera may follow.
// Whole-record replacement is a plain copy: readers on other threads see no locks.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/string_cache.h"

namespace Config {

// Easing of an interpolation; 1 to 21 name the easing function of the same name, anything else is
// treated as linear by the camera.
enum class ScalarMethods : std::int32_t {
  linear = 0,
  quadraticEaseIn,
  quadraticEaseOut,
  quadraticEaseInOut,
  cubicEaseIn,
  cubicEaseOut,
  cubicEaseInOut,
  quarticEaseIn,
  quarticEaseOut,
  quarticEaseInOut,
  quinticEaseIn,
  quinticEaseOut,
  quinticEaseInOut,
  sineEaseIn,
  sineEaseOut,
  sineEaseInOut,
  circularEaseIn,
  circularEaseOut,
  circularEaseInOut,
  exponentialEaseIn,
  exponentialEaseOut,
  exponentialEaseInOut,
};

// The world crosshair's model; any value but Dot draws the game-style one.
enum class CrosshairType : std::uint8_t {
  Skyrim = 1,
  Dot = 2,
};

// Channels on a 0 to 255 scale.
struct Color {
  float r;
  float g;
  float b;
  float a;

  Color() : Color(0.0f, 0.0f, 0.0f, 0.0f) {}
  Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

  bool operator==(const Color&) const = default;
};

// One situation's offsets: five quads of side, up, zoom and field of view (weapon sheathed, ranged,
// magic and melee combat, horseback) and whether the follow interpolation runs in each case.
struct OffsetGroup {
  float sideOffset = 25.0f;
  float upOffset = 0.0f;
  float zoomOffset = 0.0f;
  float fovOffset = 0.0f;
  float combatRangedSideOffset = 25.0f;
  float combatRangedUpOffset = 0.0f;
  float combatRangedZoomOffset = 0.0f;
  float combatRangedFOVOffset = 0.0f;
  float combatMagicSideOffset = 25.0f;
  float combatMagicUpOffset = 0.0f;
  float combatMagicZoomOffset = 0.0f;
  float combatMagicFOVOffset = 0.0f;
  float combatMeleeSideOffset = 25.0f;
  float combatMeleeUpOffset = 0.0f;
  float combatMeleeZoomOffset = 0.0f;
  float combatMeleeFOVOffset = 0.0f;
  float horseSideOffset = 25.0f;
  float horseUpOffset = 0.0f;
  float horseZoomOffset = 0.0f;
  float horseFOVOffset = 0.0f;
  bool interp = true;
  bool interpRangedCombat = true;
  bool interpMagicCombat = true;
  bool interpMeleeCombat = true;
  bool interpHorseback = true;
  // Carried along by copies only: no file, menu key or reader touches it.
  std::int32_t spareInt = 12;

  bool operator==(const OffsetGroup&) const = default;
};

struct UserConfig {
  bool use3DBowAimCrosshair = true;
  bool use3DMagicCrosshair = true;
  bool hideNonCombatCrosshair = false;
  bool hideCrosshairMeleeCombat = false;
  bool enableCrosshairSizeManip = false;
  float crosshairNPCHitGrowSize = 16.0f;
  float crosshairMinDistSize = 16.0f;
  float crosshairMaxDistSize = 24.0f;
  bool useWorldCrosshair = false;
  bool worldCrosshairDepthTest = true;
  CrosshairType worldCrosshairType = CrosshairType::Skyrim;
  bool useArrowPrediction = false;
  bool drawArrowArc = false;
  Color arrowArcColor{255.0f, 255.0f, 255.0f, 127.0f};
  float maxArrowPredictionRange = 10000.0f;
  bool disableDeltaTime = false;
  // A negative key code means no key swaps the shoulder.
  std::int32_t shoulderSwapKey = -1;
  bool swapXClamping = true;
  bool compatIC = false;
  bool compatIFPV = false;
  bool compatAGO = false;
  bool compatACC = false;
  bool enableInterp = true;
  ScalarMethods currentScalar = ScalarMethods::sineEaseIn;
  float minCameraFollowDistance = 64.0f;
  float minCameraFollowRate = 0.15f;
  float maxCameraFollowRate = 0.4f;
  float zoomMul = 500.0f;
  float zoomMaxSmoothingDistance = 650.0f;
  bool separateLocalInterp = true;
  ScalarMethods separateLocalScalar = ScalarMethods::exponentialEaseIn;
  float localScalarRate = 1.0f;
  bool separateZInterp = true;
  ScalarMethods separateZScalar = ScalarMethods::sineEaseIn;
  float separateZMaxSmoothingDistance = 60.0f;
  float separateZMinFollowRate = 0.2f;
  float separateZMaxFollowRate = 0.6f;
  bool enableOffsetInterpolation = true;
  ScalarMethods offsetScalar = ScalarMethods::sineEaseInOut;
  float offsetInterpDurationSecs = 0.25f;
  bool enableZoomInterpolation = true;
  ScalarMethods zoomScalar = ScalarMethods::linear;
  float zoomInterpDurationSecs = 0.1f;
  bool enableFOVInterpolation = true;
  ScalarMethods fovScalar = ScalarMethods::linear;
  float fovInterpDurationSecs = 0.1f;
  bool cameraDistanceClampXEnable = true;
  float cameraDistanceClampXMin = -75.0f;
  float cameraDistanceClampXMax = 35.0f;
  bool cameraDistanceClampYEnable = true;
  float cameraDistanceClampYMin = -100.0f;
  float cameraDistanceClampYMax = 10.0f;
  bool cameraDistanceClampZEnable = true;
  float cameraDistanceClampZMin = -60.0f;
  float cameraDistanceClampZMax = 60.0f;
  OffsetGroup standing;
  OffsetGroup walking;
  OffsetGroup running;
  OffsetGroup sprinting;
  OffsetGroup sneaking;
  OffsetGroup swimming;
  OffsetGroup bowAim;
  OffsetGroup sitting;
  OffsetGroup horseback;
  // Stored and set through the menu; the camera never selects it.
  OffsetGroup dragon;
  OffsetGroup vampireLord;
  OffsetGroup werewolf;

  bool operator==(const UserConfig&) const = default;
};

static_assert(std::is_trivially_copyable_v<UserConfig>, "the live record is replaced by a plain copy");

// A named copy of the settings, as a preset file holds it.
struct Preset {
  std::string name;
  UserConfig config;
};

// Mirrors of four of the game's own INI values, named after their keys.
struct GameConfig {
  float f3PArrowTiltUpAngle = 2.5f;  // degrees
  float f3PBoltTiltUpAngle = 2.5f;   // degrees
  float fNearDistance = 15.0f;
  float fMinCurrentZoom = -0.200000003f;
};

extern UserConfig currentConfig;
extern GameConfig gameConfig;
extern std::vector<StringCache::Ref> followBones;

UserConfig* GetCurrentConfig();
const GameConfig* GetGameConfig();
const std::vector<StringCache::Ref>* GetFollowBones();

}  // namespace Config
