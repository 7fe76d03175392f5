#pragma once
// What every world crosshair kind shares: its placement in the world (position in game units,
// rotation, scale), the model matrix built from it in render units, and the per-object constant buffer
// through which a kind's mesh receives that matrix. The kinds (crosshair/kinds.h) make and draw the
// mesh; this part needs no device and builds everywhere.

#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Render {
class CBuffer;
struct _D3DContext;
}  // namespace Render

namespace Crosshair {

class Base {
 public:
  Base() = default;
  Base(const Base&) = delete;
  Base& operator=(const Base&) = delete;
  virtual ~Base();

  // Builds the kind's GPU objects from its embedded model; every failure ends the game.
  virtual void Create3D(::Render::_D3DContext& context, std::shared_ptr<::Render::CBuffer>& perObjectBuffer) = 0;
  // Draws with the current placement; only after Create3D. The time and the frame's duration are
  // handed along for kinds that animate; neither kind does.
  virtual void Render(::Render::_D3DContext& context, float currentTime, float frameDelta, bool depthTest) = 0;
  // Each stores its vector and marks the model matrix for rebuilding, the same vector included.
  virtual void SetPosition(const glm::vec3& position);
  // x about the X axis, y about the Z axis, z about the Y axis, radians.
  virtual void SetRotation(const glm::vec3& rotation);
  virtual void SetScale(const glm::vec3& scale);
  // T · Rz(rotation.y) · Rx(rotation.x) · Ry(rotation.z) · S, T in render units: a vertex is scaled,
  // turned about Y, X and Z in that order, then moved. Only when a Set call marked it.
  virtual void UpdateTransform();

  glm::vec3 GetPosition() const { return position; }
  glm::vec3 GetRotation() const { return rotation; }
  glm::vec3 GetScale() const { return scale; }
  glm::mat4 GetTransform() const { return transform; }

 protected:
  std::shared_ptr<::Render::CBuffer> perObjectBuffer;
  glm::mat4 transform{1.0f};
  // Each on 16 bytes.
  alignas(16) glm::vec3 position{0.0f};
  alignas(16) glm::vec3 rotation{0.0f};
  alignas(16) glm::vec3 scale{1.0f};
  bool dirty = true;
};

}  // namespace Crosshair
