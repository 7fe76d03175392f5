/*
 * Each setting is described once, as a key text with a getter and a setter, and the lookup tables
 * are derived from those descriptions at compile time. A place type (Field or MemberOf) names
 * where a value lives in the settings record, and Get and Set are instantiated per place, so every
 * table entry is a plain function pointer without state. Key texts are joined from literal parts,
 * which lets one template produce the keys of a whole offset group. The lists are joined per value
 * type, split into getters and setters, and hashed into slot arrays that the exported tables view.
 * Static assertions at the end check the key counts and keep the value types' keys apart.
 */
#include "menu/setting_keys.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include "config/name_tables.h"
#include "config/settings_file.h"
#include "config/user_config.h"
#include "render/d3d_context.h"

namespace MCM {

namespace {

using Config::OffsetGroup;
using Config::UserConfig;

// --- Key texts ---------------------------------------------------------------------------------------

// A text literal as a template argument.
template <std::size_t N>
struct Text {
  // Must stay public: a class type can serve as a template argument only if its members are. N
  // counts the literal's terminating zero.
  char chars[N];
  constexpr Text(const char (&text)[N]) { std::copy_n(text, N, chars); }  // NOLINT: implicit on purpose
};

// The parts joined into one constant text of the program, with its terminating zero.
template <Text... parts>
inline constexpr auto kJoinedText = [] {
  // Each part brings its own zero; all are subtracted and one is added back. "Interp", "Standing",
  // "RangedCombat" have sizes 7, 9 and 13: 29 + 1 - 3 = 27, which is 26 letters and one zero.
  std::array<char, (sizeof(parts.chars) + ... + 1) - sizeof...(parts)> joined{};
  // Each copy starts where the last one ended and leaves out the part's zero. The final element is
  // not written and keeps the zero from the initialization.
  auto at = joined.begin();
  ((at = std::copy_n(parts.chars, sizeof(parts.chars) - 1, at)), ...);
  return joined;
}();

// The view points into a constant with static storage, so it stays valid for as long as the tables
// that keep it. Its length leaves out the terminating zero, since keys compare by length and
// bytes.
template <Text... parts>
constexpr std::string_view Key() {
  return {kJoinedText<parts...>.data(), kJoinedText<parts...>.size() - 1};
}

// Concatenates arrays of one element type, left to right. The result is value-initialized before
// it is filled, so T needs a default state; lists of 24, 44 and 3 give an array of 71.
template <typename T, std::size_t... N>
constexpr std::array<T, (N + ...)> Join(const std::array<T, N>&... lists) {
  std::array<T, (N + ...)> joined{};
  auto at = joined.begin();
  ((at = std::copy(lists.begin(), lists.end(), at)), ...);
  return joined;
}

// --- Operations --------------------------------------------------------------------------------------

// Where a setting lives in the live record: one of its fields, or a member of one of its member
// records (an offset group, the arc colour). Asked for anew on every call: a preset load or a reset
// replaces the record.
template <auto field>
struct Field {
  // Returns a reference, so the same function serves reading in Get and assignment in Set.
  static auto& In(UserConfig& config) { return config.*field; }
};
// Two steps: the first member pointer picks the inner record, the second the value in it.
// MemberOf<&UserConfig::standing, &OffsetGroup::sideOffset> reaches config.standing.sideOffset.
template <auto record, auto member>
struct MemberOf {
  static auto& In(UserConfig& config) { return (config.*record).*member; }
};

// The value type of a place, float for a float field. The expression is only inspected for its
// type and never run, so no UserConfig is needed; the reference is stripped because getters and
// setters pass values.
template <class Place>
using ValueAt = std::remove_reference_t<decltype(Place::In(std::declval<UserConfig&>()))>;

// Returns a copy, so the caller holds nothing that points into a record that may be replaced.
template <class Place>
ValueAt<Place> Get() {
  return Place::In(*Config::GetCurrentConfig());
}

// The store comes before the save, so that the file written contains the new value.
template <class Place>
void Set(ValueAt<Place> value) {
  Place::In(*Config::GetCurrentConfig()) = value;
  Config::SaveCurrentConfig();
}

// An enumeration by name, with the name read for a stored value that its table lacks (a hand-edited
// settings file: loading takes any number).
struct MethodNames {
  // Two tables for the two directions: names is searched by stored value for reading, values by
  // name for writing. Both are references, so the tables are not copied.
  static constexpr const auto& names = Config::scalarMethodNames;
  static constexpr const auto& values = Config::scalarMethodsByName;
  // As the camera treats such a value.
  static constexpr const char* unknown = "linear";
};
struct CrosshairTypeNames {
  static constexpr const auto& names = Config::crosshairTypeNames;
  static constexpr const auto& values = Config::crosshairTypesByName;
  static constexpr const char* unknown = "";
};

// Find answers with End() when the stored value has no name, and End() must not be dereferenced;
// the comparison picks the fallback text instead. The record itself is left as it was, so reading
// does not repair an unlisted value.
template <auto field, class Names>
StringCache::Ref GetName() {
  const auto* entry = Names::names.Find(Config::GetCurrentConfig()->*field);
  return StringCache::Ref(entry != Names::names.End() ? entry->name.CStr() : Names::unknown);
}

// The name is resolved before anything is written: an unknown name returns with the record and the
// file untouched. An unlisted number can therefore not enter the record by this way.
template <auto field, class Names>
void SetByName(StringCache::Ref name) {
  const auto* entry = Names::values.Find(Config::LiteralString(name.Data()));
  if (entry == Names::values.End()) return;
  Config::GetCurrentConfig()->*field = entry->value;
  Config::SaveCurrentConfig();
}

// The ten groups that the group keys write, in this order; the vampire lord's and the werewolf's are
// not among them.
constexpr OffsetGroup UserConfig::*kGroupKeyGroups[] = {
    &UserConfig::standing, &UserConfig::walking, &UserConfig::running, &UserConfig::sprinting,
    &UserConfig::sneaking, &UserConfig::swimming, &UserConfig::bowAim,  &UserConfig::sitting,
    &UserConfig::horseback, &UserConfig::dragon,
};

// Writes one member in all ten groups and saves once after the loop, so the file is not written
// ten times and does not record a half-changed set.
template <auto member>
void SetInGroups(float value) {
  UserConfig& config = *Config::GetCurrentConfig();
  for (OffsetGroup UserConfig::*group : kGroupKeyGroups) (config.*group).*member = value;
  Config::SaveCurrentConfig();
}

// --- Settings: a key with its getter and setter ------------------------------------------------------

template <typename Value>
struct Setting {
  // Only a view: the text must have static storage, as literals and the results of Key do, because
  // the tables copy the view and not the characters.
  std::string_view key;
  // Plain function pointers without a context argument: which field they touch is fixed by the
  // template instantiation.
  Value (*get)();
  void (*set)(Value);
};

// The value type follows from the field. A float field listed among the bools breaks the build,
// because the elements of one array must share a type.
template <class Place>
constexpr Setting<ValueAt<Place>> Plain(std::string_view key) {
  return {key, &Get<Place>, &Set<Place>};
}

// The enumeration's own type stays inside the two functions; to the tables this is a string
// setting like any other.
template <auto field, class Names>
constexpr Setting<StringCache::Ref> ByName(std::string_view key) {
  return {key, &GetName<field, Names>, &SetByName<field, Names>};
}

// The four offsets of one quad of an offset group, keyed prefix + "SideOffset" ... "FOVOffset".
struct Quad {
  // Pointers to members and not values, so one Quad fits any OffsetGroup. All members are public,
  // which lets a Quad be a template argument.
  float OffsetGroup::*side;
  float OffsetGroup::*up;
  float OffsetGroup::*zoom;
  float OffsetGroup::*fov;
};
constexpr Quad kSheathed{&OffsetGroup::sideOffset, &OffsetGroup::upOffset, &OffsetGroup::zoomOffset,
                         &OffsetGroup::fovOffset};
constexpr Quad kRanged{&OffsetGroup::combatRangedSideOffset, &OffsetGroup::combatRangedUpOffset,
                       &OffsetGroup::combatRangedZoomOffset, &OffsetGroup::combatRangedFOVOffset};
constexpr Quad kMagic{&OffsetGroup::combatMagicSideOffset, &OffsetGroup::combatMagicUpOffset,
                      &OffsetGroup::combatMagicZoomOffset, &OffsetGroup::combatMagicFOVOffset};
constexpr Quad kMelee{&OffsetGroup::combatMeleeSideOffset, &OffsetGroup::combatMeleeUpOffset,
                      &OffsetGroup::combatMeleeZoomOffset, &OffsetGroup::combatMeleeFOVOffset};
// Used by the bow-aim keys alone; the situation words and the group keys leave these four members
// out.
constexpr Quad kHorse{&OffsetGroup::horseSideOffset, &OffsetGroup::horseUpOffset, &OffsetGroup::horseZoomOffset,
                      &OffsetGroup::horseFOVOffset};

// The prefix carries its own separator: "Standing", ":" gives "Standing:SideOffset", and
// "Standing", "Combat:Ranged:" gives "StandingCombat:Ranged:SideOffset". Each suffix must stay
// paired with its quad member, since a swap would compile and write the wrong offset.
template <auto group, Quad quad, Text... prefix>
constexpr std::array<Setting<float>, 4> QuadSettings() {
  return {{Plain<MemberOf<group, quad.side>>(Key<prefix..., "SideOffset">()),
           Plain<MemberOf<group, quad.up>>(Key<prefix..., "UpOffset">()),
           Plain<MemberOf<group, quad.zoom>>(Key<prefix..., "ZoomOffset">()),
           Plain<MemberOf<group, quad.fov>>(Key<prefix..., "FOVOffset">())}};
}

// A situation word names its group: four quads and four interpolation switches. The horse quad and
// interpHorseback have no key here.
template <Text word, auto group>
struct Situation {
  // Four quads of four offsets make sixteen float settings per situation.
  static constexpr auto floats = Join(
      QuadSettings<group, kSheathed, word, ":">(), QuadSettings<group, kRanged, word, "Combat:Ranged:">(),
      QuadSettings<group, kMagic, word, "Combat:Magic:">(), QuadSettings<group, kMelee, word, "Combat:Melee:">());
  // Here the word stands in the middle and without colons: "InterpStanding", then
  // "InterpStandingRangedCombat" and its two siblings.
  static constexpr std::array<Setting<bool>, 4> bools{{
      Plain<MemberOf<group, &OffsetGroup::interp>>(Key<"Interp", word>()),
      Plain<MemberOf<group, &OffsetGroup::interpRangedCombat>>(Key<"Interp", word, "RangedCombat">()),
      Plain<MemberOf<group, &OffsetGroup::interpMagicCombat>>(Key<"Interp", word, "MagicCombat">()),
      Plain<MemberOf<group, &OffsetGroup::interpMeleeCombat>>(Key<"Interp", word, "MeleeCombat">()),
  }};
};

// Joins the lists of all its situations: eleven of them give 11 * 16 = 176 floats and 11 * 4 = 44
// bools. One more situation adds sixteen and four, and the counts asserted below must follow.
template <class... Situations>
struct SituationList {
  static constexpr auto floats = Join(Situations::floats...);
  static constexpr auto bools = Join(Situations::bools...);
};

using Situations = SituationList<
    Situation<"Standing", &UserConfig::standing>, Situation<"Walking", &UserConfig::walking>,
    Situation<"Running", &UserConfig::running>, Situation<"Sprinting", &UserConfig::sprinting>,
    Situation<"Sneaking", &UserConfig::sneaking>, Situation<"Swimming", &UserConfig::swimming>,
    Situation<"Sitting", &UserConfig::sitting>, Situation<"Horseback", &UserConfig::horseback>,
    Situation<"Dragon", &UserConfig::dragon>, Situation<"VampireLord", &UserConfig::vampireLord>,
    Situation<"Werewolf", &UserConfig::werewolf>>;

// Key and field name often differ, as with hideNonCombatCrosshair under
// "HideCrosshairOutOfCombat". The key is what callers send: a field can be renamed freely, but a
// changed key turns their lookups into silent misses.
constexpr std::array kGlobalBools{
    Plain<Field<&UserConfig::compatACC>>("ACCCompat"),
    Plain<Field<&UserConfig::compatIC>>("ICCompat"),
    Plain<Field<&UserConfig::compatIFPV>>("IFPVCompat"),
    Plain<Field<&UserConfig::compatAGO>>("AGOCompat"),
    Plain<Field<&UserConfig::use3DBowAimCrosshair>>("Enable3DBowCrosshair"),
    Plain<Field<&UserConfig::use3DMagicCrosshair>>("Enable3DMagicCrosshair"),
    Plain<Field<&UserConfig::useWorldCrosshair>>("UseWorldCrosshair"),
    Plain<Field<&UserConfig::worldCrosshairDepthTest>>("WorldCrosshairDepthTest"),
    Plain<Field<&UserConfig::useArrowPrediction>>("EnableArrowPrediction"),
    Plain<Field<&UserConfig::drawArrowArc>>("DrawArrowArc"),
    Plain<Field<&UserConfig::enableCrosshairSizeManip>>("EnableCrosshairSizeManip"),
    Plain<Field<&UserConfig::hideNonCombatCrosshair>>("HideCrosshairOutOfCombat"),
    Plain<Field<&UserConfig::hideCrosshairMeleeCombat>>("HideCrosshairMeleeCombat"),
    Plain<Field<&UserConfig::enableInterp>>("InterpolationEnabled"),
    Plain<Field<&UserConfig::disableDeltaTime>>("DisableDeltaTime"),
    Plain<Field<&UserConfig::separateLocalInterp>>("SeparateLocalInterpolation"),
    Plain<Field<&UserConfig::separateZInterp>>("SeparateZInterpEnabled"),
    Plain<Field<&UserConfig::enableOffsetInterpolation>>("OffsetTransitionEnabled"),
    Plain<Field<&UserConfig::enableZoomInterpolation>>("ZoomTransitionEnabled"),
    Plain<Field<&UserConfig::enableFOVInterpolation>>("FOVTransitionEnabled"),
    Plain<Field<&UserConfig::cameraDistanceClampXEnable>>("CameraDistanceClampXEnable"),
    Plain<Field<&UserConfig::cameraDistanceClampYEnable>>("CameraDistanceClampYEnable"),
    Plain<Field<&UserConfig::cameraDistanceClampZEnable>>("CameraDistanceClampZEnable"),
    Plain<Field<&UserConfig::swapXClamping>>("ShoulderSwapXClamping"),
};

// The arc colour is a record inside the settings, so its four channels need MemberOf where the
// other entries use Field.
constexpr std::array kGlobalFloats{
    Plain<Field<&UserConfig::minCameraFollowDistance>>("MinFollowDistance"),
    Plain<Field<&UserConfig::minCameraFollowRate>>("MinCameraFollowRate"),
    Plain<Field<&UserConfig::maxCameraFollowRate>>("MaxCameraFollowRate"),
    Plain<Field<&UserConfig::zoomMaxSmoothingDistance>>("MaxSmoothingInterpDistance"),
    Plain<Field<&UserConfig::zoomMul>>("ZoomMul"),
    Plain<Field<&UserConfig::crosshairNPCHitGrowSize>>("CrosshairNPCGrowSize"),
    Plain<Field<&UserConfig::crosshairMinDistSize>>("CrosshairMinDistSize"),
    Plain<Field<&UserConfig::crosshairMaxDistSize>>("CrosshairMaxDistSize"),
    Plain<MemberOf<&UserConfig::arrowArcColor, &Config::Color::r>>("ArrowArcColorR"),
    Plain<MemberOf<&UserConfig::arrowArcColor, &Config::Color::g>>("ArrowArcColorG"),
    Plain<MemberOf<&UserConfig::arrowArcColor, &Config::Color::b>>("ArrowArcColorB"),
    Plain<MemberOf<&UserConfig::arrowArcColor, &Config::Color::a>>("ArrowArcColorA"),
    Plain<Field<&UserConfig::maxArrowPredictionRange>>("MaxArrowPredictionRange"),
    Plain<Field<&UserConfig::localScalarRate>>("SepLocalInterpRate"),
    Plain<Field<&UserConfig::separateZMaxSmoothingDistance>>("SepZMaxInterpDistance"),
    Plain<Field<&UserConfig::separateZMinFollowRate>>("SepZMinFollowRate"),
    Plain<Field<&UserConfig::separateZMaxFollowRate>>("SepZMaxFollowRate"),
    Plain<Field<&UserConfig::offsetInterpDurationSecs>>("OffsetTransitionDuration"),
    Plain<Field<&UserConfig::zoomInterpDurationSecs>>("ZoomTransitionDuration"),
    Plain<Field<&UserConfig::fovInterpDurationSecs>>("FOVTransitionDuration"),
    Plain<Field<&UserConfig::cameraDistanceClampXMin>>("CameraDistanceClampXMin"),
    Plain<Field<&UserConfig::cameraDistanceClampXMax>>("CameraDistanceClampXMax"),
    Plain<Field<&UserConfig::cameraDistanceClampYMin>>("CameraDistanceClampYMin"),
    Plain<Field<&UserConfig::cameraDistanceClampYMax>>("CameraDistanceClampYMax"),
    Plain<Field<&UserConfig::cameraDistanceClampZMin>>("CameraDistanceClampZMin"),
    Plain<Field<&UserConfig::cameraDistanceClampZMax>>("CameraDistanceClampZMax"),
};

// The bow-aim group keeps the members the camera reads while aiming on horseback and while sneaking
// in its horse and melee-combat places; its float keys spell "Bowaim", its bool keys "BowAim".
constexpr auto kBowAimFloats = Join(QuadSettings<&UserConfig::bowAim, kSheathed, "Bowaim:">(),
                                    QuadSettings<&UserConfig::bowAim, kHorse, "BowaimHorse:">(),
                                    QuadSettings<&UserConfig::bowAim, kMelee, "BowaimSneak:">());
// The switches follow the group's special use of its members: plain bow aim is interpRangedCombat,
// and sneaking is interpMeleeCombat, beside the melee quad above. The group's interp and
// interpMagicCombat have no key.
constexpr std::array kBowAimBools{
    Plain<MemberOf<&UserConfig::bowAim, &OffsetGroup::interpRangedCombat>>("InterpBowAim"),
    Plain<MemberOf<&UserConfig::bowAim, &OffsetGroup::interpHorseback>>("InterpBowAimHorseback"),
    Plain<MemberOf<&UserConfig::bowAim, &OffsetGroup::interpMeleeCombat>>("InterpBowAimSneaking"),
};

// The six interpolation methods share one pair of name tables; the crosshair type has its own
// pair.
constexpr std::array kStringSettings{
    ByName<&UserConfig::currentScalar, MethodNames>("InterpolationMethod"),
    ByName<&UserConfig::separateZScalar, MethodNames>("SeparateZInterpMethod"),
    ByName<&UserConfig::separateLocalScalar, MethodNames>("SepLocalInterpMethod"),
    ByName<&UserConfig::offsetScalar, MethodNames>("OffsetTransitionMethod"),
    ByName<&UserConfig::zoomScalar, MethodNames>("ZoomTransitionMethod"),
    ByName<&UserConfig::fovScalar, MethodNames>("FOVTransitionMethod"),
    ByName<&UserConfig::worldCrosshairType, CrosshairTypeNames>("WorldCrosshairType"),
};
// 24 global, 44 situation and 3 bow-aim switches: 71.
constexpr auto kBoolSettings = Join(kGlobalBools, Situations::bools, kBowAimBools);
// 26 global, 176 situation and 12 bow-aim values: 214.
constexpr auto kFloatSettings = Join(kGlobalFloats, Situations::floats, kBowAimFloats);
constexpr std::array kIntSettings{Plain<Field<&UserConfig::shoulderSwapKey>>("ShoulderSwapKeyCode")};

// --- Get-only and set-only keys ----------------------------------------------------------------------

constexpr std::array<KeyEntry<BoolGetter>, 1> kD3DHooked{{{"D3DHooked", &Render::HasContext}}};

// Makes setter entries only, not Settings: the ten groups may hold different values, so there is
// no single value to read back.
template <Quad quad, Text... prefix>
constexpr std::array<KeyEntry<FloatSetter>, 4> GroupQuad() {
  return {{{Key<prefix..., "SideOffset">(), &SetInGroups<quad.side>},
           {Key<prefix..., "UpOffset">(), &SetInGroups<quad.up>},
           {Key<prefix..., "ZoomOffset">(), &SetInGroups<quad.zoom>},
           {Key<prefix..., "FOVOffset">(), &SetInGroups<quad.fov>}}};
}
// Sixteen keys, such as "GroupCombat:Ranged:FOVOffset", which sets combatRangedFOVOffset in each
// of the ten groups.
constexpr auto kGroupSetters = Join(GroupQuad<kSheathed, "Group:">(), GroupQuad<kRanged, "GroupCombat:Ranged:">(),
                                    GroupQuad<kMagic, "GroupCombat:Magic:">(), GroupQuad<kMelee, "GroupCombat:Melee:">());

// --- The tables ----------------------------------------------------------------------------------------

template <typename Value, std::size_t N>
constexpr std::array<KeyEntry<Value (*)()>, N> Getters(const std::array<Setting<Value>, N>& settings) {
  // Keeps each key with its getter, in list order; the setters are dropped here and picked up by
  // Setters from the same list, so both directions share one spelling of a key.
  std::array<KeyEntry<Value (*)()>, N> entries{};
  std::transform(settings.begin(), settings.end(), entries.begin(),
                 [](const Setting<Value>& setting) { return KeyEntry<Value (*)()>{setting.key, setting.get}; });
  return entries;
}

template <typename Value, std::size_t N>
constexpr std::array<KeyEntry<void (*)(Value)>, N> Setters(const std::array<Setting<Value>, N>& settings) {
  std::array<KeyEntry<void (*)(Value)>, N> entries{};
  std::transform(settings.begin(), settings.end(), entries.begin(),
                 [](const Setting<Value>& setting) { return KeyEntry<void (*)(Value)>{setting.key, setting.set}; });
  return entries;
}

// The slot arrays are named constants because a KeyTable keeps only a span of them; a temporary
// array would leave the table pointing at nothing. Seven keys need at least 14 slots, rounded up
// to 16.
constexpr auto kStringGetterSlots = SlotsOf(Getters(kStringSettings));
// The get-only key joins here and not in kBoolSettings, which would demand a setter. 72 keys give
// 256 slots.
constexpr auto kBoolGetterSlots = SlotsOf(Join(kD3DHooked, Getters(kBoolSettings)));
constexpr auto kFloatGetterSlots = SlotsOf(Getters(kFloatSettings));
constexpr auto kIntGetterSlots = SlotsOf(Getters(kIntSettings));
constexpr auto kStringSetterSlots = SlotsOf(Setters(kStringSettings));
constexpr auto kBoolSetterSlots = SlotsOf(Setters(kBoolSettings));
// The group keys exist on the set side alone: 214 + 16 = 230 keys, so at least 460 slots, rounded
// up to 512.
constexpr auto kFloatSetterSlots = SlotsOf(Join(Setters(kFloatSettings), kGroupSetters));
constexpr auto kIntSetterSlots = SlotsOf(Setters(kIntSettings));

}  // namespace

// These stand outside the unnamed namespace, and the extern declarations in the included header
// give them external linkage; a namespace-scope constant without such a declaration would be
// invisible to other source files.
constexpr KeyTable<StringGetter> stringGetters(kStringGetterSlots);
constexpr KeyTable<BoolGetter> boolGetters(kBoolGetterSlots);
constexpr KeyTable<FloatGetter> floatGetters(kFloatGetterSlots);
constexpr KeyTable<IntGetter> intGetters(kIntGetterSlots);
constexpr KeyTable<StringSetter> stringSetters(kStringSetterSlots);
constexpr KeyTable<BoolSetter> boolSetters(kBoolSetterSlots);
constexpr KeyTable<FloatSetter> floatSetters(kFloatSetterSlots);
constexpr KeyTable<IntSetter> intSetters(kIntSetterSlots);

namespace {

// Size counts used slots. The bool getters are the 71 settings plus "D3DHooked". Adding or
// removing a setting means changing these numbers on purpose; an entry lost by accident stops the
// build.
static_assert(stringGetters.Size() == 7 && boolGetters.Size() == 72 && floatGetters.Size() == 214 &&
              intGetters.Size() == 1);
// The bool setters lack "D3DHooked", and the float setters have the sixteen group keys on top of
// the 214 settings.
static_assert(stringSetters.Size() == 7 && boolSetters.Size() == 71 && floatSetters.Size() == 230 &&
              intSetters.Size() == 1);

// No key stands in the tables of two value types.
template <typename List, typename... Tables>
constexpr bool NoKeyIn(const List& list, const Tables&... tables) {
  // True when none of the list's keys is found in any of the given tables. Repeats within one
  // table are a separate matter, caught by SlotsOf while it fills the slots.
  return std::none_of(list.begin(), list.end(),
                      [&](const auto& entry) { return (tables.Holds(entry.key) || ...); });
}
// Each list is held against the getter and setter tables of the other three types, never its own,
// where its keys are bound to be found.
static_assert(NoKeyIn(kStringSettings, boolGetters, boolSetters, floatGetters, floatSetters, intGetters, intSetters));
static_assert(NoKeyIn(kD3DHooked, stringGetters, stringSetters, floatGetters, floatSetters, intGetters, intSetters));
static_assert(NoKeyIn(kBoolSettings, stringGetters, stringSetters, floatGetters, floatSetters, intGetters,
                      intSetters));
static_assert(NoKeyIn(kFloatSettings, stringGetters, stringSetters, boolGetters, boolSetters, intGetters, intSetters));
// The group keys need their own check because they are not part of kFloatSettings.
static_assert(NoKeyIn(kGroupSetters, stringGetters, stringSetters, boolGetters, boolSetters, intGetters, intSetters));
static_assert(NoKeyIn(kIntSettings, stringGetters, stringSetters, boolGetters, boolSetters, floatGetters,
                      floatSetters));

}  // namespace

}  // namespace MCM
