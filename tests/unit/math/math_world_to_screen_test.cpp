/*
 * Checks that a world point reaches the simulated game's projection routine with the game's own
 * matrix, the rectangle from -1 to 1 and the expected tolerance, and that the routine's answer
 * comes back unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "math/world_to_screen.h"
#include "offsets/address_database.h"
#include "sim/simulated_game.h"

namespace {

class MathWorldToScreen : public testing::Test {
 protected:
  // The database file must be written before it can be loaded. The matrix is static and outlives
  // the fixture, so it is saved here and put back by the destructor.
  MathWorldToScreen() {
    game.WriteDatabase();
    EXPECT_TRUE(Offsets::GetDatabase().LoadFile(1, 5, 97, 0));
    std::copy(&Matrix()[0][0], &Matrix()[0][0] + 16, &savedMatrix[0][0]);
  }
  ~MathWorldToScreen() override {
    std::copy(&savedMatrix[0][0], &savedMatrix[0][0] + 16, &Matrix()[0][0]);
    Offsets::GetDatabase().Reset();
  }
  static float (&Matrix())[4][4] { return sim::GameWorldToScreen::Matrix(); }

  sim::SimulatedGame game;
  float savedMatrix[4][4];
};

TEST_F(MathWorldToScreen, ProjectsThroughTheGamesRoutineAndMatrixIntoTheUnitRectangle) {
  float(&matrix)[4][4] = Matrix();
  // Each row is dotted with (4, 5, 6, 1): 2 · 5 + 1 = 11, -4, 0.5 · 6 - 3 = 0, and w = 1.
  const float turned[4][4] = {{0, 2, 0, 1}, {-1, 0, 0, 0}, {0, 0, 0.5f, -3}, {0, 0, 0, 1}};
  std::copy(&turned[0][0], &turned[0][0] + 16, &matrix[0][0]);

  EXPECT_EQ(Math::WorldToScreen(glm::vec3(4, 5, 6)), glm::vec3(11, -4, 0));

  const sim::GameWorldToScreen::Call& call = sim::GameWorldToScreen::LastCall();
  EXPECT_EQ(call.matrix, &matrix[0][0]) << "the game's own matrix";
  EXPECT_EQ(call.left, -1.0f);
  EXPECT_EQ(call.right, 1.0f);
  EXPECT_EQ(call.top, 1.0f);
  EXPECT_EQ(call.bottom, -1.0f);
  EXPECT_EQ(call.point[0], 4.0f);
  EXPECT_EQ(call.point[1], 5.0f);
  EXPECT_EQ(call.point[2], 6.0f);
  EXPECT_EQ(call.tolerance, 1e-5f);
}

}  // namespace
