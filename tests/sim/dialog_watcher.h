#pragma once
// Plays the user in front of the plugin's dialogs: keeps the text of every dialog the process shows
// and closes it with OK, so a test that reaches a warning box or a fatal dialog neither blocks nor
// loses what the dialog said. Each text is also written to standard error as "caption: text", where a
// death test's pattern can find it after the process has ended.

#include <memory>
#include <string>
#include <vector>

namespace sim {

class DialogWatcher {
 public:
  // Inside a death test the texts must reach the dying process's standard error, which the test
  // reads: then POSIX, whose dialogs already are lines on standard error, leaves them there.
  enum class Keep { Texts, OnStandardErrorOnly };

  explicit DialogWatcher(Keep keep = Keep::Texts);
  ~DialogWatcher();
  DialogWatcher(const DialogWatcher&) = delete;
  DialogWatcher& operator=(const DialogWatcher&) = delete;

  // "caption: text" of each dialog shown since construction, in order (none on POSIX when only
  // standard error keeps them).
  std::vector<std::string> Texts();

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace sim
