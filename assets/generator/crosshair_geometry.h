#pragma once
// The triangles of the two embedded crosshair models, built from their geometry; the generator
// writes them into assets/crosshair_models.cpp and the tests rebuild them to compare.

#include <vector>

#include "render/model.h"

namespace ModelGenerator {

// A light grey disc of radius 0.0525 inside a translucent black ring out to 0.1396: 96 triangles.
std::vector<Render::Model::Vertex> DotModelVertices();
// Four grey arrow marks on the ±X and ±Y axes pointing at the centre, each on a black outline:
// 80 triangles.
std::vector<Render::Model::Vertex> SkyrimModelVertices();

}  // namespace ModelGenerator
