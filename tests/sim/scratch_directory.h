#pragma once
// A fresh folder for one test, made the current directory, laid out like the game's folder: the
// plugin's files (log, address database, settings) are real files there. On POSIX it also holds the
// user's documents folder; on Windows the documents folder is the system's.

#include <filesystem>
#include <string>

namespace sim {

class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Root() const { return root; }
  // Data/SKSE/Plugins below the root, where the host keeps plugins and their files.
  std::filesystem::path PluginsFolder() const { return root / "Data" / "SKSE" / "Plugins"; }
  std::filesystem::path DocumentsFolder() const;
  std::filesystem::path LogPath() const;
  // The whole plugin log with '\n' line ends, or empty when there is none.
  std::string ReadLog() const;

 private:
  std::filesystem::path root;
  std::filesystem::path previousDirectory;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& content);

}  // namespace sim
