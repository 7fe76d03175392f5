#include "config.h"

namespace Config {

void ReadConfigFile() {}

}  // namespace Config
