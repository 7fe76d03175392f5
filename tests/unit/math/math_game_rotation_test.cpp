/*
 * Checks the conversion from pitch and yaw to the game's 3x3 matrix, and the way back from a
 * matrix to Euler angles. The first part compares whole matrices with written-out rows; the second
 * feeds hand-made matrices to reach the clamp and both sources of the yaw, then joins the two
 * conversions in a round trip.
 */
#include "math/game_rotation.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "unit/glm_expect.h"

namespace {

struct GameMatrixCase {
  float pitch;
  float yaw;
  glm::vec3 rows[3];
};

class MathToGameMatrix3 : public testing::TestWithParam<GameMatrixCase> {};

TEST_P(MathToGameMatrix3, GivesTheGamesRows) {
  const GameMatrix3 game = Math::ToGameMatrix3(GetParam().pitch, GetParam().yaw);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const glm::vec3 actual(game.entry[row][0], game.entry[row][1], game.entry[row][2]);
    EXPECT_PRED_FORMAT3(VectorNear, actual, GetParam().rows[row], 1e-6f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Angles, MathToGameMatrix3,
    testing::Values(GameMatrixCase{0.0f, 0.0f, {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}}},
                    GameMatrixCase{0.0f, glm::half_pi<float>(), {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}},
                    // A pitch as well fixes the order of the three turns.
                    GameMatrixCase{0.3f,
                                   0.5f,
                                   {{-0.458013f, -0.141680f, 0.877583f},
                                    {-0.838387f, -0.259343f, -0.479426f},
                                    {0.295520f, -0.955336f, 0.0f}}}));

// Everything but the entry that the pitch is read from stays zero.
GameMatrix3 WithPitchEntry(float entry21) {
  GameMatrix3 m{};
  m.entry[2][1] = entry21;
  return m;
}

TEST(MathMatrixToEuler, ClampsTheSineOfThePitchInsteadOfGivingNaN) {
  // This literal becomes the first float beyond -1, the kind of overshoot rounding leaves in a
  // matrix; an unclamped arcsine would return NaN for it. The sign flips on the way: -1 gives plus
  // a quarter turn.
  EXPECT_EQ(Math::MatrixToEuler(WithPitchEntry(-1.0000001f)).x, glm::half_pi<float>());
  EXPECT_EQ(Math::MatrixToEuler(WithPitchEntry(1.0000001f)).x, -glm::half_pi<float>());
  EXPECT_EQ(Math::MatrixToEuler(WithPitchEntry(-1.5f)).x, glm::half_pi<float>());
}

TEST(MathMatrixToEuler, TakesTheYawFromTheFirstColumnAwayFromTheAxes) {
  GameMatrix3 identity{};
  // The 1 in the last corner is what selects the first column here.
  for (int i = 0; i < 3; ++i) identity.entry[i][i] = 1.0f;
  EXPECT_PRED_FORMAT3(VectorNear, Math::MatrixToEuler(identity), glm::vec3(0.0f, glm::half_pi<float>(), 0.0f),
                      1e-6f);
}

// The game matrix of the camera's angles always has a zero in its last corner, so the yaw comes from
// the last column; it is the yaw the matrix was built from.
TEST(MathMatrixToEuler, ReadsBackTheYawOfTheCamerasGameMatrix) {
  for (const float pitch : {0.0f, 0.3f, -0.8f}) {
    // The last column holds cos(yaw) and -sin(yaw), as 0.877583 and -0.479426 for 0.5 above. A yaw
    // of -2.5 lies beyond a quarter turn, so both signs are needed to recover it.
    for (const float yaw : {0.0f, 0.5f, 1.5f, -1.0f, -2.5f}) {
      const glm::vec3 euler = Math::MatrixToEuler(Math::ToGameMatrix3(pitch, yaw));
      // The x angle is not compared: for a pitch of 0.3 the entry it is read from holds -0.955336,
      // which is minus the cosine of the pitch.
      EXPECT_NEAR(euler.y, yaw, 1e-5f) << "pitch " << pitch;
      EXPECT_EQ(euler.z, 0.0f);
    }
  }
}

}  // namespace
