// On POSIX the plugin's dialogs are lines on standard error ("caption: text"); nobody has to press OK.
// The watcher diverts standard error into a file for its lifetime and reads the lines back.
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "sim/dialog_watcher.h"

namespace sim {

struct DialogWatcher::State {
  std::FILE* capture = nullptr;
  int savedError = -1;
};

DialogWatcher::DialogWatcher(Keep keep) : state(std::make_unique<State>()) {
  if (keep == Keep::OnStandardErrorOnly) return;
  std::fflush(stderr);
  state->capture = std::tmpfile();
  state->savedError = dup(STDERR_FILENO);
  dup2(fileno(state->capture), STDERR_FILENO);
}

DialogWatcher::~DialogWatcher() {
  if (state->capture == nullptr) return;
  const std::vector<std::string> texts = Texts();
  dup2(state->savedError, STDERR_FILENO);
  close(state->savedError);
  std::fclose(state->capture);
  for (const std::string& text : texts) std::fprintf(stderr, "%s\n", text.c_str());
}

std::vector<std::string> DialogWatcher::Texts() {
  std::vector<std::string> texts;
  if (state->capture == nullptr) return texts;
  std::fflush(stderr);
  std::rewind(state->capture);
  char line[8192];
  while (std::fgets(line, sizeof line, state->capture) != nullptr) {
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    texts.push_back(text);
  }
  std::fseek(state->capture, 0, SEEK_END);
  return texts;
}

}  // namespace sim
