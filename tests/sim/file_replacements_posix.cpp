// inotify queues a folder's events as the renames happen, so everything before a Take is there to
// read at once. It merges an event into the one before it when the two are alike, so the renames
// away from the temporary name are watched too: they stand between two renames onto the file.
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "sim/file_replacements.h"

namespace sim {

struct FileReplacements::State {
  int queue = -1;
  std::string name;
};

FileReplacements::FileReplacements(const std::filesystem::path& file) : state(std::make_unique<State>()) {
  state->name = file.filename().string();
  state->queue = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (state->queue >= 0 && inotify_add_watch(state->queue, file.parent_path().c_str(), IN_MOVED_FROM | IN_MOVED_TO) < 0) {
    close(state->queue);
    state->queue = -1;
  }
}

FileReplacements::~FileReplacements() {
  if (state->queue >= 0) close(state->queue);
}

int FileReplacements::Take() {
  if (state->queue < 0) return -1;
  int count = 0;
  alignas(inotify_event) char buffer[16 * 1024];
  for (ssize_t length; (length = read(state->queue, buffer, sizeof buffer)) > 0;) {
    for (const char* at = buffer; at < buffer + length;) {
      inotify_event event;
      std::memcpy(&event, at, sizeof event);
      if ((event.mask & IN_Q_OVERFLOW) != 0) return -1;
      if ((event.mask & IN_MOVED_TO) != 0 && event.len > 0 && state->name == at + sizeof event) ++count;
      at += sizeof event + event.len;
    }
  }
  return count;
}

}  // namespace sim
