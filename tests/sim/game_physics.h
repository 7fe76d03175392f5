#pragma once
// The game's physics as far as the plugin's ray casts reach it: the cell the player stands in, the
// cell's physics world, the bodies a test places in it, the game's hull cast, the world's pick query
// and the look-up of the scene object a body belongs to.
//
// A test places planes and boxes in game units; the world keeps them in physics units (game units ×
// kPhysicsScale), as the game's does. The pick query takes its ray in physics units and reports every
// body the ray crosses, in the order they were placed, to slot 0 of the collector the request names;
// the hull cast takes game units, as the game's routine does, and answers the nearest body its sphere
// meets. Typical use, with `game` a SimulatedGame:
//
//   game.physics.AddBox({100, -500, -500}, {120, 500, 500});     // a wall across the x axis
//   sim::PlacedReference& npc = game.physics.AddActor({300, -20, 0}, {340, 20, 120});
//   // PickRay from the origin along x finds the wall; with the wall gone, npc.reference.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "sim/game_forms.h"
#include "sim/game_object.h"
#include "sim/game_scene.h"

namespace sim {

inline constexpr std::uint64_t kCellWorldId = 18536;
inline constexpr std::uint64_t kHullCastId = 32270;
inline constexpr std::uint64_t kSceneObjectOfCollidableId = 76160;

// Game units times this are physics units.
inline constexpr float kPhysicsScale = 0.0142875f;

class GameCamera;
class GamePlayer;

// One body of the world: its root collidable (what the scene-object look-up takes) and, below it, the
// part bodies the query may name instead.
class Body {
 public:
  static constexpr std::size_t kParent = 0x18;
  static constexpr std::size_t kFilterInfo = 0x2C;
  static constexpr std::size_t kMaxDepth = 3;
  static constexpr std::uint32_t kStaticLayer = 1;
  static constexpr std::uint32_t kBipedLayer = 8;
  // Written where a part body has no filter info: a layer no pick accepts, so a plugin that read a
  // part's layer instead of its root's would miss the body.
  static constexpr std::uint32_t kNotOnAPart = 3;

  enum class Shape { Plane, Box };
  // In physics units: a plane's point and normal, or a box's least and greatest corner.
  Body(Shape shape, const glm::vec3& first, const glm::vec3& second);
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  // The filter info of the root collidable; its low seven bits are the collision layer.
  Body& OnLayer(std::uint32_t filterInfo);
  // The body belongs to this scene object (null: to none), as the game's look-up tells from the root.
  Body& PartOf(SceneObject* node);
  // The query names the part body this many levels below the root (0, the default: the root itself).
  Body& ReportedAtDepth(std::size_t depth);
  // A faulty game: hits on the body are reported with this fraction instead of their own.
  Body& ReportingFraction(float fraction);

  void* Collidable() { return root.bytes; }
  // The body the query names in its reports.
  void* ReportedBody();
  SceneObject* Owner() const { return owner; }

  // Where a sphere of `radius` moving from `start` along `ray` first touches the body, as a fraction
  // of the ray, with the surface normal there; physics units. A ray that starts inside (or within
  // the radius) does not hit. The sphere meets a box as if it were a cube of its diameter: exact on
  // the faces, square at edges and corners.
  struct Contact {
    float fraction;
    glm::vec3 normal;
  };
  std::optional<Contact> Sweep(const glm::vec3& start, const glm::vec3& ray, float radius) const;
  std::optional<float> ReportedFraction() const { return reportedFraction; }

 private:
  Shape shape;
  glm::vec3 first, second;
  ObjectBytes<0x70> root{};
  std::array<ObjectBytes<0x70>, kMaxDepth> parts{};
  std::size_t depth = 0;
  SceneObject* owner = nullptr;
  std::optional<float> reportedFraction;
};

// A game reference in the world with the scene node that belongs to it and the body of that node.
struct PlacedReference {
  explicit PlacedReference(std::uint8_t formType) : reference(formType) { node.SetReference(reference.Address()); }
  Form reference;
  SceneObject node;
  Body* body = nullptr;
};

class GamePhysics {
 public:
  static constexpr std::size_t kPlayerCell = 0x60;
  static constexpr std::size_t kCameraValue = 0x120;  // in the player camera
  static constexpr std::size_t kPickSlot = 51;
  static constexpr std::size_t kCollectHitSlot = 0;
  // The pick request.
  static constexpr std::size_t kRequestSize = 288;
  static constexpr std::size_t kRequestFrom = 0x00;
  static constexpr std::size_t kRequestRay = 0x90;
  static constexpr std::size_t kRequestCollector = 0xA8;
  // The collector.
  static constexpr std::size_t kCollectorFraction = 0x08;
  // The hull cast's result record.
  static constexpr std::size_t kResultNormal = 16;
  static constexpr std::size_t kResultPoint = 96;
  static constexpr std::size_t kReferenceFormType = Form::kFormType;

  GamePhysics(GamePlayer& player, GameCamera& camera);
  ~GamePhysics();
  GamePhysics(const GamePhysics&) = delete;
  GamePhysics& operator=(const GamePhysics&) = delete;

  // The game's routines, for the address database.
  static void* CellWorldFunction();
  static void* HullCastFunction();
  static void* SceneObjectFunction();

  // Each is there unless a test takes it away.
  void SetPlayerInCell(bool inCell);
  void SetCellHasWorld(bool hasWorld);
  void SetCameraValuePresent(bool present);
  void* Cell() { return cell.bytes; }
  void* World() { return world.bytes; }
  void* CameraValue() { return cameraValue.bytes; }

  // Bodies, placed in game units, on the static layer and part of no scene object until the test
  // says otherwise. A plane is hit from either side, its normal facing the ray's start.
  Body& AddPlane(const glm::vec3& point, const glm::vec3& normal);
  Body& AddBox(const glm::vec3& least, const glm::vec3& greatest);
  // A reference of an actor (form type 0x3E) or of some other thing, its scene node, and a box
  // body of that node on the biped layer.
  PlacedReference& AddActor(const glm::vec3& least, const glm::vec3& greatest);
  PlacedReference& AddObject(const glm::vec3& least, const glm::vec3& greatest);

  // A faulty game: while set, a hull cast that hits writes these instead of the normal or the point
  // it found.
  std::optional<glm::vec3> writtenNormal;
  std::optional<glm::vec3> writtenPoint;

  // What the plugin asked of the game (recorded without allocating, so a benchmark can count).
  struct Calls {
    int cellWorld = 0;
    int hullCast = 0;
    int pick = 0;
    int sceneObject = 0;
    int Total() const { return cellWorld + hullCast + pick + sceneObject; }
  };
  const Calls& CallCounts() const { return calls; }
  struct HullCastCall {
    const void* cameraValue;
    const void* world;
    glm::vec4 start, end;
    const void* result;
    const void* hitReference;
    float radius;
    bool aligned;  // the vectors and the record each on 16 bytes
    std::uint32_t playerRefCount;
  };
  const HullCastCall& LastHullCast() const { return lastHullCast; }
  struct PickCall {
    const void* world;
    std::array<std::uint8_t, kRequestSize> request;  // as the query found it
    glm::vec4 from, ray;
    const void* collector;
    float collectorFraction;  // the collector's fraction when the query began
    bool aligned;
    std::uint32_t playerRefCount;
  };
  const PickCall& LastPick() const { return lastPick; }

 private:
  friend struct GamePhysicsRecorder;

  Body& Place(Body::Shape shape, const glm::vec3& first, const glm::vec3& second);
  PlacedReference& PlaceReference(std::uint8_t formType, const glm::vec3& least, const glm::vec3& greatest);

  GamePlayer& player;
  GameCamera& camera;
  ObjectBytes<0x100> cell{};
  ObjectBytes<0x100> world{};
  ObjectBytes<0x10> cameraValue{};
  bool hasWorld = true;
  std::deque<Body> bodies;
  std::deque<PlacedReference> references;
  Calls calls;
  HullCastCall lastHullCast{};
  PickCall lastPick{};
};

}  // namespace sim
