#pragma once
// The game's function that yields the player camera's offset vector: (camera, out three floats, flag).
// It is machine code with the prologue of the game's compiled code, so a detour has to move its first
// instructions as it would in the game; it records each call and answers with a vector of its own.

#include <cstdint>
#include <mutex>
#include <vector>

#include "sim/code_entry.h"
#include "sim/game_scene.h"

namespace sim {

inline constexpr std::uint64_t kCameraOffsetId = 49866;

class GameCameraOffset {
 public:
  GameCameraOffset();
  ~GameCameraOffset();
  GameCameraOffset(const GameCameraOffset&) = delete;
  GameCameraOffset& operator=(const GameCameraOffset&) = delete;

  static void* Function();
  // The game asking for the vector, through the function's entry; the vector starts out as NaNs, so a
  // float left unwritten shows.
  static Point Ask(void* camera, bool flag);

  // What the game's own code answers.
  Point answer{7.5f, -3.25f, 12.0f};
  struct Call {
    const void* camera;
    bool flag;
  };
  // The calls that reached the game's own code.
  std::vector<Call> Calls() const;

  CodeEntry entry{Function()};

 private:
  friend struct GameCameraOffsetRecorder;
  mutable std::mutex lock;
  std::vector<Call> calls;
};

}  // namespace sim
