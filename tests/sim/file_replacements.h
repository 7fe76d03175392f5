#pragma once
// Counts the saves of one file that replace it whole, as the plugin saves its settings: another file
// of its folder renamed onto its name. The system reports each rename; a count includes every rename
// made before it is taken.

#include <filesystem>
#include <memory>

namespace sim {

class FileReplacements {
 public:
  explicit FileReplacements(const std::filesystem::path& file);
  ~FileReplacements();
  FileReplacements(const FileReplacements&) = delete;
  FileReplacements& operator=(const FileReplacements&) = delete;

  // The replacements since construction or since the last Take; -1 when the system lost count.
  int Take();

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace sim
