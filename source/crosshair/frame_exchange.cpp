/*
 * Passes finished frames from the updating side to the drawing side under one short lock, swapping
 * storage where it can and merging when an earlier frame still waits.
 */
#include "crosshair/frame_exchange.h"

#include <utility>

namespace Crosshair {

void CrosshairFrame::Clear() {
  arcLines.clear();
  drawWorldCrosshair = false;
  hitCharacter = false;
}

// An empty frame would change nothing that waits: it is not handed over at all.
void FrameExchange::Publish(CrosshairFrame& frame) {
  if (frame.arcLines.empty() && !frame.drawWorldCrosshair) return;
  {
    const std::lock_guard guard(lock);
    if (!published) {
      std::swap(waiting, frame);
      published = true;
    } else {
      // With 500 lines waiting and 20 arriving, 520 exceeds 512, so the 500 go and the 20 stay.
      if (waiting.arcLines.size() + frame.arcLines.size() > kMaxWaitingLines) waiting.arcLines.clear();
      waiting.arcLines.insert(waiting.arcLines.end(), frame.arcLines.begin(), frame.arcLines.end());
      // A later update with arc lines alone must not erase a crosshair placement still waiting.
      if (frame.drawWorldCrosshair) {
        waiting.drawWorldCrosshair = true;
        waiting.hitCharacter = frame.hitCharacter;
        waiting.position = frame.position;
        waiting.rotation = frame.rotation;
      }
    }
  }
  frame.Clear();
}

void FrameExchange::RequestKind(Config::CrosshairType type) {
  const std::lock_guard guard(lock);
  requestedKind = type;
}

bool FrameExchange::Take(CrosshairFrame& frame, std::optional<Config::CrosshairType>& kind) {
  const std::lock_guard guard(lock);
  // Set before the early return, so a kind change arrives even without a new frame.
  kind = requestedKind;
  if (!published) return false;
  std::swap(waiting, frame);
  published = false;
  return true;
}

}  // namespace Crosshair
