#include "detours/opcode_table.h"

#include <array>

namespace Detours {

namespace {

using L = OperandLayout;
constexpr L N = L::None;
constexpr L M = L::ModRM;
constexpr L MB = L::ModRMImm8;
constexpr L MZ = L::ModRMImmZ;
constexpr L G3 = L::ModRMGroup3;
constexpr L S4 = L::ModRMSse4a;
constexpr L IB = L::Imm8;
constexpr L IW = L::Imm16;
constexpr L IZ = L::ImmZ;
constexpr L IV = L::ImmV;
constexpr L EN = L::Enter;
constexpr L MO = L::MemoryOffset;
constexpr L R8 = L::Rel8;
constexpr L RZ = L::Rel32;
constexpr L PF = L::Prefix;
constexpr L ES = L::Escape;
constexpr L E8 = L::Escape38;
constexpr L EA = L::Escape3A;
constexpr L V2 = L::Vex2;
constexpr L V3 = L::Vex3;
constexpr L XX = L::Invalid;

// Rows are the high nibble, columns the low nibble. 62 (EVEX) and 8F's XOP forms are not read.
constexpr std::array<L, 256> kPrimary = {
    //  0   1   2   3   4   5   6   7   8   9   A   B   C   D   E   F
    M,  M,  M,  M,  IB, IZ, XX, XX, M,  M,  M,  M,  IB, IZ, XX, ES,  // 0
    M,  M,  M,  M,  IB, IZ, XX, XX, M,  M,  M,  M,  IB, IZ, XX, XX,  // 1
    M,  M,  M,  M,  IB, IZ, PF, XX, M,  M,  M,  M,  IB, IZ, PF, XX,  // 2
    M,  M,  M,  M,  IB, IZ, PF, XX, M,  M,  M,  M,  IB, IZ, PF, XX,  // 3
    PF, PF, PF, PF, PF, PF, PF, PF, PF, PF, PF, PF, PF, PF, PF, PF,  // 4 REX
    N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,   // 5 push/pop
    XX, XX, XX, M,  PF, PF, PF, PF, IZ, MZ, IB, MB, N,  N,  N,  N,   // 6
    R8, R8, R8, R8, R8, R8, R8, R8, R8, R8, R8, R8, R8, R8, R8, R8,  // 7 jcc
    MB, MZ, XX, MB, M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,   // 8
    N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  XX, N,  N,  N,  N,  N,   // 9
    MO, MO, MO, MO, N,  N,  N,  N,  IB, IZ, N,  N,  N,  N,  N,  N,   // A
    IB, IB, IB, IB, IB, IB, IB, IB, IV, IV, IV, IV, IV, IV, IV, IV,  // B
    MB, MB, IW, N,  V3, V2, MB, MZ, EN, N,  IW, N,  N,  IB, XX, N,   // C
    M,  M,  M,  M,  XX, XX, XX, N,  M,  M,  M,  M,  M,  M,  M,  M,   // D x87
    R8, R8, R8, R8, IB, IB, IB, IB, RZ, RZ, XX, R8, N,  N,  N,  N,   // E
    PF, N,  PF, PF, N,  N,  G3, G3, N,  N,  N,  N,  N,  N,  M,  M,   // F
};

// 0F 0F (3DNow!) carries its opcode after the operands and is not read; 0F 20-23 (moves to and from
// control and debug registers) ignore ModRM's mod field and never occur outside the kernel.
constexpr std::array<L, 256> kSecondary = {
    //  0   1   2   3   4   5   6   7   8   9   A   B   C   D   E   F
    M,  M,  M,  M,  XX, N,  N,  N,  N,  N,  XX, N,  XX, M,  N,  XX,  // 0
    M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,   // 1
    XX, XX, XX, XX, XX, XX, XX, XX, M,  M,  M,  M,  M,  M,  M,  M,   // 2
    N,  N,  N,  N,  N,  N,  XX, N,  E8, XX, EA, XX, XX, XX, XX, XX,  // 3
    M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,   // 4 cmovcc
    M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,   // 5
    M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,   // 6
    MB, MB, MB, MB, M,  M,  M,  N,  S4, M,  XX, XX, M,  M,  M,  M,   // 7
    RZ, RZ, RZ, RZ, RZ, RZ, RZ, RZ, RZ, RZ, RZ, RZ, RZ, RZ, RZ, RZ,  // 8 jcc
    M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,   // 9 setcc
    N,  N,  N,  M,  MB, M,  XX, XX, N,  N,  N,  M,  MB, M,  M,  M,   // A
    M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  MB, M,  M,  M,  M,  M,   // B
    M,  M,  MB, M,  MB, MB, MB, M,  N,  N,  N,  N,  N,  N,  N,  N,   // C
    M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,   // D
    M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,   // E
    M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,  M,   // F
};

}  // namespace

OperandLayout PrimaryLayout(std::uint8_t opcode) { return kPrimary[opcode]; }

OperandLayout SecondaryLayout(std::uint8_t opcode) { return kSecondary[opcode]; }

}  // namespace Detours
