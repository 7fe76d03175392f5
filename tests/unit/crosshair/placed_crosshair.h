#pragma once
// A world crosshair kind without a mesh: only the placement and the model matrix every kind shares.

#include <memory>

#include "crosshair/base.h"

namespace test {

class PlacedCrosshair : public Crosshair::Base {
 public:
  void Create3D(Render::_D3DContext&, std::shared_ptr<Render::CBuffer>&) override {}
  void Render(Render::_D3DContext&, float, float, bool) override {}
};

}  // namespace test
