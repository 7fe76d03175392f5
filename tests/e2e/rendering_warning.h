#pragma once
// The warning box the plugin shows when it cannot hook Direct3D, as the dialog watcher reads it.

#include <string>

namespace test {

inline const std::string kDirectXWarning =
    "TavruneCamera: Tavrune: Failed to hook DirectX, Rendering features will be disabled. Try running with "
    "overlay software disabled if this warning keeps occurring.";

}  // namespace test
