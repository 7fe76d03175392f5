/*
 * Builds the test's own table of menu keys: small static tables of names are expanded by Build
 * into one SettingKey for each key, with its type, its directions and its JSON pointer. Global
 * settings map one to one, while the situation, bow aim and group families are spelled by
 * combining words in nested loops. AllSettingKeys runs Build on its first call and hands out the
 * same vector from then on. GroupKeyGroups completes the group keys, whose field is only the part
 * of the pointer after the group's name.
 */
#include "unit/menu/setting_key_list.h"

#include <utility>

namespace test {

namespace {

// One global setting: the key as the menu spells it and its place in the record, without the
// leading slash that Build puts in front. The two names often differ, so neither can be derived
// from the other.
struct Global {
  const char* key;
  const char* field;
};

const Global kBools[] = {
    {"ACCCompat", "compatACC"},
    {"ICCompat", "compatIC"},
    {"IFPVCompat", "compatIFPV"},
    {"AGOCompat", "compatAGO"},
    {"Enable3DBowCrosshair", "use3DBowAimCrosshair"},
    {"Enable3DMagicCrosshair", "use3DMagicCrosshair"},
    {"UseWorldCrosshair", "useWorldCrosshair"},
    {"WorldCrosshairDepthTest", "worldCrosshairDepthTest"},
    {"EnableArrowPrediction", "useArrowPrediction"},
    {"DrawArrowArc", "drawArrowArc"},
    {"EnableCrosshairSizeManip", "enableCrosshairSizeManip"},
    {"HideCrosshairOutOfCombat", "hideNonCombatCrosshair"},
    {"HideCrosshairMeleeCombat", "hideCrosshairMeleeCombat"},
    {"InterpolationEnabled", "enableInterp"},
    {"DisableDeltaTime", "disableDeltaTime"},
    {"SeparateLocalInterpolation", "separateLocalInterp"},
    {"SeparateZInterpEnabled", "separateZInterp"},
    {"OffsetTransitionEnabled", "enableOffsetInterpolation"},
    {"ZoomTransitionEnabled", "enableZoomInterpolation"},
    {"FOVTransitionEnabled", "enableFOVInterpolation"},
    {"CameraDistanceClampXEnable", "cameraDistanceClampXEnable"},
    {"CameraDistanceClampYEnable", "cameraDistanceClampYEnable"},
    {"CameraDistanceClampZEnable", "cameraDistanceClampZEnable"},
    {"ShoulderSwapXClamping", "swapXClamping"},
};

// A slash inside a field goes one level down once it is part of a JSON pointer: "arrowArcColor/r"
// becomes "/arrowArcColor/r", the member r of the object arrowArcColor.
const Global kFloats[] = {
    {"MinFollowDistance", "minCameraFollowDistance"},
    {"MinCameraFollowRate", "minCameraFollowRate"},
    {"MaxCameraFollowRate", "maxCameraFollowRate"},
    {"MaxSmoothingInterpDistance", "zoomMaxSmoothingDistance"},
    {"ZoomMul", "zoomMul"},
    {"CrosshairNPCGrowSize", "crosshairNPCHitGrowSize"},
    {"CrosshairMinDistSize", "crosshairMinDistSize"},
    {"CrosshairMaxDistSize", "crosshairMaxDistSize"},
    {"ArrowArcColorR", "arrowArcColor/r"},
    {"ArrowArcColorG", "arrowArcColor/g"},
    {"ArrowArcColorB", "arrowArcColor/b"},
    {"ArrowArcColorA", "arrowArcColor/a"},
    {"MaxArrowPredictionRange", "maxArrowPredictionRange"},
    {"SepLocalInterpRate", "localScalarRate"},
    {"SepZMaxInterpDistance", "separateZMaxSmoothingDistance"},
    {"SepZMinFollowRate", "separateZMinFollowRate"},
    {"SepZMaxFollowRate", "separateZMaxFollowRate"},
    {"OffsetTransitionDuration", "offsetInterpDurationSecs"},
    {"ZoomTransitionDuration", "zoomInterpDurationSecs"},
    {"FOVTransitionDuration", "fovInterpDurationSecs"},
    {"CameraDistanceClampXMin", "cameraDistanceClampXMin"},
    {"CameraDistanceClampXMax", "cameraDistanceClampXMax"},
    {"CameraDistanceClampYMin", "cameraDistanceClampYMin"},
    {"CameraDistanceClampYMax", "cameraDistanceClampYMax"},
    {"CameraDistanceClampZMin", "cameraDistanceClampZMin"},
    {"CameraDistanceClampZMax", "cameraDistanceClampZMax"},
};

const Global kStrings[] = {
    {"InterpolationMethod", "currentScalar"},   {"SeparateZInterpMethod", "separateZScalar"},
    {"SepLocalInterpMethod", "separateLocalScalar"}, {"OffsetTransitionMethod", "offsetScalar"},
    {"ZoomTransitionMethod", "zoomScalar"},     {"FOVTransitionMethod", "fovScalar"},
    {"WorldCrosshairType", "worldCrosshairType"},
};

// First the word used in keys, then the JSON name of the record's group. Lower-casing the whole
// word would not do: "VampireLord" is stored as "vampireLord".
const std::pair<const char*, const char*> kSituations[] = {
    {"Standing", "standing"},   {"Walking", "walking"},     {"Running", "running"},
    {"Sprinting", "sprinting"}, {"Sneaking", "sneaking"},   {"Swimming", "swimming"},
    {"Sitting", "sitting"},     {"Horseback", "horseback"}, {"Dragon", "dragon"},
    {"VampireLord", "vampireLord"}, {"Werewolf", "werewolf"},
};

// Spelled as in the keys. Combat and horse fields keep this capital ("combatRangedSideOffset");
// only the plain quad members go through QuadMember for their lower-case start.
const char* const kAxes[] = {"Side", "Up", "Zoom", "FOV"};
const char* const kCombatKinds[] = {"Ranged", "Magic", "Melee"};

// The field of an axis's quad member below `record`: lower-case "fov" in the field, upper-case in the
// key.
std::string QuadMember(std::string record, const std::string& axis) {
  // Lowering only the first letter would give "fOVOffset", which is not the member's name.
  if (axis == "FOV") return record.append("fovOffset");
  // The arithmetic needs an upper-case ASCII letter in front: "Side" gives 's', then "ide", then
  // "Offset", so "/standing/" becomes "/standing/sideOffset".
  return record.append(1, static_cast<char>(axis[0] - 'A' + 'a')).append(axis.substr(1)).append("Offset");
}

// Yields 310 keys: 59 single ones, 220 for the situations, 15 for bow aim and 16 group keys. A
// change in any table or loop also changes the sums that the list's own test expects.
std::vector<SettingKey> Build() {
  std::vector<SettingKey> keys;
  // Can be read but not set. The empty field marks it for the tests that look a key up in the
  // record, which have to skip it.
  keys.push_back({"D3DHooked", ValueType::Bool, true, false, ""});
  for (const Global& global : kBools)
    keys.push_back({global.key, ValueType::Bool, true, true, std::string("/") + global.field});
  for (const Global& global : kFloats)
    keys.push_back({global.key, ValueType::Float, true, true, std::string("/") + global.field});
  keys.push_back({"ShoulderSwapKeyCode", ValueType::Int, true, true, "/shoulderSwapKey"});
  for (const Global& global : kStrings)
    keys.push_back({global.key, ValueType::String, true, true, std::string("/") + global.field});

  // Each situation gives 20 keys: four axes with one plain and three combat offsets, then one
  // plain and three combat interpolation switches. For example "WalkingCombat:Magic:UpOffset"
  // reaches "/walking/combatMagicUpOffset".
  for (const auto& [word, group] : kSituations) {
    const std::string w = word;
    const std::string g = std::string("/") + group + "/";
    // The loop variable is a std::string, not a pointer, so that literals can be joined to it with
    // +.
    for (const std::string axis : kAxes) {
      keys.push_back({w + ":" + axis + "Offset", ValueType::Float, true, true, QuadMember(g, axis)});
      for (const std::string kind : kCombatKinds)
        keys.push_back({w + "Combat:" + kind + ":" + axis + "Offset", ValueType::Float, true, true,
                        g + "combat" + kind + axis + "Offset"});
    }
    keys.push_back({"Interp" + w, ValueType::Bool, true, true, g + "interp"});
    for (const std::string kind : kCombatKinds)
      keys.push_back({"Interp" + w + kind + "Combat", ValueType::Bool, true, true, g + "interp" + kind + "Combat"});
  }

  for (const std::string axis : kAxes) {
    keys.push_back({"Bowaim:" + axis + "Offset", ValueType::Float, true, true, QuadMember("/bowAim/", axis)});
    keys.push_back(
        {"BowaimHorse:" + axis + "Offset", ValueType::Float, true, true, "/bowAim/horse" + axis + "Offset"});
    // The sneaking offsets of bow aim live in the combatMelee members of its record, so the key
    // and the field share no word here.
    keys.push_back(
        {"BowaimSneak:" + axis + "Offset", ValueType::Float, true, true, "/bowAim/combatMelee" + axis + "Offset"});
  }
  // The switch for plain bow aim is the ranged combat one, although its offsets above are the
  // plain quad members.
  keys.push_back({"InterpBowAim", ValueType::Bool, true, true, "/bowAim/interpRangedCombat"});
  keys.push_back({"InterpBowAimHorseback", ValueType::Bool, true, true, "/bowAim/interpHorseback"});
  keys.push_back({"InterpBowAimSneaking", ValueType::Bool, true, true, "/bowAim/interpMeleeCombat"});

  // Group keys can be set but not read. Their pointers start below the group, so a test has to put
  // "/" and a group name in front before using them on the whole record.
  for (const std::string axis : kAxes) {
    keys.push_back({"Group:" + axis + "Offset", ValueType::Float, false, true, QuadMember("/", axis), true});
    for (const std::string kind : kCombatKinds)
      keys.push_back({"GroupCombat:" + kind + ":" + axis + "Offset", ValueType::Float, false, true,
                      "/combat" + kind + axis + "Offset", true});
  }
  return keys;
}

}  // namespace

// The vector is built once and lives until the program ends, so references to its keys stay valid
// across tests.
const std::vector<SettingKey>& AllSettingKeys() {
  static const std::vector<SettingKey> keys = Build();
  return keys;
}

// Nine of the eleven situations and "bowAim". The groups vampireLord and werewolf are left out, so
// a group key must not change them.
const std::vector<std::string>& GroupKeyGroups() {
  static const std::vector<std::string> groups = {"standing", "walking", "running", "sprinting", "sneaking",
                                                  "swimming", "bowAim",  "sitting", "horseback", "dragon"};
  return groups;
}

}  // namespace test
