#pragma once
// The player and the player camera of the simulated game, with its address database loaded, the
// settings at their defaults, the frame clock at zero and the bow-aim delay cleared. The player holds
// nothing, has process data and a loaded 3D root without a face node, and no camera state is current.

#include <gtest/gtest.h>

#include <cstdint>

#include "camera/game_state.h"
#include "camera/tavrune_camera.h"
#include "config/user_config.h"
#include "frame_timer.h"
#include "game/game_actor.h"
#include "game/game_player_camera.h"
#include "offsets/address_database.h"
#include "sim/game_actor.h"
#include "sim/game_forms.h"
#include "sim/game_scene.h"
#include "sim/simulated_game.h"

namespace test {

inline constexpr const char* kFaceNodeName = "BSFaceGenNiNodeSkinned";

// Action bit 6: a weapon (or a spell) drawn.
inline constexpr unsigned kWeaponDrawnBit = 6;

class GameTest : public testing::Test {
 protected:
  GameTest() {
    game.WriteDatabase();
    EXPECT_TRUE(Offsets::GetDatabase().LoadFile(1, 5, 97, 0));
    Config::currentConfig = Config::UserConfig();
    Config::gameConfig = Config::GameConfig();
    SetClock(0.0, 0.0);
    player.SetProcess(&process);
    player.SetLoadedData(&loadedData);
    loadedData.SetRoot(&root);
    camera.SetCurrentStateObject(nullptr);
    ClearBowAimDelay();
  }
  ~GameTest() override {
    SetClock(savedTime, savedPreviousTime);
    Config::currentConfig = Config::UserConfig();
    Offsets::GetDatabase().Reset();
  }

  const GameActor* Player() { return static_cast<const GameActor*>(game.player.Address()); }
  const GamePlayerCamera* Camera() { return static_cast<const GamePlayerCamera*>(camera.Singleton()); }
  Config::UserConfig& Settings() { return Config::currentConfig; }

  static void SetClock(double now, double previous) {
    FrameTimer::currentTime = now;
    FrameTimer::previousTime = previous;
  }

  void AddFaceNode(std::uint32_t flags) {
    faceNode.SetFlags(flags);
    root.AddDescendant(kFaceNodeName, faceNode);
  }

  // The player's hands: a null form empties the slot.
  void Hold(void* first, void* second = nullptr) {
    process.SetEquipped(0, first);
    process.SetEquipped(1, second);
  }
  void Draw() { player.SetActionBits(sim::Bits({kWeaponDrawnBit})); }

  // The clock is the process's: the tests after these find it as it was.
  const double savedTime = FrameTimer::currentTime;
  const double savedPreviousTime = FrameTimer::previousTime;
  sim::SimulatedGame game;
  sim::ActorFields player = game.player.Actor();
  sim::GameCamera& camera = game.camera;
  sim::ActorProcess process;
  sim::LoadedData loadedData;
  sim::SceneObject root;
  sim::SceneObject faceNode;

 private:
  // The delay is process-wide: a press released (bit 31 clear) with compatAGO on clears it.
  void ClearBowAimDelay() {
    Settings().compatAGO = true;
    GameState::IsBowAiming(Player());
    Settings().compatAGO = false;
  }
};

// The same with a camera controller reading the live settings.
class CameraTest : public GameTest {
 protected:
  Camera::TavruneCamera controller;
};

}  // namespace test
