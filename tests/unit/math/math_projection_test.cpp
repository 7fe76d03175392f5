/*
 * Checks the perspective and look-at matrices by pushing points through them and comparing where
 * they land. View space here has x to the right, y up and z along the line of sight, and depth
 * runs from 0 at the near plane to 1 at the far one. The perspective tests build a frustum record
 * from raw bytes and divide by w themselves, while the look-at tests read the matrix's rows or
 * transform offsets from the eye.
 */
#include "math/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_access.hpp>

#include "math/geometry.h"
#include "unit/glm_expect.h"

namespace {

constexpr float kTolerance = 1e-5f;

// The game's frustum record as bytes: near at 16, far at 20.
GameFrustum Frustum(float nearPlane, float farPlane) {
  // The last copy reads sizeof frustum bytes from this buffer, so it must be at least as large as
  // the record; bytes not written stay zero.
  unsigned char bytes[28] = {};
  std::memcpy(bytes + 16, &nearPlane, sizeof nearPlane);
  std::memcpy(bytes + 20, &farPlane, sizeof farPlane);
  GameFrustum frustum;
  std::memcpy(&frustum, bytes, sizeof frustum);
  return frustum;
}

// Does the divide by w that the matrix leaves to its user. w is the view depth, so a point at
// depth 0 has no projection.
glm::vec3 Project(const glm::mat4& projection, const glm::vec3& viewPoint) {
  const glm::vec4 clip = projection * glm::vec4(viewPoint, 1.0f);
  return glm::vec3(clip) / clip.w;
}

TEST(MathPerspective, MapsTheNearPlaneToDepthZeroAndTheFarPlaneToOne) {
  const glm::mat4 projection = Math::Perspective(1.2f, 16.0f / 9.0f, Frustum(15.0f, 1000.0f));
  EXPECT_NEAR(Project(projection, {0, 0, 15}).z, 0.0f, 1e-6f);
  EXPECT_NEAR(Project(projection, {0, 0, 1000}).z, 1.0f, 1e-6f);
  const float midDepth = Project(projection, {0, 0, 100}).z;
  EXPECT_GT(midDepth, 0.0f);
  EXPECT_LT(midDepth, 1.0f);
  EXPECT_EQ((projection * glm::vec4(3, 4, 250, 1)).w, 250.0f) << "w is the view depth";
}

TEST(MathPerspective, TheFieldOfViewIsHorizontal) {
  const float fov = 1.2f;
  const float aspect = 16.0f / 9.0f;
  const glm::mat4 projection = Math::Perspective(fov, aspect, Frustum(15.0f, 1000.0f));
  const float depth = 500.0f;
  // At depth 500 the half width is 500 · tan(0.6), about 342, and the half height is that over
  // 16/9, about 192. A vertical field of view would fail both checks.
  const float halfWidth = depth * std::tan(fov * 0.5f);
  EXPECT_NEAR(Project(projection, {halfWidth, 0, depth}).x, 1.0f, kTolerance);
  EXPECT_NEAR(Project(projection, {0, halfWidth / aspect, depth}).y, 1.0f, kTolerance);
}

TEST(MathLookAt, LookingAlongYWithZUpKeepsXAndTurnsZIntoUpAndYIntoDepth) {
  // Row i dotted with a world point gives view coordinate i, so row 1 being (0, 0, 1, 0) means
  // that view y is world z.
  const glm::mat4 view = Math::LookAt({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
  EXPECT_PRED_FORMAT3(VectorNear, glm::row(view, 0), glm::vec4(1, 0, 0, 0), 1e-6f);
  EXPECT_PRED_FORMAT3(VectorNear, glm::row(view, 1), glm::vec4(0, 0, 1, 0), 1e-6f);
  EXPECT_PRED_FORMAT3(VectorNear, glm::row(view, 2), glm::vec4(0, 1, 0, 0), 1e-6f);
  EXPECT_PRED_FORMAT3(VectorNear, glm::row(view, 3), glm::vec4(0, 0, 0, 1), 1e-6f);
}

struct ViewCase {
  glm::vec3 offset;  // from the eye, in the world
  glm::vec3 view;
};

class MathLookAtAway : public testing::TestWithParam<ViewCase> {};

// From (10, 20, 30) looking along +x (yaw a quarter turn): the world's -y is on the right.
TEST_P(MathLookAtAway, PutsTheRightOnXTheUpOnYAndTheLineOfSightOnZ) {
  const glm::vec3 eye(10.0f, 20.0f, 30.0f);
  const glm::mat4 view = Math::LookAt(eye, eye + Math::RotatePoint({0, 1, 0}, 0.0f, 1.5707964f), {0, 0, 1});
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(view * glm::vec4(eye + GetParam().offset, 1.0f)), GetParam().view,
                      1e-4f);
}

// The last case mixes all axes: 7 ahead on +x becomes depth 7, 3 on +y is to the left and becomes
// -3, and -1 on z stays -1 as up.
INSTANTIATE_TEST_SUITE_P(Points, MathLookAtAway,
                         testing::Values(ViewCase{{0, 0, 0}, {0, 0, 0}}, ViewCase{{0, -5, 0}, {5, 0, 0}},
                                         ViewCase{{0, 0, 2}, {0, 2, 0}}, ViewCase{{7, 0, 0}, {0, 0, 7}},
                                         ViewCase{{7, 3, -1}, {-3, -1, 7}}));

}  // namespace
