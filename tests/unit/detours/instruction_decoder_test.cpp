#include "detours/instruction_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Detours::Flow;

// One instruction the decoder must accept and the fields it must then report. A row holds exactly
// one instruction, since a stray extra byte would raise the expected length.
struct Encoding {
  // Only labels a failure through SCOPED_TRACE; nothing parses it, so it can carry remarks in
  // parentheses.
  const char* text;
  std::vector<std::uint8_t> bytes;
  // True for a memory operand based on rip, which ModRM encodes as mod 0 with rm 5: in 48 8D 0D
  // the last byte is 00 001 101, so lea rcx reads from rip. The absolute form 8B 04 25 has rm 4
  // and takes its plain address through a SIB byte, so it stays false. Relative branches such as
  // E8 are false too; flow tells them apart.
  bool ripRelative;
  // An indirect call counts as Next, while an indirect jump has a kind of its own: FF 15 and FF 25
  // differ only in the ModRM reg field (2 against 4), yet expect Next and IndirectJump.
  Flow flow;
};

// Each encoding checked against a disassembler; the expected length is the number of bytes listed.
const Encoding kEncodings[] = {
    {"push rbp", {0x55}, false, Flow::Next},
    {"push r15", {0x41, 0x57}, false, Flow::Next},
    {"mov rbp, rsp", {0x48, 0x89, 0xE5}, false, Flow::Next},
    {"sub rsp, 0x28", {0x48, 0x83, 0xEC, 0x28}, false, Flow::Next},
    {"sub rsp, 0x100", {0x48, 0x81, 0xEC, 0x00, 0x01, 0x00, 0x00}, false, Flow::Next},
    {"mov [rsp+8], rbx", {0x48, 0x89, 0x5C, 0x24, 0x08}, false, Flow::Next},
    {"mov rax, [rsp+0x100]", {0x48, 0x8B, 0x84, 0x24, 0x00, 0x01, 0x00, 0x00}, false, Flow::Next},
    {"mov eax, [0x1000] (SIB without base)", {0x8B, 0x04, 0x25, 0x00, 0x10, 0x00, 0x00}, false, Flow::Next},
    {"lea rcx, [rip+0x10]", {0x48, 0x8D, 0x0D, 0x10, 0x00, 0x00, 0x00}, true, Flow::Next},
    {"mov rax, [rip+0x10]", {0x48, 0x8B, 0x05, 0x10, 0x00, 0x00, 0x00}, true, Flow::Next},
    {"mov dword [rip+0x10], 42", {0xC7, 0x05, 0x10, 0x00, 0x00, 0x00, 0x2A, 0x00, 0x00, 0x00}, true, Flow::Next},
    {"mov word [rip+0x10], 42", {0x66, 0xC7, 0x05, 0x10, 0x00, 0x00, 0x00, 0x2A, 0x00}, true, Flow::Next},
    {"mov qword [rip+0x10], 42", {0x48, 0xC7, 0x05, 0x10, 0x00, 0x00, 0x00, 0x2A, 0x00, 0x00, 0x00}, true, Flow::Next},
    {"cmp byte [rip+0x10], 0", {0x80, 0x3D, 0x10, 0x00, 0x00, 0x00, 0x00}, true, Flow::Next},
    // REX.W wins over 66: the immediate keeps its 32 (or 64) bits.
    {"data16 add rax, imm32", {0x66, 0x48, 0x81, 0xC0, 1, 2, 3, 4}, false, Flow::Next},
    {"data16 mov qword [rip+0x10], 42",
     {0x66, 0x48, 0xC7, 0x05, 0x10, 0x00, 0x00, 0x00, 0x2A, 0x00, 0x00, 0x00}, true, Flow::Next},
    {"data16 imul rax, rax, imm32", {0x66, 0x48, 0x69, 0xC0, 1, 2, 3, 4}, false, Flow::Next},
    {"data16 test rcx, imm32", {0x66, 0x48, 0xF7, 0xC1, 1, 2, 3, 4}, false, Flow::Next},
    {"data16 mov rax, imm64", {0x66, 0x48, 0xB8, 1, 2, 3, 4, 5, 6, 7, 8}, false, Flow::Next},
    // A REX that 66 follows is ignored, so 66 shortens the immediate.
    {"rex.W; add ax, imm16", {0x48, 0x66, 0x81, 0xC0, 0x34, 0x12}, false, Flow::Next},
    {"mov rax, imm64", {0x48, 0xB8, 1, 2, 3, 4, 5, 6, 7, 8}, false, Flow::Next},
    {"mov ax, imm16", {0x66, 0xB8, 0x34, 0x12}, false, Flow::Next},
    {"mov eax, moffs64", {0xA1, 1, 2, 3, 4, 5, 6, 7, 8}, false, Flow::Next},
    {"mov eax, moffs32 (addr32)", {0x67, 0xA1, 1, 2, 3, 4}, false, Flow::Next},
    {"test cl, 1", {0xF6, 0xC1, 0x01}, false, Flow::Next},
    {"not cl", {0xF6, 0xD1}, false, Flow::Next},
    {"test ecx, imm32", {0xF7, 0xC1, 1, 2, 3, 4}, false, Flow::Next},
    {"neg ecx", {0xF7, 0xD9}, false, Flow::Next},
    {"test cx, imm16", {0x66, 0xF7, 0xC1, 0x34, 0x12}, false, Flow::Next},
    {"enter 0x20, 0", {0xC8, 0x20, 0x00, 0x00}, false, Flow::Next},
    {"ret 8", {0xC2, 0x08, 0x00}, false, Flow::Return},
    {"ret", {0xC3}, false, Flow::Return},
    {"call rel32", {0xE8, 0x10, 0x00, 0x00, 0x00}, false, Flow::Call},
    {"jmp rel32", {0xE9, 0x10, 0x00, 0x00, 0x00}, false, Flow::Jump},
    {"jmp rel8", {0xEB, 0x10}, false, Flow::Jump},
    {"je rel8", {0x74, 0x10}, false, Flow::ConditionalJump},
    {"je rel32", {0x0F, 0x84, 0x10, 0x00, 0x00, 0x00}, false, Flow::ConditionalJump},
    {"loop rel8", {0xE2, 0xFE}, false, Flow::OtherRelative},
    {"jrcxz rel8", {0xE3, 0x10}, false, Flow::OtherRelative},
    {"xbegin rel32", {0xC7, 0xF8, 0x10, 0x00, 0x00, 0x00}, false, Flow::OtherRelative},
    {"jmp [rip+0x10]", {0xFF, 0x25, 0x10, 0x00, 0x00, 0x00}, true, Flow::IndirectJump},
    {"call [rip+0x10]", {0xFF, 0x15, 0x10, 0x00, 0x00, 0x00}, true, Flow::Next},
    {"jmp rax", {0xFF, 0xE0}, false, Flow::IndirectJump},
    {"jmp r11", {0x41, 0xFF, 0xE3}, false, Flow::IndirectJump},
    {"int3", {0xCC}, false, Flow::Trap},
    {"ud2", {0x0F, 0x0B}, false, Flow::Trap},
    {"endbr64", {0xF3, 0x0F, 0x1E, 0xFA}, false, Flow::Next},
    {"nop dword [rax+rax]", {0x0F, 0x1F, 0x44, 0x00, 0x00}, false, Flow::Next},
    {"cs nop word [rax+rax]", {0x66, 0x2E, 0x0F, 0x1F, 0x84, 0x00, 0x00, 0x00, 0x00, 0x00}, false, Flow::Next},
    {"movaps [rsp+0x20], xmm6", {0x0F, 0x29, 0x74, 0x24, 0x20}, false, Flow::Next},
    {"movss xmm0, [rip+0x10]", {0xF3, 0x0F, 0x10, 0x05, 0x10, 0x00, 0x00, 0x00}, true, Flow::Next},
    {"palignr xmm0, xmm1, 8", {0x66, 0x0F, 0x3A, 0x0F, 0xC1, 0x08}, false, Flow::Next},
    {"pshufb xmm0, xmm1", {0x66, 0x0F, 0x38, 0x00, 0xC1}, false, Flow::Next},
    {"invept rax, [rax] (0F 38 80 is not a jcc)", {0x66, 0x0F, 0x38, 0x80, 0x00}, false, Flow::Next},
    {"bt eax, 3", {0x0F, 0xBA, 0xE0, 0x03}, false, Flow::Next},
    {"pshufd xmm0, xmm0, 0x1b", {0x66, 0x0F, 0x70, 0xC0, 0x1B}, false, Flow::Next},
    // 0F 78's prefix chooses the instruction, and with it whether two immediates follow.
    {"vmread rax, rcx", {0x0F, 0x78, 0xC8}, false, Flow::Next},
    {"extrq xmm0, 4, 8", {0x66, 0x0F, 0x78, 0xC0, 0x04, 0x08}, false, Flow::Next},
    {"insertq xmm0, xmm1, 4, 8", {0xF2, 0x0F, 0x78, 0xC1, 0x04, 0x08}, false, Flow::Next},
    {"insertq xmm0, xmm1, 4, 8 (F2 wins over 66)", {0x66, 0xF2, 0x0F, 0x78, 0xC1, 0x04, 0x08}, false, Flow::Next},
    {"extrq xmm0, xmm1", {0x66, 0x0F, 0x79, 0xC1}, false, Flow::Next},
    {"insertq xmm0, xmm1", {0xF2, 0x0F, 0x79, 0xC1}, false, Flow::Next},
    {"vzeroupper", {0xC5, 0xF8, 0x77}, false, Flow::Next},
    {"vmovss xmm0, [rip+0x10]", {0xC5, 0xFA, 0x10, 0x05, 0x10, 0x00, 0x00, 0x00}, true, Flow::Next},
    {"vpalignr xmm0, xmm0, xmm1, 8", {0xC4, 0xE3, 0x79, 0x0F, 0xC1, 0x08}, false, Flow::Next},
    {"vbroadcastss xmm0, [rip+0x10]", {0xC4, 0xE2, 0x79, 0x18, 0x05, 0x10, 0x00, 0x00, 0x00}, true, Flow::Next},
    {"vshufpd xmm0, xmm1, xmm1, 1", {0xC5, 0xF1, 0xC6, 0xC1, 0x01}, false, Flow::Next},
    {"fld dword [rip+0x10]", {0xD9, 0x05, 0x10, 0x00, 0x00, 0x00}, true, Flow::Next},
    {"lock cmpxchg [rip+0x10], rcx", {0xF0, 0x48, 0x0F, 0xB1, 0x0D, 0x10, 0x00, 0x00, 0x00}, true, Flow::Next},
    {"mov rax, gs:[0x30]", {0x65, 0x48, 0x8B, 0x04, 0x25, 0x30, 0x00, 0x00, 0x00}, false, Flow::Next},
};

// Decodes `bytes` followed by `filler`, so that a decoder reading too far sees something else.
bool Decode(const std::vector<std::uint8_t>& bytes, std::uint8_t filler, Detours::Instruction& instruction) {
  // An x86 instruction has at most 15 bytes, so 32 leave filler behind every sequence used here.
  // The copy below does not check the size, so a sequence must not exceed 32 bytes.
  std::array<std::uint8_t, 32> code;
  // The fill comes first; after the copy it would wipe out the instruction.
  code.fill(filler);
  std::memcpy(code.data(), bytes.data(), bytes.size());
  return Detours::DecodeInstruction(code.data(), instruction);
}

// A wrong length shows up even though the filler is decodable: if 66 B8 34 12 were given a 32-bit
// immediate, the decoder would take in two filler bytes and report 6 instead of 4.
TEST(InstructionDecoder, MeasuresPrologueAndBranchEncodings) {
  for (const Encoding& encoding : kEncodings) {
    SCOPED_TRACE(encoding.text);
    Detours::Instruction instruction;
    // A refused encoding ends the whole test here, because the fields compared below mean
    // something only after a successful decode. A wrong field merely fails its own check and the
    // loop goes on.
    ASSERT_TRUE(Decode(encoding.bytes, 0xCC, instruction));
    EXPECT_EQ(instruction.length, encoding.bytes.size());
    EXPECT_EQ(instruction.ripRelative, encoding.ripRelative);
    EXPECT_EQ(instruction.flow, encoding.flow);
  }
}

TEST(InstructionDecoder, FindsTheDisplacementBeforeATrailingImmediate) {
  // mov dword [rip+disp32], imm32: re-basing must touch the displacement, not the immediate.
  Detours::Instruction instruction;
  ASSERT_TRUE(Decode({0xC7, 0x05, 0x10, 0x00, 0x00, 0x00, 0x2A, 0x00, 0x00, 0x00}, 0xCC, instruction));
  // Offsets count from the first byte of the instruction: opcode at 0, ModRM at 1, displacement in
  // 2 to 5, immediate in 6 to 9.
  EXPECT_EQ(instruction.displacementOffset, 2);
  EXPECT_EQ(instruction.displacementSize, 4);
  EXPECT_EQ(instruction.immediateOffset, 6);
  EXPECT_EQ(instruction.immediateSize, 4);
}

TEST(InstructionDecoder, RefusesWhatItCannotMeasure) {
  const struct {
    const char* text;
    std::vector<std::uint8_t> bytes;
  } kRefused[] = {
      {"push es (undefined in 64-bit mode)", {0x06}},
      {"EVEX prefix", {0x62, 0xF1, 0x7C, 0x48, 0x10, 0xC1}},
      {"3DNow!", {0x0F, 0x0F, 0xC1, 0xB4}},
      {"jmp rel16 (processors disagree on its length)", {0x66, 0xE9, 0x00, 0x00}},
      {"je rel16", {0x66, 0x0F, 0x84, 0x00, 0x00}},
      {"REX before VEX", {0x48, 0xC5, 0xF8, 0x77}},
      {"VEX with an undefined map", {0xC4, 0xE4, 0x79, 0x0F, 0xC1, 0x08}},
      {"XOP", {0x8F, 0xE8, 0x78, 0xC0, 0xC1, 0x01}},
      {"mov cr0, rax", {0x0F, 0x22, 0xC0}},
      {"F3 0F 78 (undefined)", {0xF3, 0x0F, 0x78, 0xC1, 0x04, 0x08}},
      {"longer than 15 bytes", std::vector<std::uint8_t>(15, 0x66)},
  };
  for (const auto& refused : kRefused) {
    SCOPED_TRACE(refused.text);
    Detours::Instruction instruction;
    EXPECT_FALSE(Decode(refused.bytes, 0x90, instruction));
  }
}

// Having no effect is not enough to be padding: 48 89 C0 is mov rax, rax, which changes nothing
// and still counts as code.
TEST(InstructionDecoder, TellsPaddingFromCode) {
  const struct {
    std::vector<std::uint8_t> bytes;
    bool padding;
  } kCases[] = {
      {{0xCC}, true},
      {{0x90}, true},
      {{0x66, 0x90}, true},
      {{0x0F, 0x1F, 0x00}, true},
      {{0x66, 0x2E, 0x0F, 0x1F, 0x84, 0x00, 0x00, 0x00, 0x00, 0x00}, true},
      {{0x41, 0x90}, false},  // xchg eax, r8d
      {{0x0F, 0x1F, 0xC8}, false},  // a hint, not the nop form
      {{0xC3}, false},
      {{0x48, 0x89, 0xC0}, false},
  };
  for (const auto& item : kCases) {
    // These rows have no text, so the bytes themselves identify a failing one.
    SCOPED_TRACE(testing::PrintToString(item.bytes));
    Detours::Instruction instruction;
    // The filler is ret, itself expected not to be padding; 0xCC or 0x90 would be padding and
    // could hide a result taken from the byte after the instruction.
    ASSERT_TRUE(Decode(item.bytes, 0xC3, instruction));
    EXPECT_EQ(Detours::IsPadding(instruction), item.padding);
  }
}

}  // namespace
