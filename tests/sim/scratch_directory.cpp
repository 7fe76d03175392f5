/*
 * Gives a test its own temporary folder, makes it the current directory and points the documents
 * folder below it. The destructor restores the earlier directory and deletes the tree. Both affect
 * the whole process, so two of these objects must be nested, not interleaved.
 */
#include "sim/scratch_directory.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

#include "sim/system.h"

namespace sim {

ScratchDirectory::ScratchDirectory() : previousDirectory(std::filesystem::current_path()) {
  static std::atomic<int> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // The process id separates parallel test processes, and the counter separates folders made
  // within one process.
  root = std::filesystem::temp_directory_path() /
         ("tavrune-" + std::to_string(ProcessId()) + "-" + std::to_string(stamp) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(PluginsFolder());
  std::filesystem::current_path(root);
  UseDocumentsFolderBelow(root);
  std::error_code ignored;
  // This follows the redirection because LogPath depends on the documents folder. Removing an old
  // log keeps its text out of ReadLog.
  std::filesystem::remove(LogPath(), ignored);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // Leaving the folder comes first, since Windows does not delete a process's current directory.
  std::filesystem::current_path(previousDirectory, ignored);
  std::filesystem::remove_all(root, ignored);
}

std::filesystem::path ScratchDirectory::DocumentsFolder() const { return sim::DocumentsFolder(); }

std::filesystem::path ScratchDirectory::LogPath() const {
  return DocumentsFolder() / "My Games" / "Skyrim Special Edition" / "SKSE" / "Tavrune.log";
}

std::string ScratchDirectory::ReadLog() const {
  std::string log = ReadFile(LogPath());
  std::erase(log, '\r');  // the log is a text file: CR LF on Windows
  return log;
}

// A file that cannot be opened reads as empty text.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
}

}  // namespace sim
