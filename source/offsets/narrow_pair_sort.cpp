#include "offsets/narrow_pair_sort.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace Offsets {

namespace {

constexpr unsigned kKeyShift = 32;
// Up to 2048 buckets: their counters and write positions stay in the first-level cache.
constexpr unsigned kMostDigitBits = 11;

// Words read and written by copy, so they may share the storage of the entries.
class Words {
 public:
  explicit Words(unsigned char* storage) : bytes(storage) {}
  std::uint64_t Get(std::size_t index) const {
    std::uint64_t word;
    std::memcpy(&word, bytes + index * sizeof word, sizeof word);
    return word;
  }
  void Set(std::size_t index, std::uint64_t word) { std::memcpy(bytes + index * sizeof word, &word, sizeof word); }
  bool operator==(const Words&) const = default;

 private:
  unsigned char* bytes;
};

// Least significant digit first, every pass stable, the fewest passes with digits of equal width.
// Returns the buffer holding the result.
Words RadixSortByKey(Words words, Words scratch, std::size_t count, unsigned keyBits) {
  if (keyBits == 0) return words;
  const unsigned passes = (keyBits + kMostDigitBits - 1) / kMostDigitBits;
  const unsigned digitBits = (keyBits + passes - 1) / passes;
  const std::size_t buckets = std::size_t{1} << digitBits;
  const std::uint64_t digitMask = buckets - 1;

  // Every pass's bucket sizes from one read of the input, then turned into start positions.
  std::vector<std::size_t> starts(passes * buckets);
  for (std::size_t index = 0; index < count; ++index) {
    const std::uint64_t key = words.Get(index) >> kKeyShift;
    for (unsigned pass = 0; pass < passes; ++pass) ++starts[pass * buckets + ((key >> (pass * digitBits)) & digitMask)];
  }
  for (unsigned pass = 0; pass < passes; ++pass) {
    std::size_t position = 0;
    for (std::size_t bucket = 0; bucket < buckets; ++bucket)
      position += std::exchange(starts[pass * buckets + bucket], position);
  }

  Words from = words;
  Words to = scratch;
  for (unsigned pass = 0; pass < passes; ++pass) {
    std::size_t* start = starts.data() + pass * buckets;
    const unsigned shift = kKeyShift + pass * digitBits;
    for (std::size_t index = 0; index < count; ++index) {
      const std::uint64_t word = from.Get(index);
      to.Set(start[(word >> shift) & digitMask]++, word);
    }
    std::swap(from, to);
  }
  return from;
}

// The words in the lower half of `target`'s storage, sorted and unpacked into its entries.
void SortPackedWords(KeyValueArray& target, unsigned keyBits) {
  const std::size_t count = target.size();
  auto* storage = reinterpret_cast<unsigned char*>(target.data());
  const Words lower(storage);
  const Words upper(storage + count * sizeof(std::uint64_t));
  const Words sorted = RadixSortByKey(lower, upper, count, keyBits);
  // Each entry takes the room of two words: unpacking from the lower half runs backwards and from the
  // upper half forwards, so no word is overwritten before it is read.
  auto unpack = [&](std::size_t index) {
    const std::uint64_t word = sorted.Get(index);
    target[index] = KeyValue{word >> kKeyShift, word & kLargestNarrowValue};
  };
  if (sorted == lower)
    for (std::size_t index = count; index-- > 0;) unpack(index);
  else
    for (std::size_t index = 0; index < count; ++index) unpack(index);
}

}  // namespace

void StableSortNarrowPairs(KeyValueArray& entries, unsigned keyBits) {
  // Entry i takes the room of words 2i and 2i + 1, so word i can be written once entry i is read.
  Words words(reinterpret_cast<unsigned char*>(entries.data()));
  for (std::size_t index = 0; index < entries.size(); ++index)
    words.Set(index, (entries[index].key << kKeyShift) | entries[index].value);
  SortPackedWords(entries, keyBits);
}

void SortInvertedNarrowPairs(const KeyValueArray& entries, KeyValueArray& inverse, unsigned valueBits) {
  inverse.resize(entries.size());
  Words words(reinterpret_cast<unsigned char*>(inverse.data()));
  for (std::size_t index = 0; index < entries.size(); ++index)
    words.Set(index, (entries[index].value << kKeyShift) | entries[index].key);
  SortPackedWords(inverse, valueBits);
}

}  // namespace Offsets
