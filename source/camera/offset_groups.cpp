/*
 * Turns the camera state, the player's action and the weapon situation into the side, distance, up
 * and field-of-view offsets for a frame. GetOffsetGroup maps an action to a settings group, which
 * the caller stores in offsetGroup; CurrentOffset then picks one float from that group, or from
 * the horseback or bow-aim group. GetCurrentCameraOffset gathers the four values and adds the
 * distance derived from the game's own zoom. State, action, group and shoulder side are read from
 * the camera object, so they must be up to date before the offsets are asked for.
 */
#include <utility>

#include "camera/tavrune_camera.h"
#include "config/user_config.h"
#include "game/game_player_camera.h"
#include "game/game_third_person_state.h"

namespace Camera {

namespace {

using Config::OffsetGroup;
using GameState::CameraState;
using GameState::PlayerAction;

// One component (side, up, zoom or field of view) of an offset group in each of its five situations.
struct OffsetComponent {
  // A pointer to member names a field without reading it, so one selection routine serves all four
  // components and whichever group it is given.
  float OffsetGroup::*sheathed;
  float OffsetGroup::*ranged;
  float OffsetGroup::*magic;
  float OffsetGroup::*melee;
  // Read only from the bow-aim group, for aiming while mounted; the horseback group is read
  // through the four fields above.
  float OffsetGroup::*horse;
};

constexpr OffsetComponent kSide{&OffsetGroup::sideOffset, &OffsetGroup::combatRangedSideOffset,
                                &OffsetGroup::combatMagicSideOffset, &OffsetGroup::combatMeleeSideOffset,
                                &OffsetGroup::horseSideOffset};
constexpr OffsetComponent kUp{&OffsetGroup::upOffset, &OffsetGroup::combatRangedUpOffset,
                              &OffsetGroup::combatMagicUpOffset, &OffsetGroup::combatMeleeUpOffset,
                              &OffsetGroup::horseUpOffset};
constexpr OffsetComponent kZoom{&OffsetGroup::zoomOffset, &OffsetGroup::combatRangedZoomOffset,
                                &OffsetGroup::combatMagicZoomOffset, &OffsetGroup::combatMeleeZoomOffset,
                                &OffsetGroup::horseZoomOffset};
constexpr OffsetComponent kFOV{&OffsetGroup::fovOffset, &OffsetGroup::combatRangedFOVOffset,
                               &OffsetGroup::combatMagicFOVOffset, &OffsetGroup::combatMeleeFOVOffset,
                               &OffsetGroup::horseFOVOffset};

// The member of a group for the player's weapon situation: sheathed, ranged, magic, else melee.
template <class Member>
Member ForWeapon(const GameActor* player, Member sheathed, Member ranged, Member magic, Member melee) {
  // The order decides: ranged and magic are tested only once a weapon is drawn, and melee takes
  // whatever drawn state neither of them claims.
  if (!GameState::IsWeaponDrawn(player)) return sheathed;
  if (GameState::IsRangedWeaponDrawn(player)) return ranged;
  if (GameState::IsMagicDrawn(player)) return magic;
  return melee;
}

const float& Select(const GameActor* player, const OffsetGroup& group, const OffsetComponent& component) {
  return group.*ForWeapon(player, component.sheathed, component.ranged, component.magic, component.melee);
}

// The component for this frame's camera state and action; null where no offset applies.
const float* CurrentOffset(const TavruneCamera& camera, const GameActor* player, const OffsetComponent& component) {
  const Config::UserConfig& settings = *camera.config;
  if (camera.currentState == CameraState::Horseback) {
    if (GameState::IsBowAiming(player)) return &(settings.bowAim.*component.horse);
    return &Select(player, settings.horseback, component);
  }
  // offsetGroup starts as null and is dereferenced here, so off horseback it has to be set from
  // GetOffsetGroup first, as ResetToCurrentOffset does.
  const OffsetGroup& group = *camera.offsetGroup;
  switch (camera.currentActionState) {
    case PlayerAction::Standing:
    case PlayerAction::Walking:
    case PlayerAction::Running:
    case PlayerAction::Sprinting:
    case PlayerAction::Sneaking:
    case PlayerAction::VampireLord:
    case PlayerAction::Werewolf:
      return &Select(player, group, component);
    case PlayerAction::BowAim:
      // The melee fields of the bow-aim group hold the values for aiming while sneaking;
      // IsInterpolationEnabled reads interpMeleeCombat the same way.
      if (GameState::IsSneaking(player)) return &(settings.bowAim.*component.melee);
      return &(group.*component.sheathed);
    case PlayerAction::Swimming:
    case PlayerAction::Sitting:
    case PlayerAction::SitStateHigh:
    case PlayerAction::HorsebackFlagged:
      return &(group.*component.sheathed);
    // Slot12, the action a new camera starts with, ends here, and the callers turn the null into a
    // zero offset.
    default:
      return nullptr;
  }
}

float ValueOrZero(const float* value) { return value != nullptr ? *value : 0.0f; }

}  // namespace

const Config::OffsetGroup* TavruneCamera::GetOffsetGroup(GameState::PlayerAction action) const {
  switch (action) {
    case PlayerAction::Walking:
      return &config->walking;
    case PlayerAction::Running:
      return &config->running;
    case PlayerAction::Sprinting:
      return &config->sprinting;
    case PlayerAction::Sneaking:
      return &config->sneaking;
    case PlayerAction::Swimming:
      return &config->swimming;
    case PlayerAction::Sitting:
    case PlayerAction::SitStateHigh:
      return &config->sitting;
    case PlayerAction::BowAim:
      return &config->bowAim;
    case PlayerAction::VampireLord:
      return &config->vampireLord;
    case PlayerAction::Werewolf:
      return &config->werewolf;
    // Standing and every action without a case share this group, so the result is never null; it
    // points into config and is good only as long as config is.
    default:
      return &config->standing;
  }
}

float TavruneCamera::SelectSideOffset(const GameActor* player, const Config::OffsetGroup& group) const {
  return Select(player, group, kSide);
}
float TavruneCamera::SelectUpOffset(const GameActor* player, const Config::OffsetGroup& group) const {
  return Select(player, group, kUp);
}
float TavruneCamera::SelectZoomOffset(const GameActor* player, const Config::OffsetGroup& group) const {
  return Select(player, group, kZoom);
}
float TavruneCamera::SelectFOVOffset(const GameActor* player, const Config::OffsetGroup& group) const {
  return Select(player, group, kFOV);
}

float TavruneCamera::GetCurrentSideOffset(const GameActor* player, const GamePlayerCamera*) const {
  const float* side = CurrentOffset(*this, player, kSide);
  // The settings describe the right shoulder: a side offset of 30 becomes -30 when shoulderSide is
  // -1.
  return side != nullptr ? *side * static_cast<float>(events.shoulderSide) : 0.0f;
}
float TavruneCamera::GetCurrentUpOffset(const GameActor* player) const {
  return ValueOrZero(CurrentOffset(*this, player, kUp));
}
float TavruneCamera::GetCurrentZoomOffset(const GameActor* player) const {
  return ValueOrZero(CurrentOffset(*this, player, kZoom));
}
float TavruneCamera::GetCurrentFOVOffset(const GameActor* player) const {
  return ValueOrZero(CurrentOffset(*this, player, kFOV));
}

float TavruneCamera::GetGameZoom(const GamePlayerCamera* camera, std::size_t slot) const {
  const TESCameraState* state = camera->cameraStates[slot];
  if (state == nullptr) return 0.0f;
  // Measured from the game's minimum, so a zoom at that minimum gives 0, and a zoom of 0.3 over a
  // minimum of -0.2 gives 0.5.
  return GameThirdPersonState::From(state)->currentZoom - Config::GetGameConfig()->fMinCurrentZoom;
}

float TavruneCamera::GetZoomForState(const GamePlayerCamera* camera, GameState::CameraState state) const {
  switch (state) {
    case CameraState::Thirdperson:
    case CameraState::ThirdpersonCombat:
      return GetGameZoom(camera, GamePlayerCamera::kThirdPersonSlot);
    case CameraState::Horseback:
      return GetGameZoom(camera, GamePlayerCamera::kHorsebackSlot);
    case CameraState::Slot11:
      return GetGameZoom(camera, GamePlayerCamera::kSlot11);
    case CameraState::Slot12:
      return GetGameZoom(camera, GamePlayerCamera::kSlot12);
    default:
      return 0.0f;
  }
}

float TavruneCamera::GetZoomDistance(const GamePlayerCamera* camera) const {
  // With a minimum distance of 100, a zoom of 0.5 and a zoomMul of 200 this is -(100 + 0.5 * 200)
  // = -200.
  return -(config->minCameraFollowDistance + GetZoomForState(camera, currentState) * config->zoomMul);
}

glm::vec4 TavruneCamera::GetCurrentCameraOffset(const GameActor* player, const GamePlayerCamera* camera) const {
  const float side = GetCurrentSideOffset(player, camera);
  // The distance counts backwards, so a positive zoom offset brings the camera closer: -200 with
  // an offset of 30 gives -170.
  const float distance = GetZoomDistance(camera) + GetCurrentZoomOffset(player);
  const float up = GetCurrentUpOffset(player);
  const float fov = GetCurrentFOVOffset(player);
  // SnapToOffset relies on this order: x and z are its side and up pair, y the distance and w the
  // field of view.
  return {side, distance, up, fov};
}

bool TavruneCamera::IsInterpolationEnabled(const GameActor* player) const {
  const OffsetGroup* group = offsetGroup;
  if (currentState == CameraState::Horseback) {
    if (GameState::IsBowAiming(player)) return config->bowAim.interpHorseback;
    group = &config->horseback;
  }
  // Mounted aiming has already returned, so this is aiming while sneaking on foot, tested on the
  // player rather than on currentActionState.
  if (GameState::IsSneaking(player) && GameState::IsBowAiming(player)) return config->bowAim.interpMeleeCombat;
  return group->*ForWeapon(player, &OffsetGroup::interp, &OffsetGroup::interpRangedCombat,
                           &OffsetGroup::interpMagicCombat, &OffsetGroup::interpMeleeCombat);
}

std::pair<glm::vec3, glm::vec3> TavruneCamera::GetDistanceClamps() const {
  float minX = config->cameraDistanceClampXMin;
  float maxX = config->cameraDistanceClampXMax;
  // The lateral window mirrors for the left shoulder.
  if (config->swapXClamping && events.shoulderSide <= 0) {
    // Swapping as well as negating keeps the minimum below the maximum: a window of -20 to 60
    // becomes -60 to 20, where negating alone would give 20 to -60.
    std::swap(minX, maxX);
    minX = -minX;
    maxX = -maxX;
  }
  return {{minX, config->cameraDistanceClampYMin, config->cameraDistanceClampZMin},
          {maxX, config->cameraDistanceClampYMax, config->cameraDistanceClampZMax}};
}

}  // namespace Camera
