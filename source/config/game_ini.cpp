/*
 * Reads a fixed table of INI entries into the global gameConfig, each row tying a float member to
 * its section, key and fallback text. A further float setting needs only a new row, as the loop in
 * ReadGameIniValues treats them all alike.
 */
#include "config/game_ini.h"

#include <cstdint>
#include <cwchar>
#include <filesystem>

#include "config/user_config.h"
#include "log.h"
#include "platform/platform.h"

namespace Config {

namespace {

struct IniValue {
  float GameConfig::*field;
  const wchar_t* section;
  const wchar_t* key;
  const wchar_t* defaultText;
};

constexpr IniValue kIniValues[] = {
    {&GameConfig::f3PArrowTiltUpAngle, L"Combat", L"f3PArrowTiltUpAngle", L"2.5"},
    {&GameConfig::f3PBoltTiltUpAngle, L"Combat", L"f3PBoltTiltUpAngle", L"2.5"},
    {&GameConfig::fNearDistance, L"Display", L"fNearDistance", L"15.0"},
    {&GameConfig::fMinCurrentZoom, L"Camera", L"fMinCurrentZoom", L"-0.200000003"},
};

// At most 15 characters of a value, and the terminator.
constexpr std::uint32_t kValueBufferSize = 16;

}  // namespace

void ReadGameIniValues() {
  std::filesystem::path documents;
  if (!Platform::DocumentsFolder(documents)) {
    LogWarning("Failed to locate My Documents folder, using defualt game config values.");
    return;
  }
  const std::filesystem::path path =
      documents / Platform::PathFromText("My Games\\Skyrim Special Edition\\Skyrim.ini");
  for (const IniValue& value : kIniValues) {
    wchar_t text[kValueBufferSize] = {};
    // An empty value gives a count of zero and is skipped, since wcstof would turn it into 0.
    // Parsing stops at the first character that cannot belong to the number.
    if (Platform::ReadIniString(value.section, value.key, value.defaultText, text, kValueBufferSize, path) != 0)
      gameConfig.*value.field = std::wcstof(text, nullptr);
  }
}

}  // namespace Config
