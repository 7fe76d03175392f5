// The detour engine on hand-assembled functions with the shapes of compiled prologues.
#include "detours/detours.h"

#include "platform/platform.h"
#include "unit/detours/entry_watch.h"
#include "unit/isolated_code.h"
#include "unit/machine_code.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Detours::Status;
using TestCode::Area;
using TestCode::Assembler;
using TestCode::AttachAlone;
using TestCode::Call;
using TestCode::DetachAlone;

// The variables the engine rewrites, and replacements that call the original through them.
void* firstOriginal = nullptr;
// The variables are globals because a replacement is a plain function without arguments, so a
// fixed place is its only way to find the original. A test points the variable at its function
// before attaching.
void* secondOriginal = nullptr;
// The thousands show which replacements ran and the rest is the original's own result: a function
// returning 7 gives 1007 through the first, 2007 through the second and 3007 through both. The
// pointer is read at call time, so after an attach the call goes to the trampoline and not back to
// the patched entry.
int FirstReplacement() { return 1000 + Call(firstOriginal); }
int SecondReplacement() { return 2000 + Call(secondOriginal); }
void* const kFirstReplacement = reinterpret_cast<void*>(&FirstReplacement);
void* const kSecondReplacement = reinterpret_cast<void*>(&SecondReplacement);

// The longest entry patch read here is 14 bytes, a 6-byte jump and its 8-byte address, so the
// snapshot also covers code behind the patch that has to stay as it was.
constexpr std::size_t kCompared = 64;  // more than any patch touches

// A failed assertion inside a transaction must not leave it open for the tests that follow.
struct AbortsLeftoverTransaction {
  // The result is dropped on purpose: after a test that closed its transaction, Abort merely
  // answers NoTransaction. As a base class destructor it also runs when an ASSERT has left the
  // test body early.
  ~AbortsLeftoverTransaction() { Detours::Abort(); }
};

class DetourTest : public testing::Test, AbortsLeftoverTransaction {};

// Fills all 8 bytes, since some shapes read the cell as a 32-bit number and others as a pointer.
// On little-endian x86 the 32-bit reads see the low half, so a small value comes out the same
// either way.
void SetCell(const Area& area, std::uint64_t value) { std::memcpy(area.cell, &value, sizeof value); }

// The addresses may belong to different allocations, where pointer subtraction is undefined, so
// they are subtracted as integers. This tells near from far; a real displacement counts from the
// end of its instruction and differs by a few bytes.
bool WithinRel32(const void* a, const void* b) {
  const auto distance = reinterpret_cast<std::intptr_t>(a) - reinterpret_cast<std::intptr_t>(b);
  return distance > INT32_MIN && distance < INT32_MAX;
}

// mov eax, 40; ret
void WriteHelperReturning40(const Area& area) { Assembler(area.helper).Bytes({0xB8, 0x28, 0x00, 0x00, 0x00, 0xC3}); }

// `write` assembles the function, and any helper or cell value it needs, into an area. `result` is
// what the function returns with no detour on it, and again when it is run through the trampoline.
struct Shape {
  const char* name;
  void (*write)(const Area&);
  int result;
};

// The near patch is a 5-byte jump, and whole instructions have to move to the trampoline to make
// room for it. The entries vary what stands in those first bytes: position-independent code,
// rip-relative operands, branches, calls, or an early return followed by padding. Names must be
// unique and alphanumeric, because they become test names and WriteShape looks them up.
const Shape kShapes[] = {
    {"PushAndStackFrame",  // push rbx; sub rsp, 0x20; mov eax, 7; add rsp, 0x20; pop rbx; ret
     [](const Area& a) {
       // The push (1 byte) and the sub (4 bytes) fill the 5-byte patch exactly, so no instruction
       // is cut and nothing depends on its address.
       Assembler(a.function)
           .Bytes({0x53, 0x48, 0x83, 0xEC, 0x20})
           .Bytes({0xB8, 0x07, 0, 0, 0})
           .Bytes({0x48, 0x83, 0xC4, 0x20, 0x5B, 0xC3});
     },
     7},
    {"MoveImmediateToRegister",  // mov rax, 42; ret
     [](const Area& a) { Assembler(a.function).Bytes({0x48, 0xC7, 0xC0, 0x2A, 0, 0, 0, 0xC3}); }, 42},
    {"StoreRegisterInFrame",  // sub rsp, 0x18; mov [rsp+8], rbx; mov ebx, 14; mov eax, ebx; mov rbx, [rsp+8]; ...
     [](const Area& a) {
       // The sub takes 4 bytes and the store 5, so the patch cuts the store after its first byte
       // and 9 bytes have to move. rbx belongs to the caller, hence the save and reload around its
       // use.
       Assembler(a.function).Bytes({0x48, 0x83, 0xEC, 0x18, 0x48, 0x89, 0x5C, 0x24, 0x08, 0xBB, 0x0E, 0, 0, 0, 0x89,
                                    0xD8, 0x48, 0x8B, 0x5C, 0x24, 0x08, 0x48, 0x83, 0xC4, 0x18, 0xC3});
     },
     14},
    {"LeaRipRelative",  // lea rcx, [rip+cell]; mov eax, [rcx]; ret
     [](const Area& a) {
       SetCell(a, 0x1234);
       // The lea yields an address counted from its own end, so a copy with an unchanged
       // displacement would point somewhere other than the cell. Reading through rcx afterwards
       // exposes that.
       Assembler(a.function).Bytes({0x48, 0x8D, 0x0D}).Rel32(a.cell).Bytes({0x8B, 0x01, 0xC3});
     },
     0x1234},
    {"LoadRipRelative",  // mov rax, [rip+cell]; ret
     [](const Area& a) {
       SetCell(a, 0x2345);
       Assembler(a.function).Bytes({0x48, 0x8B, 0x05}).Rel32(a.cell).Bytes({0xC3});
     },
     0x2345},
    {"StoreImmediateRipRelative",  // mov dword [rip+cell], 0x55; mov eax, [rip+cell]; mov dword [rip+cell], 0; ret
     [](const Area& a) {
       SetCell(a, 0);
       // A rip-relative displacement counts from the end of the instruction, so Rel32 is told how
       // many bytes follow it: 4 for the immediate here. The function clears the cell before it
       // returns, so a later call that failed to store could not pass on a leftover 0x55.
       Assembler(a.function)
           .Bytes({0xC7, 0x05}).Rel32(a.cell, 4).Imm32(0x55)
           .Bytes({0x8B, 0x05}).Rel32(a.cell)
           .Bytes({0xC7, 0x05}).Rel32(a.cell, 4).Imm32(0)
           .Bytes({0xC3});
     },
     0x55},
    {"CompareRipRelativeWithImm8",  // cmp dword [rip+cell], 5; sete al; movzx eax, al; ret
     [](const Area& a) {
       SetCell(a, 5);
       // Here a single immediate byte follows the displacement, hence the 1. The result is 1 only
       // if the moved compare still reads the cell's 5.
       Assembler(a.function)
           .Bytes({0x83, 0x3D}).Rel32(a.cell, 1).Bytes({0x05})
           .Bytes({0x0F, 0x94, 0xC0, 0x0F, 0xB6, 0xC0, 0xC3});
     },
     1},
    {"JumpRel32AtEntry",  // jmp helper; helper: mov eax, 77; ret
     [](const Area& a) {
       // The jump is exactly as long as the near patch, so the whole function is displaced. Its
       // target must be worked out anew from the trampoline's address.
       Assembler(a.function).Bytes({0xE9}).Rel32(a.helper);
       Assembler(a.helper).Bytes({0xB8, 0x4D, 0, 0, 0, 0xC3});
     },
     77},
    {"JumpRel8OverPadding",  // jmp +3; int3 x3; mov eax, 11; ret
     [](const Area& a) { Assembler(a.function).Bytes({0xEB, 0x03, 0xCC, 0xCC, 0xCC, 0xB8, 0x0B, 0, 0, 0, 0xC3}); }, 11},
    {"ConditionalRel8ToDisplacedCode",  // stc; jc +1; cmc (skipped); sbb eax, eax; and eax, 7; ret
     [](const Area& a) { Assembler(a.function).Bytes({0xF9, 0x72, 0x01, 0xF5, 0x19, 0xC0, 0x83, 0xE0, 0x07, 0xC3}); },
     7},
    {"ConditionalRel8LeavingDisplacedCode",  // xor eax, eax; je +6; mov eax, 99; ret; add eax, 12; ret
     [](const Area& a) {
       // The xor, je and mov occupy offsets 0 to 8 and are displaced, while the je goes from
       // offset 4 to offset 10, which stays in the function. A one-byte displacement spans at most
       // 127 bytes forward, so the moved branch needs a longer form to get back. Taken, it gives 0
       // + 12; not taken, 99.
       Assembler(a.function).Bytes({0x31, 0xC0, 0x74, 0x06, 0xB8, 0x63, 0, 0, 0, 0xC3, 0x83, 0xC0, 0x0C, 0xC3});
     },
     12},
    {"ConditionalRel32LeavingDisplacedCode",  // xor eax, eax; je +20; mov eax, 99; ret; ... add eax, 13; ret
     [](const Area& a) {
       // The xor and the 6-byte je make up the 8 displaced bytes. The branch already has a 32-bit
       // displacement, so only its value has to change to reach offset 20 from the trampoline.
       Assembler(a.function).Bytes({0x31, 0xC0, 0x0F, 0x84}).Rel32(a.function + 20).Bytes({0xB8, 0x63, 0, 0, 0, 0xC3});
       Assembler(a.function + 20).Bytes({0x83, 0xC0, 0x0D, 0xC3});
     },
     13},
    {"CallRel32",  // sub rsp, 0x28; call helper; add eax, 2; add rsp, 0x28; ret
     [](const Area& a) {
       // The call's opcode is the fifth byte, so the patch cuts the call. Getting 42 and not 40
       // shows that the moved call reaches the helper and that execution then continues with the
       // rest of the function. The 0x28 bytes keep the stack aligned to 16 at the call.
       Assembler(a.function).Bytes({0x48, 0x83, 0xEC, 0x28, 0xE8}).Rel32(a.helper).Bytes({0x83, 0xC0, 0x02, 0x48, 0x83,
                                                                                       0xC4, 0x28, 0xC3});
       WriteHelperReturning40(a);
     },
     42},
    {"CallThroughRipRelativePointer",  // sub rsp, 0x28; call [rip+cell]; add rsp, 0x28; ret
     [](const Area& a) {
       // The displacement leads to the cell and the cell to the helper. Moving the call must
       // adjust the first and leave the stored pointer alone.
       SetCell(a, reinterpret_cast<std::uintptr_t>(a.helper));
       Assembler(a.function)
           .Bytes({0x48, 0x83, 0xEC, 0x28})
           .Bytes({0xFF, 0x15}).Rel32(a.cell)
           .Bytes({0x48, 0x83, 0xC4, 0x28, 0xC3});
       WriteHelperReturning40(a);
     },
     40},
    {"JumpThroughRipRelativePointer",  // jmp [rip+cell], as an import thunk
     [](const Area& a) {
       SetCell(a, reinterpret_cast<std::uintptr_t>(a.helper));
       Assembler(a.function).Bytes({0xFF, 0x25}).Rel32(a.cell);
       WriteHelperReturning40(a);
     },
     40},
    {"ReturnThenInt3Padding",  // push 9; pop rax; ret; int3...
     [](const Area& a) { Assembler(a.function).Bytes({0x6A, 0x09, 0x58, 0xC3}); }, 9},
    {"ReturnThenMultiByteNop",  // push 5; pop rax; ret; nop dword [rax]
     [](const Area& a) { Assembler(a.function).Bytes({0x6A, 0x05, 0x58, 0xC3, 0x0F, 0x1F, 0x00}); }, 5},
};

using DetourTransaction = DetourTest;
using DetourEntry = DetourTest;

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

// FAIL returns from this function only: an unknown name marks the test as failed, but the caller
// goes on with an area that was not written.
void WriteShape(const char* name, const Area& area) {
  for (const Shape& shape : kShapes)
    if (std::string(shape.name) == name) return shape.write(area);
  FAIL() << "no shape " << name;
}

class DetourShapes : public testing::TestWithParam<Shape>, AbortsLeftoverTransaction {};

TEST_P(DetourShapes, CallsEnterTheReplacementAndTheTrampolineRunsTheDisplacedCode) {
  TestCode::NearCode code;
  const Area area = code.Next();
  GetParam().write(area);
  // Run once before any patching, so that a mistake in the bytes above is not taken for a fault of
  // the engine.
  ASSERT_EQ(Call(area.function), GetParam().result) << "the hand-assembled function itself";
  std::array<std::uint8_t, kCompared> before;
  std::memcpy(before.data(), area.function, before.size());

  // The variable is both input and output: Attach reads the target from it, and the commit
  // replaces that with the trampoline's address.
  firstOriginal = area.function;
  ASSERT_EQ(AttachAlone(&firstOriginal, kFirstReplacement), Status::Ok);
  EXPECT_NE(firstOriginal, static_cast<void*>(area.function));
  EXPECT_TRUE(WithinRel32(firstOriginal, area.function)) << "the trampoline lies in near memory";
  // Two ways in: the entry leads through the replacement and on to the trampoline, while the
  // variable leads to the trampoline directly and so adds no 1000.
  EXPECT_EQ(Call(area.function), 1000 + GetParam().result);
  EXPECT_EQ(Call(firstOriginal), GetParam().result);

  ASSERT_EQ(DetachAlone(&firstOriginal, kFirstReplacement), Status::Ok);
  EXPECT_EQ(firstOriginal, static_cast<void*>(area.function));
  EXPECT_EQ(std::memcmp(before.data(), area.function, before.size()), 0) << "detach restores every byte";
  EXPECT_EQ(Call(area.function), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Prologues, DetourShapes, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST_F(DetourEntry, JumpsToARelayThatHoldsTheReplacementsAddress) {
  TestCode::NearCode code;
  const Area area = code.Next();
  WriteShape("LoadRipRelative", area);  // 7 bytes: the 5-byte jump cuts it
  firstOriginal = area.function;
  ASSERT_EQ(AttachAlone(&firstOriginal, kFirstReplacement), Status::Ok);

  ASSERT_EQ(area.function[0], 0xE9);
  std::int32_t displacement = 0;
  std::memcpy(&displacement, area.function + 1, sizeof displacement);
  // The displacement counts from the end of the 5-byte jump: a value of 0x100 would lead to
  // function + 0x105.
  const std::uint8_t* relay = area.function + 5 + displacement;
  // This is jmp [rip+0], which takes its target from the 8 bytes right behind itself. With the
  // address stored there, the 14-byte relay can reach a replacement anywhere in the address space,
  // which the 5-byte entry jump cannot.
  const std::uint8_t jumpThroughNext[] = {0xFF, 0x25, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(relay, jumpThroughNext, sizeof jumpThroughNext), 0);
  std::uint64_t literal = 0;
  std::memcpy(&literal, relay + sizeof jumpThroughNext, sizeof literal);
  EXPECT_EQ(literal, reinterpret_cast<std::uintptr_t>(kFirstReplacement));
  // The 7-byte load loses 5 bytes to the jump. Its last two become int3, so running into them
  // traps instead of executing half an instruction.
  EXPECT_EQ(area.function[5], 0xCC) << "the rest of the cut instruction";
  EXPECT_EQ(area.function[6], 0xCC);
  EXPECT_EQ(area.function[7], 0xC3) << "the next instruction is left alone";

  ASSERT_EQ(DetachAlone(&firstOriginal, kFirstReplacement), Status::Ok);
}

// `status` is expected twice: from Attach itself and again from the Commit that follows.
struct Refusal {
  const char* name;
  void (*write)(const Area&);
  Status status;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

// A refused attach leaves the function and the variable as they were, and fails the transaction.
void ExpectRefused(const Area& area, Status status) {
  std::array<std::uint8_t, kCompared> before;
  std::memcpy(before.data(), area.function, before.size());
  void* variable = area.function;
  ASSERT_EQ(Detours::BeginTransaction(), Status::Ok);
  EXPECT_EQ(Detours::Attach(&variable, kFirstReplacement), status);
  // The refused attach leaves the transaction open. Commit reports the remembered status, changes
  // nothing and closes it, so that another can begin.
  EXPECT_EQ(Detours::Commit(), status);
  EXPECT_EQ(variable, static_cast<void*>(area.function));
  EXPECT_EQ(std::memcmp(before.data(), area.function, before.size()), 0);
}

// TooShort: the code ends within the patch and what follows is not padding. CannotDecode: the
// instruction is not understood. CannotRelocate: it is understood but cannot keep its meaning
// elsewhere. In the rip-relative case the 6-byte load looks back 6 bytes to its own start, which
// the jump overwrites; in the branch case je goes from offset 4 to 5, inside the mov at 4 to 8.
const Refusal kRefusals[] = {
    {"ReturnFollowedByAnotherFunction",  // ret; mov eax, 1; ret
     [](const Area& a) { Assembler(a.function).Bytes({0xC3, 0xB8, 0x01, 0, 0, 0, 0xC3}); }, Status::TooShort},
    {"JumpRel8FollowedByCode",  // jmp +16; xor eax, eax; ret
     [](const Area& a) { Assembler(a.function).Bytes({0xEB, 0x10, 0x31, 0xC0, 0xC3}); }, Status::TooShort},
    {"UndefinedOpcode",  // push es
     [](const Area& a) { Assembler(a.function).Bytes({0x06, 0xC3}); }, Status::CannotDecode},
    {"EvexInstruction",
     [](const Area& a) { Assembler(a.function).Bytes({0x62, 0xF1, 0x7C, 0x48, 0x10, 0xC1, 0xC3}); },
     Status::CannotDecode},
    {"JumpWithOperandSizePrefix",
     [](const Area& a) { Assembler(a.function).Bytes({0x66, 0xE9, 0, 0, 0xC3}); }, Status::CannotDecode},
    {"RipRelativeIntoThePatchedBytes",  // mov eax, [rip-6]: reads its own first byte
     [](const Area& a) { Assembler(a.function).Bytes({0x8B, 0x05, 0xFA, 0xFF, 0xFF, 0xFF, 0xC3}); },
     Status::CannotRelocate},
    {"BranchIntoADisplacedInstruction",  // xor eax, eax; je +1 (into the mov); mov eax, 1; ret
     [](const Area& a) { Assembler(a.function).Bytes({0x31, 0xC0, 0x74, 0x01, 0xB8, 0x01, 0, 0, 0, 0xC3}); },
     Status::CannotRelocate},
    {"LoopRel8",  // loop $; nop x3; ret
     [](const Area& a) { Assembler(a.function).Bytes({0xE2, 0xFE, 0x90, 0x90, 0x90, 0xC3}); }, Status::CannotRelocate},
};

class DetourRefusals : public testing::TestWithParam<Refusal>, AbortsLeftoverTransaction {};

TEST_P(DetourRefusals, LeaveTheCodeAndTheVariableUnchanged) {
  TestCode::NearCode code;
  const Area area = code.Next();
  GetParam().write(area);
  ExpectRefused(area, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Functions, DetourRefusals, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(DetourTransaction, RefusesNullTargetsAndReplacements) {
  TestCode::NearCode code;
  const Area area = code.Next();
  WriteShape("MoveImmediateToRegister", area);
  // A variable that holds null is a different mistake from passing no variable at all, but both
  // are answered with NullTarget.
  void* missing = nullptr;
  void* function = area.function;
  ASSERT_EQ(Detours::BeginTransaction(), Status::Ok);
  EXPECT_EQ(Detours::Attach(nullptr, kFirstReplacement), Status::NullTarget);
  EXPECT_EQ(Detours::Attach(&missing, kFirstReplacement), Status::NullTarget);
  EXPECT_EQ(Detours::Attach(&function, nullptr), Status::NullReplacement);
  EXPECT_EQ(Detours::Commit(), Status::NullTarget) << "the first failure is the transaction's";
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(function, static_cast<void*>(area.function));
  EXPECT_EQ(Call(area.function), 42);
}

TEST_F(DetourTransaction, AttachOnlyCollectsAndAbortDropsIt) {
  TestCode::NearCode code;
  const Area area = code.Next();
  WriteShape("PushAndStackFrame", area);
  std::array<std::uint8_t, kCompared> before;
  std::memcpy(before.data(), area.function, before.size());
  void* variable = area.function;

  ASSERT_EQ(Detours::BeginTransaction(), Status::Ok);
  // Enlisting the calling thread is not required for a commit: other tests here attach and commit
  // without it.
  ASSERT_EQ(Detours::EnlistThread(Platform::CurrentThread()), Status::Ok);
  ASSERT_EQ(Detours::Attach(&variable, kFirstReplacement), Status::Ok);
  EXPECT_EQ(variable, static_cast<void*>(area.function)) << "nothing changes before the commit";
  EXPECT_EQ(std::memcmp(before.data(), area.function, before.size()), 0);
  ASSERT_EQ(Detours::Abort(), Status::Ok);
  EXPECT_EQ(variable, static_cast<void*>(area.function));
  EXPECT_EQ(std::memcmp(before.data(), area.function, before.size()), 0);
  EXPECT_EQ(Call(area.function), 7);
  EXPECT_EQ(Detours::Commit(), Status::NoTransaction) << "the aborted transaction is gone";
}

TEST_F(DetourTransaction, OneCommitPlacesEveryAttachAndEachDetourComesOffAlone) {
  TestCode::NearCode code;
  const Area first = code.Next();
  const Area second = code.Next();
  WriteShape("PushAndStackFrame", first);
  WriteShape("CallRel32", second);
  firstOriginal = first.function;
  secondOriginal = second.function;

  ASSERT_EQ(Detours::BeginTransaction(), Status::Ok);
  ASSERT_EQ(Detours::Attach(&firstOriginal, kFirstReplacement), Status::Ok);
  ASSERT_EQ(Detours::Attach(&secondOriginal, kSecondReplacement), Status::Ok);
  ASSERT_EQ(Detours::Commit(), Status::Ok);
  EXPECT_EQ(Call(first.function), 1007);
  EXPECT_EQ(Call(second.function), 2042);

  // Detours attached in one transaction can be removed in separate ones. They sit on different
  // functions, so the order is free, unlike detours stacked on one entry.
  ASSERT_EQ(DetachAlone(&firstOriginal, kFirstReplacement), Status::Ok);
  EXPECT_EQ(Call(first.function), 7);
  EXPECT_EQ(Call(second.function), 2042) << "the other detour stays in place";
  ASSERT_EQ(DetachAlone(&secondOriginal, kSecondReplacement), Status::Ok);
  EXPECT_EQ(Call(second.function), 42);
}

TEST_F(DetourTransaction, OneFailedAttachFailsTheWholeCommit) {
  // In the first case the second target can never take a patch. In the second it could, but the
  // attach collected just before has already claimed that function.
  const struct {
    const char* name;
    bool sameFunction;
    Status status;
  } kCases[] = {
      {"a function too short to patch", false, Status::TooShort},
      {"a second change to the same function", true, Status::AlreadyInTransaction},
  };
  for (const auto& item : kCases) {
    SCOPED_TRACE(item.name);
    TestCode::NearCode code;
    const Area good = code.Next();
    const Area bad = code.Next();
    WriteShape("PushAndStackFrame", good);
    Assembler(bad.function).Bytes({0xC3, 0xB8, 0x01, 0, 0, 0, 0xC3});  // ret, then another function
    std::array<std::uint8_t, kCompared> before;
    std::memcpy(before.data(), good.function, before.size());
    // Local variables are enough, because neither replacement is ever meant to run: the commit has
    // to fail.
    void* goodVariable = good.function;
    void* badVariable = item.sameFunction ? good.function : bad.function;

    ASSERT_EQ(Detours::BeginTransaction(), Status::Ok);
    ASSERT_EQ(Detours::Attach(&goodVariable, kFirstReplacement), Status::Ok);
    // The first attach was accepted, yet the checks below find its function and variable
    // untouched: a commit places all of its changes or none.
    ASSERT_EQ(Detours::Attach(&badVariable, kSecondReplacement), item.status);
    EXPECT_EQ(Detours::Commit(), item.status);
    EXPECT_EQ(goodVariable, static_cast<void*>(good.function));
    EXPECT_EQ(std::memcmp(before.data(), good.function, before.size()), 0);
    EXPECT_EQ(Call(good.function), 7);
  }
}

TEST_F(DetourTransaction, CallsOutsideATransactionAreRefused) {
  void* variable = nullptr;
  EXPECT_EQ(Detours::EnlistThread(Platform::CurrentThread()), Status::NoTransaction);
  // The variable holds null, but the answer is NoTransaction and not NullTarget: the open
  // transaction is checked before the arguments.
  EXPECT_EQ(Detours::Attach(&variable, kFirstReplacement), Status::NoTransaction);
  EXPECT_EQ(Detours::Detach(&variable, kFirstReplacement), Status::NoTransaction);
  EXPECT_EQ(Detours::Commit(), Status::NoTransaction);
  EXPECT_EQ(Detours::Abort(), Status::NoTransaction);
  ASSERT_EQ(Detours::BeginTransaction(), Status::Ok);
  // The refused second begin does not disturb the transaction already open, which still commits
  // with Ok.
  EXPECT_EQ(Detours::BeginTransaction(), Status::TransactionOpen);
  EXPECT_EQ(Detours::Commit(), Status::Ok) << "an empty transaction commits";
}

TEST_F(DetourTransaction, OnlyTheCallingThreadCanBeEnlisted) {
  ASSERT_EQ(Detours::BeginTransaction(), Status::Ok);
  EXPECT_EQ(Detours::EnlistThread(Platform::CurrentThread()), Status::Ok);
  // A made-up value that is not the calling thread's handle. Refusing it fails the transaction as
  // a refused attach does, although the enlistment before it succeeded.
  void* otherThread = reinterpret_cast<void*>(std::uintptr_t{0x1234});
  EXPECT_EQ(Detours::EnlistThread(otherThread), Status::ThreadNotHeld);
  EXPECT_EQ(Detours::Commit(), Status::ThreadNotHeld);
}

TEST_F(DetourTransaction, DetachNeedsThePlacedDetoursVariableAndReplacement) {
  TestCode::NearCode code;
  const Area area = code.Next();
  WriteShape("PushAndStackFrame", area);
  void* untouched = area.function;
  // The variable holds the plain address of a function that has no detour, so there is nothing to
  // match.
  EXPECT_EQ(DetachAlone(&untouched, kFirstReplacement), Status::NotDetoured);

  firstOriginal = area.function;
  ASSERT_EQ(AttachAlone(&firstOriginal, kFirstReplacement), Status::Ok);
  void* const trampoline = firstOriginal;
  // The variable is right but the replacement is not, and both must match. The trampoline's
  // address saved above shows that the refusal left the variable alone.
  EXPECT_EQ(DetachAlone(&firstOriginal, kSecondReplacement), Status::NotDetoured);
  EXPECT_EQ(firstOriginal, trampoline);
  EXPECT_EQ(Call(area.function), 1007);
  ASSERT_EQ(DetachAlone(&firstOriginal, kFirstReplacement), Status::Ok);
}

TEST_F(DetourTransaction, StackedDetoursComeOffInReverseOrder) {
  TestCode::NearCode code;
  const Area area = code.Next();
  WriteShape("PushAndStackFrame", area);
  firstOriginal = area.function;
  ASSERT_EQ(AttachAlone(&firstOriginal, kFirstReplacement), Status::Ok);
  // The entry now starts with the first detour's jump, so that jump is what the second attach
  // displaces. A call then runs entry, second replacement, second trampoline, first replacement,
  // first trampoline: 2000 + 1000 + 7.
  secondOriginal = area.function;
  ASSERT_EQ(AttachAlone(&secondOriginal, kSecondReplacement), Status::Ok) << "the first detour's jump is relocated";
  EXPECT_EQ(Call(area.function), 3007) << "second replacement, then the first, then the function";

  // The entry holds the second detour's jump, no longer the bytes the first attach wrote, and the
  // refusal leaves the whole chain working.
  EXPECT_EQ(DetachAlone(&firstOriginal, kFirstReplacement), Status::EntryChanged)
      << "restoring the first would cut the second's trampoline off";
  EXPECT_EQ(Call(area.function), 3007);
  ASSERT_EQ(DetachAlone(&secondOriginal, kSecondReplacement), Status::Ok);
  EXPECT_EQ(Call(area.function), 1007);
  ASSERT_EQ(DetachAlone(&firstOriginal, kFirstReplacement), Status::Ok);
  EXPECT_EQ(Call(area.function), 7);
}

// A game thread may call a function the moment its entry jumps to the replacement: the replacement
// must find the trampoline in the caller's variable by then, or its call to "the original" enters the
// replacement again, without end. One thread calls a function without pause while another attaches
// it; many copies of the function are attached, each in a transaction of its own.
namespace concurrent {

// Each copy gives one chance to hit the short moment between the entry being written and the
// variable being seen, so the test takes many.
constexpr std::size_t kCopies = 256;
std::array<std::uint8_t*, kCopies> functions{};
// The variables handed to Attach. An element starts out equal to the one in `functions` and holds
// the trampoline once its copy is attached; Replacement relies on that difference.
std::array<void*, kCopies> originals{};
std::size_t callingCopy = 0;  // written and read only by the calling thread
std::atomic<int> recursions{0};

int Replacement() {
  // Attach takes a plain void**, so the elements cannot be std::atomic. atomic_ref makes this load
  // atomic while the attaching thread may be rewriting the same element.
  void* const original = std::atomic_ref<void*>(originals[callingCopy]).load(std::memory_order_acquire);
  // Calling the function's own address would enter this replacement again. Counting it and
  // returning 0 turns an endless recursion into a failed expectation at the end.
  if (original == functions[callingCopy]) {
    recursions.fetch_add(1);
    return 0;
  }
  return 1000 + Call(original);
}

}  // namespace concurrent

TEST_F(DetourTransaction, ACallRightAfterTheEntryIsWrittenOnAnotherThreadFindsTheTrampoline) {
  using namespace concurrent;
  // The number of areas taken from one block before another is allocated. If the granularity were
  // 64 KiB and an area 1 KiB, that would be 64 copies to a block and 4 blocks in all.
  const std::size_t perBlock = Platform::AllocationGranularity() / TestCode::kAreaSize;
  // Keeps the blocks alive until after the thread has been joined and the detours removed, since
  // both still use the code in them.
  std::vector<std::unique_ptr<TestCode::NearCode>> blocks;
  for (std::size_t copy = 0; copy < kCopies; ++copy) {
    if (copy % perBlock == 0) blocks.push_back(std::make_unique<TestCode::NearCode>());
    const Area area = blocks.back()->Next();
    // One instruction covers the whole patch, so no thread stands between the bytes being replaced.
    WriteShape("MoveImmediateToRegister", area);
    // Both arrays are filled before the thread starts, so it can read `functions` without
    // synchronization.
    functions[copy] = area.function;
    originals[copy] = area.function;
  }
  std::atomic<int> target{-1};
  // The last copy the caller has finished a call to; -1 until the first one.
  std::atomic<int> callerAt{-1};
  std::atomic<bool> stop{false};
  std::thread caller([&] {
    while (!stop.load()) {
      const int copy = target.load();
      if (copy < 0) continue;
      // Set before the call, because Replacement has no argument and learns from this index which
      // original to use. `target` is read once per round, so the index and the function called
      // always agree.
      callingCopy = static_cast<std::size_t>(copy);
      Call(functions[callingCopy]);
      callerAt.store(copy);
    }
  });

  std::size_t attached = 0;
  for (; attached < kCopies; ++attached) {
    target.store(static_cast<int>(attached));
    // Waits until the caller has called this copy at least once and so is looping on it. Otherwise
    // the attach could be over before the thread ever got there, and nothing would be tested.
    while (callerAt.load() != static_cast<int>(attached)) {
    }
    const Status status = AttachAlone(&originals[attached], reinterpret_cast<void*>(&Replacement));
    if (status != Status::Ok) {
      ADD_FAILURE() << "copy " << attached << " was not attached: " << static_cast<int>(status);
      // Leaves the loop, not the test: the thread must still be stopped and joined, as destroying
      // a joinable std::thread terminates the program.
      break;
    }
  }
  stop.store(true);
  caller.join();
  EXPECT_EQ(recursions.load(), 0);
  // The thread has been joined, so this one is now the caller and has to set the index itself.
  callingCopy = kCopies - 1;
  if (attached == kCopies) {
    EXPECT_EQ(Call(functions[kCopies - 1]), 1042);
  }
  // `attached` stops at the first failure, so just the copies that really carry a detour are
  // removed.
  for (std::size_t copy = 0; copy < attached; ++copy)
    EXPECT_EQ(DetachAlone(&originals[copy], reinterpret_cast<void*>(&Replacement)), Status::Ok);
}

// A thread entering a function while another attaches or detaches it finds the old instructions, the
// whole jump, or a jump to itself until the jump is whole; the bytes around them stay. A torn store
// seldom shows here, since each commit's protection changes far outlast its stores: the stores' own
// test (entry_store_test.cpp) meets one within a few thousand rounds.
struct Placement {
  const char* name;
  std::size_t offset;  // of the entry in its aligned 16 bytes
  bool heldAtEntry;
};

void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.name; }

const Placement kPlacements[] = {
    {.name = "WithinOneAlignedWord", .offset = 0, .heldAtEntry = false},
    {.name = "AcrossTwoWords", .offset = 4, .heldAtEntry = true},
    {.name = "FirstTwoBytesAcrossTwoWords", .offset = 7, .heldAtEntry = true},
};

class DetourEntryWrites : public testing::TestWithParam<Placement>, AbortsLeftoverTransaction {};

TEST_P(DetourEntryWrites, AThreadReadingTheEntryFindsTheOldBytesOrTheWholeJump) {
  constexpr int kCycles = 2000;
  constexpr std::size_t kPatchSize = 5;  // push rbx; sub rsp, 0x20: the jump replaces exactly these
  TestCode::NearCode code;
  const Area holderArea = code.Next();
  const Area area = code.Next();
  // A detour held meanwhile keeps the relays' block: every attach takes the same slot, the same jump.
  WriteShape("PushAndStackFrame", holderArea);
  void* holder = holderArea.function;
  ASSERT_EQ(AttachAlone(&holder, kSecondReplacement), Status::Ok);

  std::uint8_t* const block = area.function;  // areas are aligned to far more than 16 bytes
  std::uint8_t* const entry = block + GetParam().offset;
  WriteShape("PushAndStackFrame", Area{entry, area.helper, area.cell});
  void* variable = entry;
  TestCode::EntryForms forms{.block = block, .entry = GetParam().offset, .heldAtEntry = GetParam().heldAtEntry};
  forms.old = TestCode::ReadWhole(block);
  ASSERT_EQ(AttachAlone(&variable, kFirstReplacement), Status::Ok);
  forms.changed = TestCode::ReadWhole(block);
  ASSERT_EQ(DetachAlone(&variable, kFirstReplacement), Status::Ok);
  ASSERT_EQ(forms.changed[GetParam().offset], 0xE9);
  for (std::size_t at = 0; at < TestCode::kCodeBlockSize; ++at) {
    if (at >= GetParam().offset && at < GetParam().offset + kPatchSize) continue;
    ASSERT_EQ(forms.changed[at], forms.old[at]) << "the byte at " << at << " lies outside the jump";
  }

  TestCode::EntryWatch watch(forms);
  for (int cycle = 0; cycle < kCycles && !watch.Torn(); ++cycle) {
    if (AttachAlone(&variable, kFirstReplacement) != Status::Ok ||
        std::memcmp(entry, forms.changed.data() + GetParam().offset, kPatchSize) != 0 ||
        DetachAlone(&variable, kFirstReplacement) != Status::Ok) {
      ADD_FAILURE() << "cycle " << cycle << " did not attach the same jump and detach it again";
      break;
    }
  }
  EXPECT_EQ(watch.Stop(), "");
  EXPECT_EQ(variable, static_cast<void*>(entry));
  EXPECT_EQ(Call(entry), 7);
  EXPECT_EQ(DetachAlone(&holder, kSecondReplacement), Status::Ok);
}

INSTANTIATE_TEST_SUITE_P(Entries, DetourEntryWrites, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// Without free memory within rel32 reach the entry holds an absolute jump and the trampoline lies far away.
class DetourWithoutNearMemory : public DetourTest {
 protected:
  // The members are already constructed when this runs. If the reservation failed, the skip keeps
  // the test body from taking areas out of null memory.
  void SetUp() override {
    if (isolated.Memory() == nullptr) GTEST_SKIP() << "the system would not reserve 4 GiB of address space";
  }
  Area Next() { return areas.Next(); }

  // Must be declared before `areas`, whose initializer asks it for the memory: members are
  // initialized in declaration order.
  TestCode::IsolatedCode isolated;
  TestCode::Areas areas{isolated.Memory(), TestCode::IsolatedCode::kSize};
};

TEST_F(DetourWithoutNearMemory, ALongFunctionGetsAnAbsoluteJumpAtItsEntry) {
  const Area area = Next();
  // sub rsp, 0x28; call helper; test eax, eax; jne +10; mov eax, 99; add rsp, 0x28; ret;
  // add eax, 2; add rsp, 0x28; ret: 42 when the displaced call and jne still work.
  Assembler(area.function)
      .Bytes({0x48, 0x83, 0xEC, 0x28, 0xE8})
      .Rel32(area.helper)
      .Bytes({0x85, 0xC0, 0x75, 0x0A, 0xB8, 0x63, 0, 0, 0, 0x48, 0x83, 0xC4, 0x28, 0xC3, 0x83, 0xC0, 0x02, 0x48, 0x83,
              0xC4, 0x28, 0xC3});
  WriteHelperReturning40(area);
  ASSERT_EQ(Call(area.function), 42);
  std::array<std::uint8_t, kCompared> before;
  std::memcpy(before.data(), area.function, before.size());

  firstOriginal = area.function;
  ASSERT_EQ(AttachAlone(&firstOriginal, kFirstReplacement), Status::Ok);
  const std::uint8_t jumpThroughNext[] = {0xFF, 0x25, 0, 0, 0, 0};
  // With no relay in reach, the 14-byte jump stands at the entry itself. It ends one byte into the
  // mov at offset 13, so 18 bytes are displaced, including the call and the jne. The jne's target
  // at offset 23 stays behind, and the moved branch must find its way back from far away.
  EXPECT_EQ(std::memcmp(area.function, jumpThroughNext, sizeof jumpThroughNext), 0);
  std::uint64_t literal = 0;
  std::memcpy(&literal, area.function + sizeof jumpThroughNext, sizeof literal);
  EXPECT_EQ(literal, reinterpret_cast<std::uintptr_t>(kFirstReplacement));
  EXPECT_FALSE(WithinRel32(firstOriginal, area.function));
  EXPECT_EQ(Call(area.function), 1042);
  EXPECT_EQ(Call(firstOriginal), 42);

  ASSERT_EQ(DetachAlone(&firstOriginal, kFirstReplacement), Status::Ok);
  EXPECT_EQ(std::memcmp(before.data(), area.function, before.size()), 0);
  EXPECT_EQ(Call(area.function), 42);
}

TEST_F(DetourWithoutNearMemory, AFunctionShorterThanTheAbsoluteJumpIsRefused) {
  const Area area = Next();
  // mov eax, 7; ret; then another function: mov eax, 8; ret
  Assembler(area.function).Bytes({0xB8, 0x07, 0, 0, 0, 0xC3, 0xB8, 0x08, 0, 0, 0, 0xC3});
  // The function is 6 bytes long, enough for the 5-byte jump but not for the 14-byte one. The
  // status therefore names the lack of near memory and not TooShort.
  ExpectRefused(area, Status::NoNearMemory);
}

TEST_F(DetourWithoutNearMemory, ARipRelativeOperandOutOfTheTrampolinesReachIsRefused) {
  const Area area = Next();
  // mov eax, [rip+cell]; add eax, 1 (x3); ret
  SetCell(area, 5);
  // The load (6 bytes) and three adds (9) leave room for the 14-byte jump, so length is not the
  // reason for the refusal. The cell is near the function but more than a 32-bit displacement away
  // from the distant trampoline, where the load would have to run.
  Assembler(area.function).Bytes({0x8B, 0x05}).Rel32(area.cell).Bytes({0x83, 0xC0, 0x01, 0x83, 0xC0, 0x01, 0x83, 0xC0,
                                                                       0x01, 0xC3});
  ASSERT_EQ(Call(area.function), 8);
  ExpectRefused(area, Status::CannotRelocate);
}

}  // namespace
