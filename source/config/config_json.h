#pragma once
// The settings records as JSON values, for the settings and preset files. The JSON library finds these
// hooks by argument-dependent look-up when a record is turned into a value or taken out of one.
//
// Reading fills a freshly default-constructed record key by key: a missing key keeps the field's
// default, a present key of the wrong kind raises the library's type error, which fails the whole
// read. Nothing is validated: an enumeration value that names nothing is kept. A number beyond what a
// field's type can hold becomes the nearest value it holds (for a float, the largest of its sign).

#include <nlohmann/json.hpp>

#include "config/user_config.h"

namespace Config {

void to_json(nlohmann::json& json, const Color& color);
void from_json(const nlohmann::json& json, Color& color);

void to_json(nlohmann::json& json, const OffsetGroup& group);
void from_json(const nlohmann::json& json, OffsetGroup& group);

void to_json(nlohmann::json& json, const UserConfig& config);
void from_json(const nlohmann::json& json, UserConfig& config);

void to_json(nlohmann::json& json, const Preset& preset);
void from_json(const nlohmann::json& json, Preset& preset);

}  // namespace Config
