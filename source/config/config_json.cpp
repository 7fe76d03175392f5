#include "config/config_json.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace Config {

namespace {

template <typename Record, typename Plain>
concept RecordOf = std::same_as<std::remove_const_t<Record>, Plain>;

// One list of (key, field) pairs per record serves both directions; each key is its field's name.
#define TAVRUNE_FIELD(name) visit(#name, record.name)

template <RecordOf<Color> Record, typename Visit>
void ForEachField(Record& record, Visit&& visit) {
  TAVRUNE_FIELD(r);
  TAVRUNE_FIELD(g);
  TAVRUNE_FIELD(b);
  TAVRUNE_FIELD(a);
}

// spareInt has no key: no file holds it.
template <RecordOf<OffsetGroup> Record, typename Visit>
void ForEachField(Record& record, Visit&& visit) {
  TAVRUNE_FIELD(sideOffset);
  TAVRUNE_FIELD(upOffset);
  TAVRUNE_FIELD(zoomOffset);
  TAVRUNE_FIELD(fovOffset);
  TAVRUNE_FIELD(combatRangedSideOffset);
  TAVRUNE_FIELD(combatRangedUpOffset);
  TAVRUNE_FIELD(combatRangedZoomOffset);
  TAVRUNE_FIELD(combatRangedFOVOffset);
  TAVRUNE_FIELD(combatMagicSideOffset);
  TAVRUNE_FIELD(combatMagicUpOffset);
  TAVRUNE_FIELD(combatMagicZoomOffset);
  TAVRUNE_FIELD(combatMagicFOVOffset);
  TAVRUNE_FIELD(combatMeleeSideOffset);
  TAVRUNE_FIELD(combatMeleeUpOffset);
  TAVRUNE_FIELD(combatMeleeZoomOffset);
  TAVRUNE_FIELD(combatMeleeFOVOffset);
  TAVRUNE_FIELD(horseSideOffset);
  TAVRUNE_FIELD(horseUpOffset);
  TAVRUNE_FIELD(horseZoomOffset);
  TAVRUNE_FIELD(horseFOVOffset);
  TAVRUNE_FIELD(interp);
  TAVRUNE_FIELD(interpRangedCombat);
  TAVRUNE_FIELD(interpMagicCombat);
  TAVRUNE_FIELD(interpMeleeCombat);
  TAVRUNE_FIELD(interpHorseback);
}

template <RecordOf<UserConfig> Record, typename Visit>
void ForEachField(Record& record, Visit&& visit) {
  TAVRUNE_FIELD(use3DBowAimCrosshair);
  TAVRUNE_FIELD(use3DMagicCrosshair);
  TAVRUNE_FIELD(hideNonCombatCrosshair);
  TAVRUNE_FIELD(hideCrosshairMeleeCombat);
  TAVRUNE_FIELD(enableCrosshairSizeManip);
  TAVRUNE_FIELD(crosshairNPCHitGrowSize);
  TAVRUNE_FIELD(crosshairMinDistSize);
  TAVRUNE_FIELD(crosshairMaxDistSize);
  TAVRUNE_FIELD(useWorldCrosshair);
  TAVRUNE_FIELD(worldCrosshairDepthTest);
  TAVRUNE_FIELD(worldCrosshairType);
  TAVRUNE_FIELD(useArrowPrediction);
  TAVRUNE_FIELD(drawArrowArc);
  TAVRUNE_FIELD(arrowArcColor);
  TAVRUNE_FIELD(maxArrowPredictionRange);
  TAVRUNE_FIELD(disableDeltaTime);
  TAVRUNE_FIELD(shoulderSwapKey);
  TAVRUNE_FIELD(swapXClamping);
  TAVRUNE_FIELD(compatIC);
  TAVRUNE_FIELD(compatIFPV);
  TAVRUNE_FIELD(compatAGO);
  TAVRUNE_FIELD(compatACC);
  TAVRUNE_FIELD(enableInterp);
  TAVRUNE_FIELD(currentScalar);
  TAVRUNE_FIELD(minCameraFollowDistance);
  TAVRUNE_FIELD(minCameraFollowRate);
  TAVRUNE_FIELD(maxCameraFollowRate);
  TAVRUNE_FIELD(zoomMul);
  TAVRUNE_FIELD(zoomMaxSmoothingDistance);
  TAVRUNE_FIELD(separateLocalInterp);
  TAVRUNE_FIELD(separateLocalScalar);
  TAVRUNE_FIELD(localScalarRate);
  TAVRUNE_FIELD(separateZInterp);
  TAVRUNE_FIELD(separateZScalar);
  TAVRUNE_FIELD(separateZMaxSmoothingDistance);
  TAVRUNE_FIELD(separateZMinFollowRate);
  TAVRUNE_FIELD(separateZMaxFollowRate);
  TAVRUNE_FIELD(enableOffsetInterpolation);
  TAVRUNE_FIELD(offsetScalar);
  TAVRUNE_FIELD(offsetInterpDurationSecs);
  TAVRUNE_FIELD(enableZoomInterpolation);
  TAVRUNE_FIELD(zoomScalar);
  TAVRUNE_FIELD(zoomInterpDurationSecs);
  TAVRUNE_FIELD(enableFOVInterpolation);
  TAVRUNE_FIELD(fovScalar);
  TAVRUNE_FIELD(fovInterpDurationSecs);
  TAVRUNE_FIELD(cameraDistanceClampXEnable);
  TAVRUNE_FIELD(cameraDistanceClampXMin);
  TAVRUNE_FIELD(cameraDistanceClampXMax);
  TAVRUNE_FIELD(cameraDistanceClampYEnable);
  TAVRUNE_FIELD(cameraDistanceClampYMin);
  TAVRUNE_FIELD(cameraDistanceClampYMax);
  TAVRUNE_FIELD(cameraDistanceClampZEnable);
  TAVRUNE_FIELD(cameraDistanceClampZMin);
  TAVRUNE_FIELD(cameraDistanceClampZMax);
  TAVRUNE_FIELD(standing);
  TAVRUNE_FIELD(walking);
  TAVRUNE_FIELD(running);
  TAVRUNE_FIELD(sprinting);
  TAVRUNE_FIELD(sneaking);
  TAVRUNE_FIELD(swimming);
  TAVRUNE_FIELD(bowAim);
  TAVRUNE_FIELD(sitting);
  TAVRUNE_FIELD(horseback);
  TAVRUNE_FIELD(dragon);
  TAVRUNE_FIELD(vampireLord);
  TAVRUNE_FIELD(werewolf);
}

template <RecordOf<Preset> Record, typename Visit>
void ForEachField(Record& record, Visit&& visit) {
  TAVRUNE_FIELD(config);
  TAVRUNE_FIELD(name);
}

#undef TAVRUNE_FIELD

template <typename Field>
void ReadField(const nlohmann::json& json, const char* key, Field& field) {
  field = json.value(key, field);
}

template <typename Field>
concept WholeNumberField = (std::integral<Field> && !std::same_as<Field, bool>) || std::is_enum_v<Field>;

// The integer type that holds a field's values: an enumeration's underlying type.
template <WholeNumberField Field>
using WholeOf = typename std::conditional_t<std::is_enum_v<Field>, std::underlying_type<Field>,
                                            std::type_identity<Field>>::type;

// A number the field cannot hold becomes the nearest one it can, after the fraction is cut toward zero:
// a plain conversion of it would be undefined, and one wild number must not cost the other settings.
template <WholeNumberField Field>
Field SaturatedNumber(const nlohmann::json& value) {
  using Whole = WholeOf<Field>;
  constexpr Whole lowest = std::numeric_limits<Whole>::min();
  constexpr Whole highest = std::numeric_limits<Whole>::max();
  switch (value.type()) {
    case nlohmann::json::value_t::number_unsigned: {
      const auto number = value.get<std::uint64_t>();
      return static_cast<Field>(std::cmp_greater(number, highest) ? highest : static_cast<Whole>(number));
    }
    case nlohmann::json::value_t::number_integer: {
      const auto number = value.get<std::int64_t>();
      if (std::cmp_less(number, lowest)) return static_cast<Field>(lowest);
      return static_cast<Field>(std::cmp_greater(number, highest) ? highest : static_cast<Whole>(number));
    }
    case nlohmann::json::value_t::number_float: {
      // After the cut, a number strictly between the two ends converts exactly. A NaN, which no JSON
      // text holds, fails both comparisons and takes the lowest value.
      const double number = std::trunc(value.get<double>());
      if (!(number > static_cast<double>(lowest))) return static_cast<Field>(lowest);
      return static_cast<Field>(number < static_cast<double>(highest) ? static_cast<Whole>(number) : highest);
    }
    default:
      // true and false for a plain integer; the library's type error for an enumeration and for every
      // other kind.
      return value.get<Field>();
  }
}

template <WholeNumberField Field>
void ReadField(const nlohmann::json& json, const char* key, Field& field) {
  const auto found = json.find(key);
  // value() raises the library's type error when `json` is no object, as for every other field.
  field = found == json.end() ? json.value(key, field) : SaturatedNumber<Field>(*found);
}

// A NaN or an infinity is written as null; reading it back as the field's default keeps one odd
// value from failing the whole read. A number beyond a float's range becomes the largest float of its
// sign, as a whole number beyond its field's range does: converted plainly it would be an infinity,
// which the camera would carry into the game and the next save would turn into the default. Only a
// number with a fraction or an exponent, or too long for 64 bits, can lie beyond that range.
void ReadField(const nlohmann::json& json, const char* key, float& field) {
  const auto found = json.find(key);
  if (found != json.end() && found->is_null()) return;
  if (found != json.end() && found->is_number_float()) {
    constexpr double largest = std::numeric_limits<float>::max();
    field = static_cast<float>(std::clamp(found->get<double>(), -largest, largest));
    return;
  }
  field = json.value(key, field);
}

template <typename Record>
void WriteRecord(nlohmann::json& json, const Record& record) {
  json = nlohmann::json::object();
  ForEachField(record, [&json](const char* key, const auto& field) { json[key] = field; });
}

template <typename Record>
void ReadRecord(const nlohmann::json& json, Record& record) {
  ForEachField(record, [&json](const char* key, auto& field) { ReadField(json, key, field); });
}

}  // namespace

void to_json(nlohmann::json& json, const Color& color) { WriteRecord(json, color); }
void from_json(const nlohmann::json& json, Color& color) { ReadRecord(json, color); }

void to_json(nlohmann::json& json, const OffsetGroup& group) { WriteRecord(json, group); }
void from_json(const nlohmann::json& json, OffsetGroup& group) { ReadRecord(json, group); }

void to_json(nlohmann::json& json, const UserConfig& config) { WriteRecord(json, config); }
void from_json(const nlohmann::json& json, UserConfig& config) { ReadRecord(json, config); }

void to_json(nlohmann::json& json, const Preset& preset) { WriteRecord(json, preset); }
void from_json(const nlohmann::json& json, Preset& preset) { ReadRecord(json, preset); }

}  // namespace Config
