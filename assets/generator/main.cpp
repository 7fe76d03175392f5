// Writes the embedded crosshair models' source: crosshair_model_generator <output .cpp file>.

#include <fstream>
#include <iostream>

#include "model_source.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: crosshair_model_generator <output .cpp file>\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << ModelGenerator::CrosshairModelsSource();
  out.close();
  if (!out) {
    std::cerr << "crosshair_model_generator: could not write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
