#pragma once
// Every key of the in-game menu as its families spell it, written out here apart from the plugin's
// tables: the value type, the directions, and the field the key reaches as a JSON pointer into the
// settings file ("/standing/sideOffset"). A group key names the member it writes in each of its ten
// groups ("/sideOffset"); "D3DHooked" reaches no field.

#include <string>
#include <vector>

namespace test {

enum class ValueType { Bool, Float, Int, String };

struct SettingKey {
  std::string key;
  ValueType type;
  bool get;
  bool set;
  std::string field;
  bool group = false;
};

const std::vector<SettingKey>& AllSettingKeys();

// The ten groups a group key writes, as JSON keys.
const std::vector<std::string>& GroupKeyGroups();

}  // namespace test
