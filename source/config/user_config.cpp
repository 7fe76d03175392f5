#include "config/user_config.h"

namespace Config {

// Never reallocated: the camera keeps the pointers it takes for the life of the process.
UserConfig currentConfig;
GameConfig gameConfig;
std::vector<StringCache::Ref> followBones;

UserConfig* GetCurrentConfig() { return &currentConfig; }

const GameConfig* GetGameConfig() { return &gameConfig; }

const std::vector<StringCache::Ref>* GetFollowBones() { return &followBones; }

}  // namespace Config
