#pragma once
// The embedded crosshair models as bytes of the model format and as the C++ source that compiles
// them into the plugin (assets/crosshair_models.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include "render/model.h"

namespace ModelGenerator {

// A model of one mesh with an empty name holding `vertices`.
std::vector<std::uint8_t> EncodeModel(const std::vector<Render::Model::Vertex>& vertices);

// The whole text of assets/crosshair_models.cpp.
std::string CrosshairModelsSource();

}  // namespace ModelGenerator
