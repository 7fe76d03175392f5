#include "record_checks.h"

#include <cmath>

#include "config/config_json.h"

namespace fuzz {

namespace {

bool EveryNumberFinite(const nlohmann::json& value) {
  if (value.is_number_float()) return std::isfinite(value.get<double>());
  if (value.is_object())
    for (const auto& item : value)
      if (!EveryNumberFinite(item)) return false;
  return true;
}

}  // namespace

// The record's own JSON form visits every float field, the nested ones included.
bool EverySettingFinite(const Config::UserConfig& config) { return EveryNumberFinite(nlohmann::json(config)); }

std::string SavedText(const Config::UserConfig& config) { return nlohmann::json(config).dump() + "\n"; }

}  // namespace fuzz
