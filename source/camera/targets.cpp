// What the camera follows: the actor under control, the point on it and the camera's place from it, and
// the game's camera object.
#include "camera/tavrune_camera.h"
#include "config/user_config.h"
#include "game/game_camera.h"
#include "game/game_camera_root.h"
#include "game/game_loaded_data.h"
#include "game/game_player.h"
#include "game/game_player_camera.h"
#include "game/game_player_controls.h"
#include "game/game_reference_lookup.h"
#include "game/game_runtime_cast.h"
#include "game/game_scene_object.h"

namespace Camera {

namespace {

GameSceneObject* RootOf(const GameActor* actor) {
  const GameLoadedData* loaded = actor->reference.loadedData;
  return loaded != nullptr ? loaded->root : nullptr;
}

Game::Counted<GameActor> ThePlayer() {
  GamePlayer* player = GamePlayer::Get();
  return Game::Counted<GameActor>::Take(player != nullptr ? &player->actor : nullptr);
}

// 0 (the player) when the list is empty.
std::uint32_t ControlledHandle(const GamePlayerControls* controls) {
  if (controls->controlledHandleCount == 0 || controls->controlledHandles == nullptr) return 0;
  // The last entry is the one in control: a count of 3 reads index 2. The test above keeps a count
  // of 0 from indexing before the list.
  return controls->controlledHandles[controls->controlledHandleCount - 1];
}

}  // namespace

Game::Counted<GameActor> TavruneCamera::GetCameraTarget(const GamePlayerCamera* camera) const {
  const GamePlayerControls* controls = GamePlayerControls::Get();
  if (controls == nullptr) return ThePlayer();
  const std::uint32_t handle = ControlledHandle(controls);
  if (handle == 0) return ThePlayer();
  Game::CountedReference reference = Game::LookupReferenceByHandle(handle);
  GameActor* actor =
      Game::RuntimeCast<GameActor>(reference.Get(), GameTypeRecords::kReference, GameTypeRecords::kActor);
  // The player's mount is controlled while riding; the camera stays with the rider.
  if (actor == nullptr || GameState::IsHorseback(actor, camera)) return ThePlayer();
  // The game's count on the reference is the count on the actor: the same object.
  reference.Release();
  // Release and Adopt pass on the count that came with the lookup, so it has a single owner and is
  // dropped once.
  return Game::Counted<GameActor>::Adopt(actor);
}

glm::vec3 TavruneCamera::GetWorldTarget(const GameActor* actor, const GamePlayerCamera*) const {
  const GamePoint3& position = actor->reference.position;
  glm::vec3 target(position.x, position.y, position.z);
  GameSceneObject* root = RootOf(actor);
  if (root == nullptr || *spineBoneName.Data() == '\0') return target;
  const GameSceneObject* bone =
      currentState == GameState::CameraState::Horseback ? root->FindByName(spineBoneName) : FindFollowBone(actor);
  // Only the height comes from the bone, so its sideways sway stays out of the target: an actor at
  // (100, 200, 50) with the bone at height 110 gives (100, 200, 110).
  if (bone != nullptr) target.z = bone->world.position.z;
  return target;
}

GameSceneObject* TavruneCamera::FindFollowBone(const GameActor* actor) const {
  GameSceneObject* root = RootOf(actor);
  if (root == nullptr) return nullptr;
  // The list order is the priority: a later name counts only when the actor's 3D lacks the earlier
  // ones. With no match, GetWorldTarget keeps the actor's own height.
  for (const StringCache::Ref& name : *Config::GetFollowBones()) {
    if (GameSceneObject* bone = root->FindByName(name)) return bone;
  }
  return nullptr;
}

Game::Counted<GameCamera> TavruneCamera::FindGameCamera(const GamePlayerCamera* camera) const {
  const GameCameraRoot* root = camera->cameraRoot;
  if (root == nullptr || root->children == nullptr) return {};
  for (std::uint16_t i = 0; i < root->childCount; ++i) {
    GameSceneObject* child = root->children[i];
    // An empty child slot is passed over rather than ending the search.
    if (child == nullptr) continue;
    if (GameCamera* found =
            Game::RuntimeCast<GameCamera>(child, GameTypeRecords::kSceneObject, GameTypeRecords::kCamera)) {
      return Game::Counted<GameCamera>::Take(found);
    }
  }
  return {};
}

glm::vec3 TavruneCamera::RotateOffset(const glm::vec3& offset) {
  // The up offset is kept out of the rotation and added afterwards, so 10 up raises the result by
  // 10 at any pitch, while a pitched distance can add height of its own.
  glm::vec4 translated = rotation.ToMatrix() * glm::vec4(offset.x, offset.y, 0.0f, 1.0f);
  translated.z += offset.z;
  return glm::vec3(translated);
}

// Uses rotation, offsetCurrent and currentTarget as they stand, so all three must be set for the
// frame first. The local result is measured from the followed point.
void TavruneCamera::ComputeCameraPosition(const GamePlayerCamera* camera, glm::vec3& world, glm::vec3& local) {
  local = RotateOffset(offsetCurrent);
  world = GetWorldTarget(currentTarget, camera) + local;
}

void TavruneCamera::PlaceAtCurrentOffset(const GamePlayerCamera* camera) {
  glm::vec3 world, local;
  ComputeCameraPosition(camera, world, local);
  currentFrame.SetWorldPosition(world);
  currentFrame.SetLocalOffset(local);
  // Copied after both setters, so the two snapshots agree and no movement is left over from before
  // the jump.
  lastFrame = currentFrame;
}

}  // namespace Camera
