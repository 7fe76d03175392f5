/*
 * Checks two pieces of vector geometry: splitting a vector into components along the axes of a
 * rotated frame, and turning a point by two angles. Simple cases with exact or hand-derived
 * results fix the signs and directions first. General angles are then compared with matrices,
 * built from glm's rotations in one case and by the camera's Rotation in the other, so the
 * conventions of all of them must agree.
 */
#include "math/geometry.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_access.hpp>

#include "math/rotation.h"
#include "unit/glm_expect.h"

namespace {

constexpr float kTolerance = 1e-5f;

struct Decomposition {
  glm::vec3 forward, right, up, coef;
};

// Turns the four output parameters into one returned value, so that a test can name each result.
Decomposition Decompose(const glm::vec3& vec, const glm::vec3& euler) {
  Decomposition d;
  Math::DecomposeVector(vec, euler, d.forward, d.right, d.up, d.coef);
  return d;
}

TEST(MathDecomposeVector, AtZeroRotationTheAxesAreTheWorldAxesAndTheComponentsTheVector) {
  const Decomposition d = Decompose({3.0f, -4.0f, 5.0f}, glm::vec3(0.0f));
  EXPECT_EQ(d.forward, glm::vec3(1, 0, 0));
  EXPECT_EQ(d.right, glm::vec3(0, 1, 0));
  EXPECT_EQ(d.up, glm::vec3(0, 0, 1));
  EXPECT_EQ(d.coef, glm::vec3(3, -4, 5));
}

// The components follow from the turned axes: forward is (0, -1, 0), so (2, 7, 1) has -7 along it,
// and right is (1, 0, 0), which gives 2.
TEST(MathDecomposeVector, AQuarterTurnAboutZTurnsTheAxesClockwise) {
  const Decomposition d = Decompose({2.0f, 7.0f, 1.0f}, {0.0f, 0.0f, glm::half_pi<float>()});
  EXPECT_PRED_FORMAT3(VectorNear, d.forward, glm::vec3(0, -1, 0), kTolerance);
  EXPECT_PRED_FORMAT3(VectorNear, d.right, glm::vec3(1, 0, 0), kTolerance);
  EXPECT_PRED_FORMAT3(VectorNear, d.up, glm::vec3(0, 0, 1), kTolerance);
  EXPECT_PRED_FORMAT3(VectorNear, d.coef, glm::vec3(-7, 2, 1), kTolerance);
}

class MathDecomposeVectorTurned : public testing::TestWithParam<glm::vec3> {};

TEST_P(MathDecomposeVectorTurned, TheAxesAreTheRowsOfRxRyRzAndRebuildTheVector) {
  const glm::vec3 euler = GetParam();
  const glm::vec3 vec(12.5f, -30.0f, 7.25f);
  const Decomposition d = Decompose(vec, euler);

  // glm::rotate multiplies the new turn on the right, so this nesting builds Rx * Ry * Rz. The
  // axes are its rows, and since glm stores columns, glm::row has to pick them out.
  const glm::mat4 turn = glm::rotate(glm::rotate(glm::rotate(glm::mat4(1.0f), euler.x, glm::vec3(1, 0, 0)),
                                                 euler.y, glm::vec3(0, 1, 0)),
                                     euler.z, glm::vec3(0, 0, 1));
  EXPECT_PRED_FORMAT3(VectorNear, d.forward, glm::vec3(glm::row(turn, 0)), kTolerance);
  EXPECT_PRED_FORMAT3(VectorNear, d.right, glm::vec3(glm::row(turn, 1)), kTolerance);
  EXPECT_PRED_FORMAT3(VectorNear, d.up, glm::vec3(glm::row(turn, 2)), kTolerance);
  EXPECT_PRED_FORMAT3(VectorNear, d.coef,
                      glm::vec3(glm::dot(vec, d.forward), glm::dot(vec, d.right), glm::dot(vec, d.up)), kTolerance);
  // Adding the components back along their axes restores the vector only if the axes are
  // orthonormal. The tolerance is wider because rounding grows with values as large as 30.
  EXPECT_PRED_FORMAT3(VectorNear, d.coef.x * d.forward + d.coef.y * d.right + d.coef.z * d.up, vec, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rotations, MathDecomposeVectorTurned,
                         testing::Values(glm::vec3(0.3f, -0.2f, 1.1f), glm::vec3(-1.0f, 0.5f, -2.5f),
                                         glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(1.2f, 0.0f, 0.0f)));

struct RotatePointCase {
  glm::vec3 point;
  float a;
  float b;
  glm::vec3 expected;
};

class MathRotatePoint : public testing::TestWithParam<RotatePointCase> {};

TEST_P(MathRotatePoint, TurnsByMinusAAboutXThenByMinusBAboutZ) {
  EXPECT_PRED_FORMAT3(VectorNear, Math::RotatePoint(GetParam().point, GetParam().a, GetParam().b),
                      GetParam().expected, 1e-6f);
}

constexpr float kQuarter = glm::half_pi<float>();

// The case with two quarter turns fixes the order: the turn about X takes (0, 1, 0) to (0, 0, -1),
// which lies on the Z axis and is left alone by the second turn. In the reverse order the result
// would be (1, 0, 0). The case with 0.3 and 0.5 gives sin 0.5 * cos 0.3 = 0.458013 for x.
INSTANTIATE_TEST_SUITE_P(
    Points, MathRotatePoint,
    testing::Values(RotatePointCase{{0, 1, 0}, 0.0f, kQuarter, {1, 0, 0}},             // yaw towards +x
                    RotatePointCase{{0, 1, 0}, kQuarter, 0.0f, {0, 0, -1}},            // pitch down
                    RotatePointCase{{0, 1, 0}, kQuarter, kQuarter, {0, 0, -1}},
                    RotatePointCase{{0, 1, 0}, 0.3f, 0.5f, {0.458013f, 0.838387f, -0.295520f}},
                    RotatePointCase{{1, 0, 0}, 0.0f, kQuarter, {0, -1, 0}},            // right turns with yaw
                    RotatePointCase{{0, 0, 1}, kQuarter, 0.0f, {0, 1, 0}},             // up tips forward
                    RotatePointCase{{0, 2, 0}, 0.0f, 0.0f, {0, 2, 0}}));

// Ties the point function to the matrix the camera uses: both get the same two angles in the same
// order, so a change of sign or order in just one of them fails here.
TEST(MathRotatePoint, AgreesWithTheCamerasRotationMatrix) {
  const glm::vec3 point(3.0f, -1.5f, 2.0f);
  Math::Rotation rotation;
  rotation.SetEuler(-0.7f, 2.2f);
  EXPECT_PRED_FORMAT3(VectorNear, Math::RotatePoint(point, -0.7f, 2.2f),
                      glm::vec3(rotation.ToMatrix() * glm::vec4(point, 1.0f)), kTolerance);
}

}  // namespace
