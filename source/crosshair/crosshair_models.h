#pragma once
// The two crosshair models compiled into the plugin, in the plugin's model format (render/model.h):
// one mesh each with an empty name, 288 and 240 vertices. Their bytes are generated from the
// crosshairs' geometry by assets/generator into assets/crosshair_models.cpp.

#include <array>
#include <cstdint>

namespace Crosshair {

// A grey disc in a translucent black ring, about 0.14 model units across its radius.
extern const std::array<std::uint8_t, 13968> DotModel;
// Four grey arrow marks on black outlines pointing at the centre, within ±1 model unit.
extern const std::array<std::uint8_t, 11664> SkyrimModel;

}  // namespace Crosshair
