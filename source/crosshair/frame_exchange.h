#pragma once
// The hand-off between the crosshair manager's two sides. The camera's update (one game thread) finds
// what the player aims at; the swap chain's Present (possibly another) draws it. What passes between
// them is one update's worth, `CrosshairFrame`, and the world crosshair kind last asked for.
//
// How it works: three frames take turns, each owned by one party at a time. The update side fills its
// own frame and publishes it whole; the Present side takes the latest published frame whole, in
// exchange for the one it drew, and draws from it alone. A lock guards only the exchange itself (a
// swap of two frames, or an append of one update's lines), never an update or a draw, so neither side
// waits on the other's work and a draw never sees half of an update.
//
// An update published while the one before it still waits (two updates between two Presents) is
// merged into it, so the wait keeps what the drawing side expects of every update it missed: the arc
// lines of both, in order, and the world crosshair placed by the later update that placed it (the
// placement flags are only ever set by an update and cleared by a draw). The lines waiting are bounded
// by kMaxWaitingLines: beyond it the older updates' lines are dropped for the newest.
//
// The world crosshair object itself never crosses: the Present side makes it for the kind asked for,
// replaces it when the kind changes and frees it, all where it draws it, so no object is freed while
// it is being drawn. The update side only asks for a kind.
//
// Once each frame's line storage has grown to what the arcs need, nothing here allocates.

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "config/user_config.h"
#include "render/line.h"

namespace Crosshair {

struct CrosshairFrame {
  std::vector<Render::Line> arcLines;
  // The world crosshair is to be drawn at `position`, turned by `rotation` (crosshair/base.h).
  bool drawWorldCrosshair = false;
  bool hitCharacter = false;  // the aimed point is on an actor
  glm::vec3 position{0.0f};   // game units
  glm::vec3 rotation{0.0f};

  // Empty again; the line storage stays.
  void Clear();
};

class FrameExchange {
 public:
  // Two whole arcs of the longest kind, and two more.
  static constexpr std::size_t kMaxWaitingLines = 4 * 128;

  // Update side: hands `frame` over and leaves it empty, ready for the next update.
  void Publish(CrosshairFrame& frame);
  // Update side: the world crosshair kind the Present side is to draw from now on.
  void RequestKind(Config::CrosshairType type);

  // Present side: puts the latest published frame into `frame`, which must be empty, and takes
  // `frame`'s storage in exchange; false, `frame` left empty, when nothing was published since the
  // last take. `kind` receives the kind last asked for (nothing before the first request).
  bool Take(CrosshairFrame& frame, std::optional<Config::CrosshairType>& kind);

 private:
  std::mutex lock;
  CrosshairFrame waiting;
  bool published = false;  // `waiting` holds frames not taken yet
  std::optional<Config::CrosshairType> requestedKind;
};

}  // namespace Crosshair
