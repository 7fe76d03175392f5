#pragma once
// The followed-bone list: the skeleton node names, in order of preference, gathered from every file in
// "Data/SKSE/Plugins" whose name begins "Tavrune_FollowBones_".

#include <string>

namespace Config {

// Fills Config::followBones from the list files, one name per line; blank lines and lines beginning
// "//" are skipped. With no name at all the user is warned and the third-person camera node is used.
void LoadBonesList();

// Removes ASCII white space from both ends.
void Trim(std::string& text);

}  // namespace Config
