/*
 * Checks the rotation that holds pitch and yaw, a quaternion and a cached matrix side by side.
 * Setting angles or a quaternion marks the matrix stale, and ToMatrix rebuilds it from the angles
 * when next asked. The quaternion is not kept in step with the angles: SetEuler leaves it alone
 * until StoreQuaternionFromEuler is called. Pitch and yaw have the opposite sign to glm's turns
 * about x and z, which is why many expectations here are negated.
 */
#include "math/rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "math/game_rotation.h"
#include "unit/glm_expect.h"

namespace {

constexpr float kTolerance = 1e-5f;
const glm::vec3 kX(1.0f, 0.0f, 0.0f);
const glm::vec3 kZ(0.0f, 0.0f, 1.0f);

// Turns the forward axis +y by the matrix. The reference is not const because ToMatrix may rebuild
// the cache and clear the dirty flag.
glm::vec3 Direction(Math::Rotation& rotation) { return glm::vec3(rotation.ToMatrix() * glm::vec4(0, 1, 0, 1)); }

TEST(MathRotation, StartsAtTheIdentityWithTheMatrixStillToBuild) {
  const Math::Rotation rotation;
  EXPECT_EQ(rotation.quat.w, 1.0f);
  EXPECT_EQ(rotation.quat.x, 0.0f);
  EXPECT_EQ(rotation.quat.y, 0.0f);
  EXPECT_EQ(rotation.quat.z, 0.0f);
  EXPECT_EQ(rotation.GetEuler(), glm::vec2(0.0f));
  EXPECT_TRUE(rotation.dirty);
}

TEST(MathRotation, BuildsTheMatrixOnceAndKeepsItUntilAnAngleIsSet) {
  Math::Rotation rotation;
  EXPECT_EQ(rotation.ToMatrix(), glm::mat4(1.0f));
  EXPECT_FALSE(rotation.dirty);

  rotation.pitch = 1.0f;  // past the setters: only they mark the matrix stale
  EXPECT_EQ(rotation.ToMatrix(), glm::mat4(1.0f)) << "the cached matrix";

  // SetEuler replaces both angles, so the pitch of 1 written above is gone, and a quarter turn of
  // yaw takes +y to +x.
  rotation.SetEuler(0.0f, glm::half_pi<float>());
  EXPECT_TRUE(rotation.dirty);
  EXPECT_PRED_FORMAT3(VectorNear, Direction(rotation), glm::vec3(1, 0, 0), kTolerance);
  EXPECT_FALSE(rotation.dirty);
}

struct DirectionCase {
  float pitch;
  float yaw;
  glm::vec3 direction;  // (cos p · sin y, cos p · cos y, -sin p)
};

class MathRotationDirection : public testing::TestWithParam<DirectionCase> {};

TEST_P(MathRotationDirection, TurnsTheForwardAxisToThePitchAndYawDirection) {
  Math::Rotation rotation;
  rotation.SetEuler(GetParam().pitch, GetParam().yaw);
  EXPECT_PRED_FORMAT3(VectorNear, Direction(rotation), GetParam().direction, 1e-6f);
}

// For the first case cos 0.3 · sin 0.5 = 0.955336 · 0.479426 = 0.458013, and z is -sin 0.3 =
// -0.295520: a positive pitch looks down.
INSTANTIATE_TEST_SUITE_P(Angles, MathRotationDirection,
                         testing::Values(DirectionCase{0.3f, 0.5f, {0.458013f, 0.838387f, -0.295520f}},
                                         DirectionCase{0.0f, 0.0f, {0.0f, 1.0f, 0.0f}},
                                         DirectionCase{0.0f, glm::half_pi<float>(), {1.0f, 0.0f, 0.0f}},
                                         DirectionCase{glm::half_pi<float>(), 0.0f, {0.0f, 0.0f, -1.0f}},
                                         DirectionCase{-0.4f, -2.0f, {-0.837518f, -0.383297f, 0.389418f}}));

struct QuaternionCase {
  const char* name;
  glm::quat q;
  float pitch;
  float yaw;
};

class MathRotationQuaternion : public testing::TestWithParam<QuaternionCase> {};

TEST_P(MathRotationQuaternion, DerivesPitchAndYawWithTheCameraSigns) {
  Math::Rotation rotation;
  // Building the matrix first clears the dirty flag, so finding it set below can only come from
  // SetQuaternion.
  rotation.ToMatrix();
  rotation.SetQuaternion(GetParam().q);
  EXPECT_NEAR(rotation.pitch, GetParam().pitch, kTolerance);
  EXPECT_NEAR(rotation.yaw, GetParam().yaw, kTolerance);
  EXPECT_TRUE(rotation.dirty);
  // Compared exactly: the quaternion is kept as given, neither normalized nor rebuilt from the
  // angles.
  EXPECT_EQ(rotation.GetQuaternion(), GetParam().q);
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, MathRotationQuaternion,
    testing::Values(QuaternionCase{"Identity", glm::quat(1, 0, 0, 0), 0.0f, 0.0f},
                    QuaternionCase{"AboutZ", glm::angleAxis(0.7f, kZ), 0.0f, -0.7f},
                    QuaternionCase{"AboutZBackwards", glm::angleAxis(-1.2f, kZ), 0.0f, 1.2f},
                    QuaternionCase{"AboutX", glm::angleAxis(0.7f, kX), -0.7f, 0.0f},
                    QuaternionCase{"AboutXPastUpright", glm::angleAxis(2.5f, kX), -2.5f, 0.0f},
                    // Both arguments of the pitch's atan2 vanish: 2 · atan2(x, w) instead of 0.
                    QuaternionCase{"PitchSingularity", glm::quat(0.5f, 0.5f, 0.5f, -0.5f),
                                   -glm::half_pi<float>(), 0.0f}),
    [](const testing::TestParamInfo<QuaternionCase>& info) { return info.param.name; });

TEST(MathRotation, TheQuaternionsAnglesGiveAMatrixThatTurnsAsTheQuaternionDoes) {
  for (const glm::vec2 turn : {glm::vec2(0.3f, 0.5f), glm::vec2(-1.1f, 2.9f), glm::vec2(1.4f, -0.2f)}) {
    // The turn about x applies first, then the one about z. Such a product has no roll, which
    // matters because pitch and yaw alone could not reproduce one.
    const glm::quat q = glm::angleAxis(turn.y, kZ) * glm::angleAxis(turn.x, kX);
    Math::Rotation rotation;
    rotation.SetQuaternion(q);
    EXPECT_PRED_FORMAT3(MatrixNear, rotation.ToMatrix(), glm::mat4_cast(q), kTolerance);
  }
}

TEST(MathRotation, ReadsTheGamesQuaternionFloatsAsWxyzAndKeepsThemInThatOrder) {
  // A quaternion holds half the angle, so 0.35 stands for a turn of 0.7.
  const float game[4] = {std::cos(0.35f), 0.0f, 0.0f, std::sin(0.35f)};  // 0.7 about z
  Math::Rotation rotation;
  rotation.SetQuaternion(game);
  EXPECT_NEAR(rotation.yaw, -0.7f, kTolerance);
  EXPECT_NEAR(rotation.pitch, 0.0f, kTolerance);
  EXPECT_EQ(rotation.GetQuaternion().w, game[0]);

  // This copy looks at the memory layout rather than at named members: w has to lie first in
  // glm::quat. glm can be built with either order, so a changed build setting would show here.
  float stored[4];
  const glm::quat quat = rotation.GetQuaternion();
  std::memcpy(stored, &quat, sizeof stored);
  EXPECT_EQ(std::memcmp(stored, game, sizeof stored), 0) << "written back to the game as four floats";
}

TEST(MathRotation, StoresTheQuaternionOfItsOwnAnglesSoThatItReadsBackTheSame) {
  Math::Rotation rotation;
  rotation.SetEuler(0.3f, 0.5f);
  rotation.StoreQuaternionFromEuler();
  EXPECT_PRED_FORMAT3(MatrixNear, glm::mat4_cast(rotation.quat), rotation.ToMatrix(), kTolerance);

  // A second object takes the quaternion, so its angles can come only from the conversion. The
  // stored quaternion already carries the camera's signs, hence 0.3 and 0.5 come back unnegated.
  Math::Rotation reader;
  reader.SetQuaternion(rotation.GetQuaternion());
  EXPECT_NEAR(reader.pitch, 0.3f, kTolerance);
  EXPECT_NEAR(reader.yaw, 0.5f, kTolerance);
}

// ComputeQuaternion uses the angles with glm's signs, unlike StoreQuaternionFromEuler. Its result
// for (0.3, 0.5) turns by +0.3 about x and +0.5 about z, which SetQuaternion would read back as
// pitch -0.3 and yaw -0.5.
TEST(MathRotation, ComputesTheQuaternionOfTheUnturnedAnglesWithoutStoringIt) {
  Math::Rotation rotation;
  rotation.SetEuler(0.3f, 0.5f);
  const glm::quat computed = rotation.ComputeQuaternion();
  EXPECT_EQ(rotation.quat, glm::quat(1, 0, 0, 0));
  EXPECT_PRED_FORMAT3(MatrixNear, glm::mat4_cast(computed),
                      glm::mat4_cast(glm::angleAxis(0.5f, kZ) * glm::angleAxis(0.3f, kX)), kTolerance);
}

TEST(MathRotation, SetsPitchAndYawFromTheObjectsRotationXAndZ) {
  // Stands in for a game object, with three floats from 0x48: x, y and z. It is aligned because it
  // is read through a GameReference. The 9.0 in y must not turn up in any result, and GetEulerVec3
  // gives 0 there.
  alignas(16) std::byte object[0x60] = {};
  const float angles[3] = {0.25f, 9.0f, -1.5f};
  std::memcpy(object + 0x48, angles, sizeof angles);

  Math::Rotation rotation;
  rotation.ToMatrix();
  rotation.SetEulerFromObject(*reinterpret_cast<const GameReference*>(object));
  EXPECT_EQ(rotation.GetEuler(), glm::vec2(0.25f, -1.5f));
  EXPECT_EQ(rotation.GetEulerVec3(), glm::vec3(0.25f, 0.0f, -1.5f));
  EXPECT_TRUE(rotation.dirty);
}

TEST(MathRotation, GivesTheGameMatrixOfItsAngles) {
  Math::Rotation rotation;
  rotation.SetEuler(0.3f, 0.5f);
  const GameMatrix3 own = rotation.ToGameMatrix3();
  const GameMatrix3 free = Math::ToGameMatrix3(0.3f, 0.5f);
  // A bytewise comparison, so even 0 against -0 would fail: the member and the free function have
  // to do the same arithmetic.
  EXPECT_EQ(std::memcmp(&own, &free, sizeof own), 0);
}

}  // namespace
