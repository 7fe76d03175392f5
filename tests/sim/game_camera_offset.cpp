/*
 * Provides a machine-code function that a detour can be placed on, and records the calls that get
 * through to it. Ask calls the function's entry; the assembly jumps on to Call through an exported
 * pointer, and Call logs the arguments and writes the live object's `answer` into the caller's
 * three floats. Call finds that object through `current`, so a GameCameraOffset must exist
 * whenever the function runs.
 */
#include "sim/game_camera_offset.h"

#include <cassert>
#include <limits>

namespace sim {

namespace {

GameCameraOffset* current = nullptr;

}  // namespace

struct GameCameraOffsetRecorder {
  static void Call(void* camera, float* out, bool flag) {
    // Guards the list against calls from several threads; Calls takes the same lock.
    const std::lock_guard<std::mutex> guard(current->lock);
    current->calls.push_back({camera, flag});
    out[0] = current->answer.x;
    out[1] = current->answer.y;
    out[2] = current->answer.z;
  }
};

}  // namespace sim

// The game's code calls its recorder through this variable.
extern "C" {
// A const variable at namespace scope has internal linkage unless declared extern first; without
// this declaration the assembly could not refer to it by name.
extern void (*const tavrune_sim_camera_offset_recorder)(void*, float*, bool);
void (*const tavrune_sim_camera_offset_recorder)(void*, float*, bool) = &sim::GameCameraOffsetRecorder::Call;
void tavrune_sim_camera_offset();
}

// Its entry loads a global before it builds its frame, so the detour moves a rip-relative load, as it
// does for many of the game's functions. The arguments reach the recorder as they came.
#ifdef _WIN32
asm(R"(
  .intel_syntax noprefix
  .text
  .p2align 4, 0xcc
  .globl tavrune_sim_camera_offset
  .def tavrune_sim_camera_offset; .scl 2; .type 32; .endef
  .seh_proc tavrune_sim_camera_offset
tavrune_sim_camera_offset:
  mov rax, qword ptr [rip + tavrune_sim_camera_offset_recorder]
  mov qword ptr [rsp + 8], rbx
  .seh_savereg rbx, 0x30
  push rdi
  .seh_pushreg rdi
  sub rsp, 0x20
  .seh_stackalloc 0x20
  .seh_endprologue
  mov rbx, rdx
  call rax
  mov rbx, qword ptr [rsp + 0x30]
  add rsp, 0x20
  pop rdi
  ret
  .seh_endproc
  .att_syntax prefix
)");
#else
// At entry the stack is 8 bytes off a 16-byte boundary; the single push both saves rbx, which the
// callee must preserve, and restores the alignment the call needs. Only rax and rbx are written,
// so rdi, rsi and edx still hold the arguments.
asm(R"(
  .intel_syntax noprefix
  .text
  .p2align 4, 0xcc
  .globl tavrune_sim_camera_offset
  .type tavrune_sim_camera_offset, @function
tavrune_sim_camera_offset:
  .cfi_startproc
  mov rax, qword ptr [rip + tavrune_sim_camera_offset_recorder]
  push rbx
  .cfi_def_cfa_offset 16
  .cfi_offset rbx, -16
  mov rbx, rsi
  call rax
  pop rbx
  .cfi_def_cfa_offset 8
  ret
  .cfi_endproc
  .size tavrune_sim_camera_offset, . - tavrune_sim_camera_offset
  .att_syntax prefix
)");
#endif

namespace sim {

GameCameraOffset::GameCameraOffset() {
  assert(current == nullptr && "one game camera at a time");
  current = this;
}

GameCameraOffset::~GameCameraOffset() { current = nullptr; }

void* GameCameraOffset::Function() { return reinterpret_cast<void*>(&tavrune_sim_camera_offset); }

Point GameCameraOffset::Ask(void* camera, bool flag) {
  constexpr float kUnwritten = std::numeric_limits<float>::quiet_NaN();
  float out[3] = {kUnwritten, kUnwritten, kUnwritten};
  reinterpret_cast<void (*)(void*, float*, bool)>(Function())(camera, out, flag);
  return {out[0], out[1], out[2]};
}

// Returns a copy, so the caller can walk it without the lock while further calls are recorded.
std::vector<GameCameraOffset::Call> GameCameraOffset::Calls() const {
  const std::lock_guard<std::mutex> guard(lock);
  return calls;
}

}  // namespace sim
