#pragma once
// The game's hull cast: a sphere of the given radius swept from one point to another through a
// physics world, the way the game keeps its own camera out of walls. Points are in game units, taken
// as four floats each.

#include <cstdint>

#include <glm/vec4.hpp>

struct GamePhysicsWorld;
struct GameReference;

// (the player camera's value at 0x120, world, start, end, result record, where it may name the hit
// reference, radius) -> whether something was hit. On a hit it has written the surface normal at byte
// 16 and the hit point at byte 96 of the 128-byte result record. The game may read the vectors and the
// record with aligned SIMD loads: each must start on 16 bytes.
using GameHullCastRoutine = bool (*)(void* cameraValue, GamePhysicsWorld* world, const glm::vec4* start,
                                     const glm::vec4* end, void* result, GameReference** hitReference, float radius);

inline constexpr std::uint64_t kGameHullCastId = 32270;
