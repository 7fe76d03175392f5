#pragma once
// The HLSL sources the plugin compiles at run time, carried inside it (assets/*.hlsl, embedded when
// building). Each has one entry point, "main"; matrices arrive column-major and multiply column
// vectors.

#include <string_view>

namespace Render {

extern const std::string_view MeshVS;
extern const std::string_view MeshPS;
extern const std::string_view LineVS;
extern const std::string_view LinePS;

}  // namespace Render
