/*
 * Plays the game's part in launching a projectile. GameProjectiles::Launch enters the assembly
 * routine by its address, and that routine calls the recorder through a variable; the recorder
 * notes the call and then writes the game's velocity into the projectile. The power-factor
 * functions record themselves the same way and answer with the live object's values. They all
 * reach that object through `current`, so one GameProjectiles must exist during any of these
 * calls.
 */
#include "sim/game_projectiles.h"

#include <algorithm>
#include <cassert>

namespace sim {

namespace {

GameProjectiles* current = nullptr;
ObjectBytes<0x30> launchMode{};

}  // namespace

struct GameProjectilesRecorder {
  static void Record(GameProjectiles::Routine routine, const void* projectile) {
    const std::lock_guard<std::mutex> guard(current->lock);
    // Calls beyond the limit are counted but not stored: after ten calls callCount is 10 and the
    // array holds the first eight.
    if (current->callCount < GameProjectiles::kKeptCalls) current->calls[current->callCount] = {routine, projectile};
    ++current->callCount;
  }

  static void Launch(void* projectile) {
    Record(GameProjectiles::Routine::Launch, projectile);
    // Overwrites whatever velocity the projectile had, so a value meant to last must be written
    // after this routine returns.
    FieldAt<Point>(projectile, Projectile::kVelocity) = GameProjectiles::kGameVelocity;
  }

  static float FirstPowerFactor(void* projectile) {
    Record(GameProjectiles::Routine::FirstPowerFactor, projectile);
    return current->firstPowerFactor;
  }

  static float SecondPowerFactor(void* projectile) {
    Record(GameProjectiles::Routine::SecondPowerFactor, projectile);
    return current->secondPowerFactor;
  }
};

}  // namespace sim

// The game's code calls its recorder through this variable.
extern "C" {
// A const variable has internal linkage in C++ unless first declared extern; without this line the
// assembly could not link to it by name.
extern void (*const tavrune_sim_projectile_launch_recorder)(void*);
void (*const tavrune_sim_projectile_launch_recorder)(void*) = &sim::GameProjectilesRecorder::Launch;
void tavrune_sim_projectile_launch();
}

// Its entry saves registers and builds its frame before it calls through a rip-relative pointer, as the
// game's compiled code does; the detour moves the first of these.
#ifdef _WIN32
asm(R"(
  .intel_syntax noprefix
  .text
  .p2align 4, 0xcc
  .globl tavrune_sim_projectile_launch
  .def tavrune_sim_projectile_launch; .scl 2; .type 32; .endef
  .seh_proc tavrune_sim_projectile_launch
tavrune_sim_projectile_launch:
  .byte 0x40, 0x53
  .seh_pushreg rbx
  sub rsp, 0x20
  .seh_stackalloc 0x20
  .seh_endprologue
  mov rbx, rcx
  call qword ptr [rip + tavrune_sim_projectile_launch_recorder]
  add rsp, 0x20
  pop rbx
  ret
  .seh_endproc
  .att_syntax prefix
)");
#else
// The projectile arrives in rdi and is still there at the call, so the recorder gets it as its
// first argument. The return address, two pushes and the 8 bytes subtracted make 32, which keeps
// the stack on the 16-byte boundary the ABI requires at a call.
asm(R"(
  .intel_syntax noprefix
  .text
  .p2align 4, 0xcc
  .globl tavrune_sim_projectile_launch
  .type tavrune_sim_projectile_launch, @function
tavrune_sim_projectile_launch:
  .cfi_startproc
  push r12
  .cfi_def_cfa_offset 16
  .cfi_offset r12, -16
  push rbp
  .cfi_def_cfa_offset 24
  .cfi_offset rbp, -24
  sub rsp, 8
  .cfi_def_cfa_offset 32
  mov rbp, rdi
  call qword ptr [rip + tavrune_sim_projectile_launch_recorder]
  add rsp, 8
  .cfi_def_cfa_offset 24
  pop rbp
  .cfi_def_cfa_offset 16
  pop r12
  .cfi_def_cfa_offset 8
  ret
  .cfi_endproc
  .size tavrune_sim_projectile_launch, . - tavrune_sim_projectile_launch
  .att_syntax prefix
)");
#endif

namespace sim {

Projectile::Projectile(ProjectileForm* form, std::uint32_t shooterHandle) {
  FieldAt<void*>(object.bytes, kBaseObject) = form != nullptr ? form->Address() : nullptr;
  FieldAt<std::uint32_t>(object.bytes, kShooterHandle) = shooterHandle;
  SetPowerFactor(1.0f);
}

void Projectile::SetOwnAngles(float pitch, float yaw) {
  FieldAt<float>(object.bytes, kPitch) = pitch;
  FieldAt<float>(object.bytes, kYaw) = yaw;
}

GameProjectiles::GameProjectiles() {
  assert(current == nullptr && "one game at a time");
  current = this;
  // The block is static, so a mode set under an earlier GameProjectiles would otherwise carry
  // over.
  launchMode = {};
}

GameProjectiles::~GameProjectiles() { current = nullptr; }

void* GameProjectiles::LaunchFunction() { return reinterpret_cast<void*>(&tavrune_sim_projectile_launch); }

void* GameProjectiles::FirstPowerFactorFunction() {
  return reinterpret_cast<void*>(&GameProjectilesRecorder::FirstPowerFactor);
}

void* GameProjectiles::SecondPowerFactorFunction() {
  return reinterpret_cast<void*>(&GameProjectilesRecorder::SecondPowerFactor);
}

void* GameProjectiles::LaunchModeObject() { return &launchMode; }

void GameProjectiles::SetLaunchMode(std::int32_t mode) { FieldAt<std::int32_t>(&launchMode, kLaunchMode) = mode; }

void GameProjectiles::Launch(Projectile& projectile) {
  // Goes through the entry address rather than to the recorder, so a detour placed on the entry
  // takes part.
  reinterpret_cast<void (*)(void*)>(LaunchFunction())(projectile.Address());
}

std::vector<GameProjectiles::Call> GameProjectiles::Calls() const {
  const std::lock_guard<std::mutex> guard(lock);
  // Returns a copy made under the lock, so later launches do not alter it; the smaller of the
  // count and the limit keeps the range inside the array.
  return {calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(std::min(callCount, kKeptCalls))};
}

}  // namespace sim
