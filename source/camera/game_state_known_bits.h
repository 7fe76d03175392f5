#pragma once
// The flag bits of the game's actor words that the camera knows, and the report of the others. The
// words are read many times a frame, so a bit the game keeps set is reported once, not every read.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "log.h"

namespace GameState {

// A constant set of bit numbers, kept sorted and searched by halves.
template <std::size_t N>
class KnownBitTable {
 public:
  consteval explicit KnownBitTable(const std::array<std::uint8_t, N>& list) : bits(list) {
    for (std::size_t i = 0; i < N; ++i) {
      if (bits[i] > 31 || (i > 0 && bits[i - 1] >= bits[i])) throw "bit numbers must ascend strictly below 32";
    }
  }

  constexpr bool Contains(std::size_t bit) const { return std::binary_search(bits.begin(), bits.end(), bit); }

 private:
  std::array<std::uint8_t, N> bits;
};

// Logs, at debug level, each bit of one word that is set but not known, the first time it is seen.
class UnknownBitReport {
 public:
  constexpr explicit UnknownBitReport(const char* wordName) : wordName(wordName) {}

  // The set bits in ascending order, each looked up once.
  template <std::size_t N>
  void Check(std::uint32_t word, const KnownBitTable<N>& known) {
    for (std::uint32_t rest = word; rest != 0; rest &= rest - 1) {
      const auto bit = static_cast<std::size_t>(std::countr_zero(rest));
      if (!known.Contains(bit)) ReportOnce(bit);
    }
  }

 private:
  void ReportOnce(std::size_t bit) {
    const std::uint32_t mask = std::uint32_t{1} << bit;
    if ((reported.load(std::memory_order_relaxed) & mask) != 0) return;
    if ((reported.fetch_or(mask, std::memory_order_relaxed) & mask) != 0) return;
    LogDebug("GameState: %s bit %u is set, which the camera does not know (reported once)", wordName,
             static_cast<unsigned>(bit));
  }

  const char* wordName;
  std::atomic<std::uint32_t> reported{0};
};

inline constexpr KnownBitTable<25> knownMovementBits{
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31}};
inline constexpr KnownBitTable<9> knownActionBits{{3, 5, 6, 7, 8, 10, 11, 12, 13}};

}  // namespace GameState
