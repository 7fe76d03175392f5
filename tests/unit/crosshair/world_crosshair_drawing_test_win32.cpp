// The crosshair manager drawing into the game's frame on the real device: the world crosshair of
// either kind at the point a drawn spell aims at, blended over the game's colour where the frame's
// matrices put it, with the depth test on and off; the arc as lines fading in towards the hit; a
// manager made before rendering came up; and the two fatal ends of a kind's creation.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <glm/geometric.hpp>

#include "config/user_config.h"
#include "crosshair/crosshair_models.h"
#include "crosshair/kinds.h"
#include "crosshair/manager.h"
#include "hooks/virtual_table_swap.h"
#include "render/shader_sources.h"
#include "render/view_projection.h"
#include "sim/dialog_watcher.h"
#include "sim/game_actor.h"
#include "sim/game_forms.h"
#include "sim/game_runtime_cast.h"
#include "sim/game_scene.h"
#include "unit/render/drawing_fixture.h"

namespace {

using Pixel = sim::Pixel;

constexpr float kWidth = static_cast<float>(sim::GameDirect3D::kWidth);
constexpr float kHeight = static_cast<float>(sim::GameDirect3D::kHeight);

// The world crosshair's base size that makes one model unit `pixels` pixels across on the 160-pixel
// target, at any distance: the scale grows with the distance as the view does.
float BaseForPixelsPerUnit(float pixels) { return pixels / (2.0f * 0.001f * 0.0055f * (kWidth / 2.0f) / 0.0142875f); }

// One channel of `source` with alpha `alpha` over `under`, all on the 0 to 255 scale.
int Blended(int source, int alpha, int under) { return (source * alpha + under * (255 - alpha) + 127) / 255; }
Pixel Over(const Pixel& under, int grey, int alpha) {
  return {static_cast<std::uint8_t>(Blended(grey, alpha, under[0])),
          static_cast<std::uint8_t>(Blended(grey, alpha, under[1])),
          static_cast<std::uint8_t>(Blended(grey, alpha, under[2])), 255};
}

// The threads the device makes vertex shaders on while one lives: its slot of the device's table is
// swapped for a recorder that goes on to the device's own.
class VertexShaderThreads {
 public:
  explicit VertexShaderThreads(ID3D11Device* device)
      : swap(reinterpret_cast<std::uint64_t>(device), {{kSlot, reinterpret_cast<std::uint64_t>(&Recorded)}},
             &originals) {
    Threads().clear();
    EXPECT_TRUE(swap.Hook());
  }
  static std::set<std::thread::id> Seen() {
    const std::lock_guard guard(lock);
    return Threads();
  }

 private:
  static constexpr std::uint16_t kSlot = 12;  // ID3D11Device::CreateVertexShader
  using Create = HRESULT(STDMETHODCALLTYPE*)(ID3D11Device*, const void*, SIZE_T, ID3D11ClassLinkage*,
                                             ID3D11VertexShader**);
  static HRESULT STDMETHODCALLTYPE Recorded(ID3D11Device* device, const void* code, SIZE_T length,
                                            ID3D11ClassLinkage* linkage, ID3D11VertexShader** shader) {
    {
      const std::lock_guard guard(lock);
      Threads().insert(std::this_thread::get_id());
    }
    return reinterpret_cast<Create>(originals.at(kSlot))(device, code, length, linkage, shader);
  }
  static std::set<std::thread::id>& Threads() {
    static std::set<std::thread::id> threads;
    return threads;
  }

  static inline std::mutex lock;
  static inline Hooks::SlotMap originals;
  Hooks::VirtualTableSwap swap;
};

class WorldCrosshairDrawing : public test::DrawingTest {
 protected:
  // The hand, where the spell's ray starts, straight before a wall: the hit is the hand's own place.
  static constexpr glm::vec3 kHand{0.0f, 0.0f, 150.0f};
  static constexpr glm::vec3 kBow{0.0f, -20.0f, 150.0f};

  void SetUp() override {
    DrawingTest::SetUp();
    Config::currentConfig = Config::UserConfig();
    Config::gameConfig = Config::GameConfig();
    fields.SetProcess(&process);
    fields.SetLoadedData(&loadedData);
    loadedData.SetRoot(&root);
    sim::RegisterCastTarget(magicNode.Address(), sim::kSceneNodeRecord);
    magicNode.SetWorldPosition(kHand.x, kHand.y, kHand.z);
    root.AddDescendant("NPC Head MagicNode [Hmag]", magicNode);
    fields.SetSpell(0, spell.Address());
    fields.SetActionBits(sim::Bits({6}));
    game.physics.AddPlane({0.0f, kHand.y, 0.0f}, {0.0f, -1.0f, 0.0f}).PartOf(&wall);
    Settings().useWorldCrosshair = true;
    Settings().enableCrosshairSizeManip = true;
    Settings().crosshairNPCHitGrowSize = 0.0f;
    frustum.nearPlane = 15.0f;
    frustum.farPlane = 10000.0f;
  }
  void TearDown() override {
    manager.reset();
    sim::UnregisterCastTarget(magicNode.Address());
    sim::UnregisterCastTarget(weaponNode.Address());
    Config::currentConfig = Config::UserConfig();
  }

  static Config::UserConfig& Settings() { return Config::currentConfig; }
  GamePlayer* Player() { return static_cast<GamePlayer*>(game.player.Address()); }
  void SizeTo(float pixelsPerUnit) {
    Settings().crosshairMinDistSize = Settings().crosshairMaxDistSize = BaseForPixelsPerUnit(pixelsPerUnit);
  }
  void Aim() { manager->Update(Player(), nullptr, {0.0f, 0.0f}, glm::mat4(1.0f)); }
  // A bow aimed along +y from 20 units before the wall, its arrows flying straight at 3000 units a
  // second, predicted, the arc drawn in opaque red.
  void HoldBowWithPrediction() {
    Settings().useArrowPrediction = true;
    Settings().drawArrowArc = true;
    Settings().arrowArcColor = Config::Color(255.0f, 0.0f, 0.0f, 255.0f);
    Config::gameConfig.f3PArrowTiltUpAngle = 0.0f;
    sim::RegisterCastTarget(weaponNode.Address(), sim::kSceneNodeRecord);
    weaponNode.SetChildren({arrowNode.Address()});
    arrowNode.SetWorldPosition(kBow.x, kBow.y, kBow.z);
    root.AddDescendant("WEAPON", weaponNode);
    process.SetEquipped(0, bow.Address());
    process.SetEquipped(1, bow.Address());
    fields.SetSpell(0, nullptr);
    fields.SetMovementBits(sim::Bits({31}));
    game.player.SetEquippedAmmo(ammo.Address());
  }
  // A frame of the game with the manager drawing from a camera `distance` behind the hand; `then`
  // sees the pipeline as the manager left it.
  const sim::Image& Present(float distance, const std::function<void(Render::_D3DContext&)>& then = nullptr) {
    camera = kHand - glm::vec3(0.0f, distance, 0.0f);
    return DrawFrame([&](Render::_D3DContext& context) {
      manager->Render(context, camera, {0.0f, 0.0f}, frustum);
      if (then) then(context);
    });
  }
  // The pixel a point of the world lands on, by the manager's frame matrix.
  glm::vec2 ScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = manager->perFrameData.matProjView * glm::vec4(Render::ToRenderSpace(world), 1.0f);
    return {(clip.x / clip.w + 1.0f) / 2.0f * kWidth, (1.0f - clip.y / clip.w) / 2.0f * kHeight};
  }
  // The dot centred on (x, y), 30 pixels across its ring's radius: its grey disc in its translucent
  // black ring, in their blended colours.
  static void ExpectDot(const sim::Image& image, int x, int y) {
    const Pixel disc = Over(test::kGameClearPixel, 178, 179);
    const Pixel ring = Over(test::kGameClearPixel, 0, 76);
    EXPECT_PIXEL_NEAR(image.At(x, y), disc, 2) << "centre";
    EXPECT_PIXEL_NEAR(image.At(x - 5, y + 3), disc, 2);
    EXPECT_PIXEL_NEAR(image.At(x + 21, y), ring, 2) << "ring";
    EXPECT_PIXEL_NEAR(image.At(x, y - 21), ring, 2);
    EXPECT_EQ(image.At(x + 34, y), test::kGameClearPixel) << "outside";
  }

  sim::ActorFields fields = game.player.Actor();
  sim::ActorProcess process;
  sim::LoadedData loadedData;
  sim::SceneObject root;
  sim::SceneObject magicNode;
  sim::SceneObject wall;
  sim::Spell spell{0, 1, 1};
  sim::Weapon bow{7};
  sim::SceneObject weaponNode;
  sim::SceneObject arrowNode;
  sim::ProjectileForm arrows{0.0f, 3000.0f};
  sim::Ammo ammo{&arrows};
  GameFrustum frustum{};
  glm::vec3 camera{0.0f};
  std::unique_ptr<Crosshair::Manager> manager;
};

struct DepthCase {
  const char* name;
  Config::CrosshairType kind;
  bool depthTest;
  float distance;  // of the camera from the crosshair: the game's depth of 0.5 lies about 30 units away
  bool visible;
};
void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

class KindAtTheHit : public WorldCrosshairDrawing, public testing::WithParamInterface<DepthCase> {};

// Centred where the hit lands, in its blended colours: the dot's grey disc in its translucent black
// ring, 30 pixels across the ring's radius; the game-style figure's grey marks on black outlines around
// an empty centre, one model unit 40 pixels. Behind the game's depth either shows only with the depth
// test off.
TEST_P(KindAtTheHit, IsDrawnWhereTheHitLandsInItsBlendedColours) {
  const DepthCase& c = GetParam();
  const bool dot = c.kind == Config::CrosshairType::Dot;
  Settings().worldCrosshairDepthTest = c.depthTest;
  SizeTo(dot ? 30.0f / 0.1396f : 40.0f);
  manager = std::make_unique<Crosshair::Manager>();
  manager->SetCrosshairType(c.kind);
  Aim();
  const sim::Image& image = Present(c.distance);
  const glm::vec2 centre = ScreenPoint(kHand);
  EXPECT_NEAR(centre.x, kWidth / 2.0f, 1e-3f);
  EXPECT_NEAR(centre.y, kHeight / 2.0f, 1e-3f);
  const int x = static_cast<int>(centre.x);
  const int y = static_cast<int>(centre.y);
  const Pixel outline = Over(test::kGameClearPixel, 0, 102);
  const Pixel mark = Over(outline, 201, 179);  // the grey's blue is 203, within the tolerance
  if (!c.visible) {
    EXPECT_EQ(image.At(x, y), test::kGameClearPixel);
    EXPECT_EQ(image.At(x + 24, y), test::kGameClearPixel);
  } else if (dot) {
    ExpectDot(image, x, y);
  } else {
    EXPECT_EQ(image.At(x, y), test::kGameClearPixel) << "the centre is empty";
    for (const glm::ivec2 along : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
      EXPECT_PIXEL_NEAR(image.At(x + along.x * 24, y + along.y * 24), mark, 3) << "a mark at 0.6";
      EXPECT_PIXEL_NEAR(image.At(x + along.x * 36, y + along.y * 36), outline, 3) << "the outline's end at 0.9";
      EXPECT_EQ(image.At(x + along.x * 44, y + along.y * 44), test::kGameClearPixel) << "beyond the figure";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Depths, KindAtTheHit,
    testing::Values(DepthCase{"DotTestedInFront", Config::CrosshairType::Dot, true, 20.0f, true},
                    DepthCase{"DotTestedBehindTheGame", Config::CrosshairType::Dot, true, 2000.0f, false},
                    DepthCase{"DotUntestedBehindTheGame", Config::CrosshairType::Dot, false, 2000.0f, true},
                    DepthCase{"SkyrimTestedInFront", Config::CrosshairType::Skyrim, true, 20.0f, true},
                    DepthCase{"SkyrimTestedBehindTheGame", Config::CrosshairType::Skyrim, true, 2000.0f, false},
                    DepthCase{"SkyrimUntestedBehindTheGame", Config::CrosshairType::Skyrim, false, 2000.0f, true}),
    [](const testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

// A kind asked for after another replaces it where it is drawn: the dot's centre gives way to the
// game-style figure's empty one.
TEST_F(WorldCrosshairDrawing, AKindAskedForLaterReplacesTheOneDrawn) {
  SizeTo(40.0f);
  manager = std::make_unique<Crosshair::Manager>();
  manager->SetCrosshairType(Config::CrosshairType::Dot);
  Aim();
  const int x = static_cast<int>(kWidth / 2.0f);
  const int y = static_cast<int>(kHeight / 2.0f);
  EXPECT_NE(Present(20.0f).At(x, y), test::kGameClearPixel) << "the dot";
  manager->SetCrosshairType(Config::CrosshairType::Skyrim);
  Aim();
  const sim::Image& image = Present(20.0f);
  EXPECT_EQ(image.At(x, y), test::kGameClearPixel) << "no dot";
  EXPECT_NE(image.At(x + 24, y), test::kGameClearPixel) << "a mark";
}

// On an actor the world crosshair grows by the whole growth: with a growth as large as its size, the
// dot of 15 pixels across its ring's radius on a wall is 30 across.
TEST_F(WorldCrosshairDrawing, OnAnActorTheCrosshairGrowsByTheGrowth) {
  SizeTo(15.0f / 0.1396f);
  Settings().crosshairNPCHitGrowSize = Settings().crosshairMinDistSize;
  // The hand 20 units before the wall, an actor's front halfway between.
  const glm::vec3 front = kHand - glm::vec3(0.0f, 10.0f, 0.0f);
  magicNode.SetWorldPosition(kHand.x, kHand.y - 20.0f, kHand.z);
  game.physics.AddActor({-50.0f, front.y, 0.0f}, {50.0f, front.y + 100.0f, 300.0f});
  manager = std::make_unique<Crosshair::Manager>();
  manager->SetCrosshairType(Config::CrosshairType::Dot);
  Aim();
  const sim::Image& image = Present(30.0f);
  const glm::vec2 centre = ScreenPoint(front);
  ExpectDot(image, static_cast<int>(centre.x), static_cast<int>(centre.y));
}

// The camera asks for its kind every frame: the kind is made once, and the same shaders draw it every
// frame after.
TEST_F(WorldCrosshairDrawing, AKindAskedForEveryFrameIsMadeOnce) {
  SizeTo(40.0f);
  manager = std::make_unique<Crosshair::Manager>();
  std::vector<ID3D11VertexShader*> shaders;
  for (int frame = 0; frame < 3; ++frame) {
    manager->SetCrosshairType(Config::CrosshairType::Skyrim);
    Aim();
    Present(20.0f, [&](Render::_D3DContext& context) {
      sim::ComPtr<ID3D11VertexShader> shader;
      context.context->VSGetShader(shader.GetAddressOf(), nullptr, nullptr);
      shaders.push_back(shader.Get());
    });
  }
  ASSERT_NE(shaders[0], nullptr);
  EXPECT_EQ(shaders[1], shaders[0]);
  EXPECT_EQ(shaders[2], shaders[0]);
}

// The camera's update on a thread of its own, publishing as fast as it can and switching the kind every
// few updates, while the Present draws on this one: the kinds are made and replaced on the Present's
// thread alone, where they are drawn, so none is freed while it is drawn, and every frame shows one
// whole kind. Each frame waits for an update published since the last one took its own.
TEST_F(WorldCrosshairDrawing, KindsAreMadeAndReplacedWhereTheyAreDrawnWhileAnotherThreadPublishes) {
  SizeTo(40.0f);
  manager = std::make_unique<Crosshair::Manager>();
  const VertexShaderThreads made(direct3d.Device());
  std::atomic<int> updates{0};
  std::atomic<bool> stop{false};
  std::thread cameraUpdates([&] {
    for (int update = 0; !stop.load(); ++update) {
      manager->SetCrosshairType(update / 4 % 2 == 0 ? Config::CrosshairType::Dot : Config::CrosshairType::Skyrim);
      Aim();
      updates.store(update + 1);
    }
  });
  const int x = static_cast<int>(kWidth / 2.0f);
  const int y = static_cast<int>(kHeight / 2.0f);
  int dots = 0;
  int figures = 0;
  for (int frame = 0; frame < 200 && (frame < 20 || dots == 0 || figures == 0); ++frame) {
    // The update that counts the second from here began after the last frame took its update.
    for (const int seen = updates.load(); updates.load() < seen + 2;) std::this_thread::yield();
    const sim::Image& image = Present(20.0f);
    const bool dot = image.At(x, y) != test::kGameClearPixel;
    const bool figure = image.At(x + 24, y) != test::kGameClearPixel;
    EXPECT_NE(dot, figure) << "frame " << frame << ": one kind, whole";
    if (dot == figure) break;
    dots += dot ? 1 : 0;
    figures += figure ? 1 : 0;
  }
  stop.store(true);
  cameraUpdates.join();
  EXPECT_GT(dots, 0);
  EXPECT_GT(figures, 0);
  EXPECT_EQ(VertexShaderThreads::Seen(), std::set<std::thread::id>{std::this_thread::get_id()});
}

// The arc of an aimed bow from the side: one segment from the bow to a wall 20 units ahead, fading in
// from nothing at the bow to the arc's colour at the hit.
TEST_F(WorldCrosshairDrawing, TheArcIsDrawnAsLinesFadingInTowardsTheHit) {
  Settings().useWorldCrosshair = false;
  HoldBowWithPrediction();
  manager = std::make_unique<Crosshair::Manager>();
  Aim();
  // From the side, 22 units away, looking along +x at the segment's middle.
  camera = {-22.0f, -10.0f, 150.0f};
  const sim::Image& image = DrawFrame([&](Render::_D3DContext& context) {
    manager->Render(context, camera, {0.0f, 1.5707964f}, frustum);
  });
  ASSERT_EQ(manager->DrawnFrame().arcLines.size(), 1u) << "a hit on the first step";
  const glm::vec2 start = ScreenPoint(kBow);
  const glm::vec2 end = ScreenPoint(kHand);
  const int row = static_cast<int>(start.y);
  const auto redAt = [&](float t) {
    const int column = static_cast<int>(start.x + (end.x - start.x) * t);
    int red = 0;
    for (int dy = -1; dy <= 1; ++dy) red = std::max(red, int{image.At(column, row + dy)[0]});
    return red;
  };
  EXPECT_LT(redAt(0.1f), 100) << "nearly transparent at the bow";
  EXPECT_GT(redAt(0.9f), 220) << "nearly the arc's colour at the hit";
  EXPECT_LT(redAt(0.3f), redAt(0.6f));
}

// Made before rendering came up (the camera before the game's first frame), the manager has nothing to
// draw with, whatever rendering does later: it makes no kind, keeps no lines, and leaves the hit to the
// HUD crosshair.
TEST_F(WorldCrosshairDrawing, AManagerMadeBeforeRenderingCameUpNeverDraws) {
  Render::Shutdown();
  manager = std::make_unique<Crosshair::Manager>();
  Render::Initialize();
  ASSERT_TRUE(Render::HasContext());
  ASSERT_FALSE(manager->HasRenderObjects());
  HoldBowWithPrediction();
  manager->SetCrosshairType(Config::CrosshairType::Dot);
  for (int frame = 0; frame < 3; ++frame) Aim();
  const sim::Image& image = Present(20.0f);
  EXPECT_TRUE(manager->DrawnFrame().arcLines.empty());
  EXPECT_FALSE(manager->DrawnFrame().drawWorldCrosshair);
  EXPECT_EQ(image.At(80, 60), test::kGameClearPixel);
  EXPECT_EQ(game.hud.Writes().size(), 2u) << "the HUD crosshair moved onto the hit, once";
}

// A kind's creation cannot go on without its model or its shaders: the game ends with the fatal
// dialog's text.
class CrosshairCreationDeathTest : public test::DrawingTest {};

TEST_F(CrosshairCreationDeathTest, AModelThatDoesNotLoadEndsTheGame) {
  EXPECT_EXIT(
      {
        sim::DialogWatcher watcher(sim::DialogWatcher::Keep::OnStandardErrorOnly);
        Crosshair::CreateModelMesh(std::span(Crosshair::DotModel).first(100), std::string(Render::MeshVS),
                                   std::string(Render::MeshPS), Render::GetContext(), PerObjectBuffer());
      },
      testing::ExitedWithCode(1), "Tavrune: Failed to load 3D asset");
}

TEST_F(CrosshairCreationDeathTest, AShaderThatDoesNotCompileEndsTheGame) {
  EXPECT_EXIT(
      {
        sim::DialogWatcher watcher(sim::DialogWatcher::Keep::OnStandardErrorOnly);
        Crosshair::CreateModelMesh(Crosshair::DotModel, std::string(Render::MeshVS),
                                   "float4 main() : SV_TARGET { return undefinedThing; }", Render::GetContext(),
                                   PerObjectBuffer());
      },
      testing::ExitedWithCode(1), "Tavrune: A shader failed to compile\\.");
}

class CrosshairKinds : public test::DrawingTest {};

TEST_F(CrosshairKinds, EitherIsTenByTenByOneOnceMade) {
  std::shared_ptr<Render::CBuffer> buffer = PerObjectBuffer();
  Crosshair::Dot dot;
  Crosshair::Skyrim skyrim;
  for (Crosshair::Base* kind : {static_cast<Crosshair::Base*>(&dot), static_cast<Crosshair::Base*>(&skyrim)}) {
    EXPECT_EQ(kind->GetScale(), glm::vec3(1.0f));
    kind->Create3D(Render::GetContext(), buffer);
    EXPECT_EQ(kind->GetScale(), glm::vec3(10.0f, 10.0f, 1.0f));
  }
}

}  // namespace
