#pragma once
// The host kit's value record of the game's interface movies (0x18 bytes), as the movie view reads and
// writes it: a type code and an eight-byte payload, with an interface pointer for values the movie
// manages. The plugin makes only unmanaged values (numbers, bools, texts it keeps alive itself) and
// reads numbers back.

#include <cstddef>
#include <cstdint>
#include <optional>

struct GFxValue {
  enum Type : std::uint32_t {
    kUndefined = 0,
    kNull = 1,
    kBool = 2,
    kNumber = 3,
    kString = 4,
    kWideString = 5,
    kObject = 6,
    kArray = 7,
    kDisplayObject = 8,
  };
  // Set on values whose payload the movie manages (and counts); the low bits still name the type.
  static constexpr std::uint32_t kManagedFlag = 0x40;
  // The bits a type test looks at.
  static constexpr std::uint32_t kTypeMask = 0x8F;

  union Payload {
    double number;
    bool boolean;
    const char* string;
    void* object;
  };

  void* objectInterface = nullptr;  // non-null only for managed values
  std::uint32_t type = kUndefined;
  std::uint32_t padding0C = 0;
  Payload data{.number = 0.0};

  static GFxValue Number(double number) {
    GFxValue value;
    value.type = kNumber;
    value.data.number = number;
    return value;
  }
  static GFxValue Bool(bool boolean) {
    GFxValue value;
    value.type = kBool;
    value.data.object = nullptr;
    value.data.boolean = boolean;
    return value;
  }
  // The text is not copied: it must outlive every call the value is passed to.
  static GFxValue String(const char* text) {
    GFxValue value;
    value.type = kString;
    value.data.string = text;
    return value;
  }

  // The number the value holds; nothing for any other type, a missing variable's undefined among them.
  // (The kit's own getter stops the game on those.)
  std::optional<double> GetNumber() const {
    if ((type & kTypeMask) != kNumber) return std::nullopt;
    return data.number;
  }
};
static_assert(sizeof(GFxValue) == 0x18);
static_assert(offsetof(GFxValue, objectInterface) == 0x00);
static_assert(offsetof(GFxValue, type) == 0x08);
static_assert(offsetof(GFxValue, data) == 0x10);
