#include "hooks/aim_detours.h"

#include <atomic>
#include <cmath>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "camera/game_state.h"
#include "camera/tavrune_camera.h"
#include "config/user_config.h"
#include "dialogs.h"
#include "game/game_player.h"
#include "game/game_reference_lookup.h"
#include "math/validity.h"
#include "offsets/address_database.h"
#include "held_camera.h"

GameCameraOffsetRoutine originalCameraOffset = nullptr;
GameProjectileLaunchRoutine originalProjectileLaunch = nullptr;

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

void Place(std::unique_ptr<Hooks::FunctionDetour>& holder, void** original, void* replacement, const char* failure) {
  holder = std::make_unique<Hooks::FunctionDetour>(original, replacement);
  if (!holder->Attach()) FailFatally(failure);
}

// The game's player object lives for the whole process once it exists, so the first one seen is kept.
// Nothing is kept before there is one: a call made then must not leave every later call without it.
const GamePlayer* KnownPlayer() {
  static std::atomic<const GamePlayer*> known{nullptr};
  const GamePlayer* player = known.load(std::memory_order_acquire);
  if (player == nullptr && (player = GamePlayer::Get()) != nullptr) known.store(player, std::memory_order_release);
  return player;
}

// The camera modes in which the plugin, not the game, aims the player's shots.
bool IsAimedByThePlugin(GameState::CameraState state) {
  using GameState::CameraState;
  return state == CameraState::Thirdperson || state == CameraState::ThirdpersonCombat ||
         state == CameraState::Horseback || state == CameraState::Slot4;
}

// The game's tilt for the drawn weapon, radians; a crossbow wins over a bow held beside it.
float TiltUp(const GameActor& player) {
  const Config::GameConfig& ini = *Config::GetGameConfig();
  if (GameState::IsCrossbowDrawn(&player)) return ini.f3PBoltTiltUpAngle * kRadiansPerDegree;
  if (GameState::IsBowDrawn(&player)) return ini.f3PArrowTiltUpAngle * kRadiansPerDegree;
  return 0.0f;
}

// Along (pitch, yaw) as the camera's directions go (a positive pitch points down), `power` long.
glm::vec3 LaunchVelocity(float pitch, float yaw, float power) {
  const float p = -pitch;
  const float l = std::cos(p) * power;
  const float m = std::sin(p) * power;
  return {l * std::sin(yaw), l * std::cos(yaw), m};
}

// The shooter's own horizontal motion carries over to the shot when the game's second look-up of the
// shooter gives the very reference the game compares shooters with, and its launch mode is not the one
// that leaves that motion out. A game object that is missing, or a motion that is not finite, adds
// nothing.
void AddShooterMotion(const GameProjectile& projectile, const GameActor& player, glm::vec3& velocity) {
  static const auto lookup = Offsets::AddressOfId<GameLookupHeldReferenceRoutine>(kGameLookupHeldReferenceId);
  static const auto compared = Offsets::AddressOfId<const void*>(kGameComparedShooterId);
  static const auto launchMode = Offsets::AddressOfId<const GameLaunchMode*>(GameLaunchMode::kId);
  if (lookup == nullptr) return;
  GameReference* slot = nullptr;
  lookup(&projectile.shooterHandle, &slot);
  if (slot != nullptr && slot == compared && launchMode != nullptr &&
      launchMode->mode != GameLaunchMode::kShooterMotionIgnored) {
    GamePoint3 motion{0.0f, 0.0f, 0.0f};
    player.ReadMotionVector(&motion);
    const glm::vec3 moved(velocity.x + motion.x, velocity.y + motion.y, velocity.z);
    if (Math::IsValid(moved)) velocity = moved;
  }
  // Handle 0 names nothing: the slot's count goes back to the game.
  const std::uint32_t noHandle = 0;
  lookup(&noHandle, &slot);
}

// The player's shot, once its shooter is known; false when the game is to launch it instead.
bool LaunchAlongTheAim(GameProjectile* projectile, const Camera::TavruneCamera& controller, const GameActor& player,
                       const GamePlayerCamera& camera) {
  if (!IsAimedByThePlugin(controller.GetCameraState())) return false;
  if (camera.cameraStates[GamePlayerCamera::kThirdPersonSlot] == nullptr) return false;
  glm::vec2 aim = controller.GetAimRotation(&player, &camera);

  static const auto firstFactor = Offsets::AddressOfId<GamePowerFactorRoutine>(GameProjectile::kFirstPowerFactorId);
  static const auto secondFactor = Offsets::AddressOfId<GamePowerFactorRoutine>(GameProjectile::kSecondPowerFactorId);
  if (firstFactor == nullptr || secondFactor == nullptr) return false;
  // Both are asked, in this order, before anything is decided.
  const float a = firstFactor(projectile);
  const float b = secondFactor(projectile);
  if (projectile->value1CC < 0) {
    aim = {projectile->OwnPitch(), projectile->OwnYaw()};
  } else if (a != 1.0f) {  // a NaN too
    aim.x -= TiltUp(player);
  }

  const GameProjectileForm* form = projectile->BaseObject();
  if (form == nullptr) return false;
  const float power = a * (form->speed * b) * projectile->powerFactor;
  glm::vec3 velocity = LaunchVelocity(aim.x, aim.y, power);
  // A NaN from any factor or angle would send the shot nowhere: the game's own launch is sound.
  if (!Math::IsValid(velocity)) return false;
  AddShooterMotion(*projectile, player, velocity);
  projectile->velocity = {velocity.x, velocity.y, velocity.z};
  return true;
}

}  // namespace

bool InstallAimDetours() {
  originalCameraOffset = Offsets::AddressOfId<GameCameraOffsetRoutine>(GamePlayerCamera::kCameraOffsetId);
  Place(cameraOffsetDetourHolder, reinterpret_cast<void**>(&originalCameraOffset),
        reinterpret_cast<void*>(&CameraOffsetDetour),
        "Failed to place detour on target function(49,866), this error is fatal.");
  originalProjectileLaunch = Offsets::AddressOfId<GameProjectileLaunchRoutine>(GameProjectile::kLaunchId);
  Place(projectileLaunchDetourHolder, reinterpret_cast<void**>(&originalProjectileLaunch),
        reinterpret_cast<void*>(&ProjectileLaunchDetour),
        "Failed to place detour on target function(42,998), this error is fatal.");
  return true;
}

void CameraOffsetDetour(GamePlayerCamera* camera, GamePoint3* out, bool flag) {
  if (flag) return originalCameraOffset(camera, out, flag);
  // Without a player the game's camera is all there is.
  const GamePlayer* player = KnownPlayer();
  if (player != nullptr && (GameState::IsThirdPerson(&player->actor, camera) ||
                            GameState::IsHorseback(&player->actor, camera) || GameState::IsInSlot12(camera))) {
    *out = {0.0f, 0.0f, 0.0f};
    return;
  }
  originalCameraOffset(camera, out, flag);
}

void ProjectileLaunchDetour(GameProjectile* projectile) {
  const Plugin::HeldCamera controller;
  if (!controller) return originalProjectileLaunch(projectile);
  const GamePlayerCamera* camera = GamePlayerCamera::Get();
  const GamePlayer* player = GamePlayer::Get();
  // Held until the game's launch, when it runs, is done with the projectile.
  const Game::CountedReference shooter = Game::LookupReferenceByHandle(projectile->shooterHandle);
  // A shooter that was not found is nobody's: not the player's, even when there is no player either.
  const bool playersShot = player != nullptr && shooter.Get() == &player->actor.reference;
  if (!playersShot || camera == nullptr || !LaunchAlongTheAim(projectile, *controller, player->actor, *camera))
    originalProjectileLaunch(projectile);
}
