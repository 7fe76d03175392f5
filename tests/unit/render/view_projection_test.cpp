// The view and projection of the frame's constant buffer, in render units, from the game camera.
#include "render/view_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_access.hpp>

#include "log.h"
#include "offsets/address_database.h"
#include "render/d3d_context.h"
#include "sim/simulated_game.h"
#include "unit/glm_expect.h"

namespace {

// An absolute tolerance for numbers around 1. The test with a distant camera uses 1e-4, because
// its larger coordinates lose more to rounding.
constexpr float kTolerance = 1e-5f;

// The 1 in w makes the matrix's translation count. The result's w can be dropped, since the last
// row of a view matrix is 0, 0, 0, 1.
glm::vec3 ViewPoint(const glm::mat4& view, const glm::vec3& point) { return glm::vec3(view * glm::vec4(point, 1.0f)); }

TEST(RenderSpace, IsGameUnitsTimesTheRenderScale) {
  // Compared exactly, as both sides are the same float products: 70 becomes 1.000125 and -140
  // becomes -2.00025.
  EXPECT_EQ(Render::ToRenderSpace({70.0f, -140.0f, 0.0f}), glm::vec3(70.0f * 0.0142875f, -140.0f * 0.0142875f, 0.0f));
}

// World x stays view x, world z becomes view y, world y the depth.
TEST(ViewMatrix, PlacesACameraAtTheOriginLookingAlongY) {
  // glm stores matrices by column, so the test reads them with glm::row: row i tells how the world
  // axes make up view axis i.
  const glm::mat4 view = Render::GetViewMatrix({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f});
  EXPECT_PRED_FORMAT3(VectorNear, glm::row(view, 0), glm::vec4(1, 0, 0, 0), kTolerance);
  EXPECT_PRED_FORMAT3(VectorNear, glm::row(view, 1), glm::vec4(0, 0, 1, 0), kTolerance);
  EXPECT_PRED_FORMAT3(VectorNear, glm::row(view, 2), glm::vec4(0, 1, 0, 0), kTolerance);
  EXPECT_PRED_FORMAT3(VectorNear, glm::row(view, 3), glm::vec4(0, 0, 0, 1), kTolerance);
}

// The camera's game position is scaled like every point drawn: a point 70 game units ahead of a
// camera at yaw π/2 lies 1 render unit deep.
TEST(ViewMatrix, WorksInRenderUnitsAlongTheCamerasDirection) {
  // Far from the origin, so a camera position left in game units would miss by far: x is 1000 in
  // game units and 14.2875 in render units.
  const glm::vec3 camera{1000.0f, -2000.0f, 500.0f};
  const glm::mat4 view = Render::GetViewMatrix(camera, {0.0f, std::numbers::pi_v<float> / 2.0f});
  EXPECT_PRED_FORMAT3(VectorNear, ViewPoint(view, Render::ToRenderSpace(camera)), glm::vec3(0.0f), 1e-4f);
  // A yaw of π/2 turns the camera from +y to +x, so 70 units along x are straight ahead and show
  // up as depth alone.
  const glm::vec3 ahead = Render::ToRenderSpace(camera + glm::vec3(70.0f, 0.0f, 0.0f));
  EXPECT_PRED_FORMAT3(VectorNear, ViewPoint(view, ahead), glm::vec3(0.0f, 0.0f, 70.0f * 0.0142875f), 1e-4f);
}

// Straight up or down would put the line of sight on the up vector.
TEST(ViewMatrix, HoldsThePitchJustShortOfStraightUpOrDown) {
  // The last pitch, 3.0, is well past the vertical and must stop at the limit rather than tip
  // over.
  for (const float pitch : {std::numbers::pi_v<float> / 2.0f, -std::numbers::pi_v<float> / 2.0f, 3.0f}) {
    const glm::mat4 view = Render::GetViewMatrix({0.0f, 0.0f, 0.0f}, {pitch, 0.4f});
    // The limit is 0.0157 short of π/2, about 0.9 degrees. copysign gives it the sign of the
    // pitch, so looking down stops at -1.5550884.
    const glm::mat4 limit = Render::GetViewMatrix({0.0f, 0.0f, 0.0f}, {std::copysign(1.5550884f, pitch), 0.4f});
    EXPECT_PRED_FORMAT3(MatrixNear, view, limit, kTolerance) << "pitch " << pitch;
    // A line of sight parallel to the up vector would make a cross product of zero length, and
    // normalising that gives values that are not finite.
    for (int column = 0; column < 4; ++column)
      for (int row = 0; row < 4; ++row) EXPECT_TRUE(std::isfinite(view[column][row]));
  }
}

// The game's field-of-view float, read through the address database of the simulated game, with the
// plugin's log open.
class FieldOfView : public testing::Test {
 protected:
  FieldOfView() {
    IDebugLog::OpenInFolder(IDebugLog::kFolder_Personal, "\\My Games\\Skyrim Special Edition\\SKSE\\Tavrune.log");
    IDebugLog::SetLogLevel(IDebugLog::kLevel_DebugMessage);
    IDebugLog::SetPrintLevel(IDebugLog::kLevel_FatalError);
    game.WriteDatabase();
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions return from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(Offsets::GetDatabase().LoadFile(1, 5, 97, 0));
  }
  // The field of view and the render context's window size outlive the fixture, so both are put
  // back for the tests that follow.
  ~FieldOfView() override {
    *sim::GameRenderer::FieldOfView() = sim::kNinetyDegreeFov;
    Render::GetContext().windowSize = savedWindowSize;
    Offsets::GetDatabase().Reset();
    IDebugLog::Close();
  }

  sim::SimulatedGame game;
  // Read while the fixture is constructed, before a test body can change the size.
  const glm::vec2 savedWindowSize = Render::GetContext().windowSize;
};

// 90 degrees at the game's 1.3032254, measured in the game's slightly short degree.
TEST_F(FieldOfView, FollowsTheGamesValue) {
  struct Case {
    float value;
    double degrees;
  };
  // The value goes with the tangent of half the angle: 1.3032254 times tan 45° = 1 gives 90
  // degrees, and times tan 30° = 0.57735027 gives 60. Zero and a negative value follow the same
  // rule.
  for (const Case& c : {Case{1.3032254f, 90.0}, Case{0.0f, 0.0}, Case{1.3032254f * 0.57735027f, 60.0},
                        Case{-1.3032254f, -90.0}}) {
    *sim::GameRenderer::FieldOfView() = c.value;
    EXPECT_NEAR(Render::GetFOV(), c.degrees * 1.0000007548 * std::numbers::pi / 180.0, 2e-6) << c.value;
  }
}

TEST_F(FieldOfView, TheProjectionTakesTheWindowsAspectAndTheFrustumInRenderUnits) {
  Render::GetContext().windowSize = {1600.0f, 900.0f};
  // The sides of the frustum stay zero: the scales checked below must come from the field of view
  // and the window, with near and far alone taken from here.
  GameFrustum frustum{};
  frustum.nearPlane = 15.0f;
  frustum.farPlane = 10000.0f;
  const glm::mat4 projection = Render::GetProjectionMatrix(frustum);
  // The field of view is horizontal: x gets the plain scale and y is stretched by the aspect. At
  // 90 degrees and 1600 x 900 that is 1 and about 1.78.
  const float scale = 1.0f / std::tan(Render::GetFOV() / 2.0f);
  EXPECT_NEAR(projection[0][0], scale, kTolerance);
  EXPECT_NEAR(projection[1][1], scale * 1600.0f / 900.0f, kTolerance);
  // Depth as the depth buffer gets it, after the division by w. The near plane must land on 0 and
  // the far plane on 1.
  const auto depth = [&](float viewDepth) {
    const glm::vec4 clip = projection * glm::vec4(0.0f, 0.0f, viewDepth, 1.0f);
    return clip.z / clip.w;
  };
  // The planes are scaled like the points: 15 game units are about 0.214 render units, and 10000
  // are 142.875.
  EXPECT_NEAR(depth(15.0f * 0.0142875f), 0.0f, kTolerance);
  EXPECT_NEAR(depth(10000.0f * 0.0142875f), 1.0f, kTolerance);
}

// A camera at the game's origin looking along +y, before a frustum from 15 to 10000 game units.
const glm::vec3 kPosition{0.0f, 0.0f, 0.0f};
// Pitch first, then yaw.
const glm::vec2 kRotation{0.0f, 0.0f};
constexpr GameFrustum kFrustum{-1.0f, 1.0f, 1.0f, -1.0f, 15.0f, 10000.0f, 0};

TEST_F(FieldOfView, TheFramesMatrixIsTheProjectionTimesTheView) {
  Render::GetContext().windowSize = {160.0f, 120.0f};
  const std::optional<glm::mat4> projView = Render::GetProjViewMatrix(kPosition, kRotation, kFrustum);
  ASSERT_TRUE(projView);
  // The order matters, as glm multiplies column vectors: the view is applied to a point first,
  // then the projection.
  EXPECT_EQ(*projView, Render::GetProjectionMatrix(kFrustum) * Render::GetViewMatrix(kPosition, kRotation));
  EXPECT_EQ(game.Log(), "");
}

// One cause of a projection that cannot be used, set through the window, the field of view or the
// frustum, with the log line expected for it.
struct NonFiniteCase {
  const char* name;
  glm::vec2 windowSize;
  float fieldOfView;  // the game's value
  GameFrustum frustum;
  // The log's line, or empty for none.
  const char* line;
};
void PrintTo(const NonFiniteCase& c, std::ostream* out) { *out << c.name; }

class NonFiniteProjection : public FieldOfView, public testing::WithParamInterface<NonFiniteCase> {
 protected:
  // One frame with the case's values. It sets window and field of view each time, because Sound
  // overwrites them.
  std::optional<glm::mat4> Broken() {
    Render::GetContext().windowSize = GetParam().windowSize;
    *sim::GameRenderer::FieldOfView() = GetParam().fieldOfView;
    return Render::GetProjViewMatrix(kPosition, kRotation, GetParam().frustum);
  }
  // One frame that must give a matrix, used to end a run of broken ones.
  std::optional<glm::mat4> Sound() {
    Render::GetContext().windowSize = {160.0f, 120.0f};
    *sim::GameRenderer::FieldOfView() = sim::kNinetyDegreeFov;
    return Render::GetProjViewMatrix(kPosition, kRotation, kFrustum);
  }
};

// No matrix while the cause lasts, and one line for each run of such frames.
TEST_P(NonFiniteProjection, GivesNoMatrixAndSaysSoOnceForEachRunOfFrames) {
  // A sound frame first, so the broken ones below count as a new run whatever came before.
  ASSERT_TRUE(Sound());
  // The log ends each line with a newline. An empty text stands for a case that stays silent, and
  // then the expected log is empty too.
  const std::string line = *GetParam().line != '\0' ? std::string(GetParam().line) + "\n" : "";
  // Three broken frames in a row are one run and give one line.
  for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(Broken()) << "frame " << frame;
  EXPECT_EQ(game.Log(), line);
  ASSERT_TRUE(Sound());
  // The sound frame before this has ended the run, so the fourth broken frame writes the line a
  // second time.
  EXPECT_FALSE(Broken());
  EXPECT_EQ(game.Log(), line + line) << "a new run says so again";
}

// A height of 0 makes the aspect a division by zero, a field of view of 0 does the same to 1/tan,
// and near equal to far leaves no range to spread the depth over. In the last case the frustum is
// all zero: there is no matrix, but nothing is logged.
INSTANTIATE_TEST_SUITE_P(
    Causes, NonFiniteProjection,
    testing::Values(
        NonFiniteCase{"WindowWithoutSize", {0.0f, 0.0f}, sim::kNinetyDegreeFov, kFrustum,
                      "Tavrune: The view's projection is not finite (window 0 x 0, field of view 1.5708, near 15, far "
                      "10000); nothing is drawn until it is."},
        NonFiniteCase{"WindowWithoutHeight", {160.0f, 0.0f}, sim::kNinetyDegreeFov, kFrustum,
                      "Tavrune: The view's projection is not finite (window 160 x 0, field of view 1.5708, near 15, "
                      "far 10000); nothing is drawn until it is."},
        NonFiniteCase{"NoFieldOfView", {160.0f, 120.0f}, 0.0f, kFrustum,
                      "Tavrune: The view's projection is not finite (window 160 x 120, field of view 0, near 15, far "
                      "10000); nothing is drawn until it is."},
        NonFiniteCase{"FrustumWithoutDepth", {160.0f, 120.0f}, sim::kNinetyDegreeFov,
                      GameFrustum{-1.0f, 1.0f, 1.0f, -1.0f, 15.0f, 15.0f, 0},
                      "Tavrune: The view's projection is not finite (window 160 x 120, field of view 1.5708, near 15, "
                      "far 15); nothing is drawn until it is."},
        NonFiniteCase{"CameraWithoutAFrameYet", {160.0f, 120.0f}, sim::kNinetyDegreeFov, GameFrustum{}, ""}),
    [](const testing::TestParamInfo<NonFiniteCase>& info) { return std::string(info.param.name); });

}  // namespace
