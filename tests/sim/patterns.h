#pragma once
// Death tests match what a dying process wrote with a pattern; these turn plain text into one that
// matches it literally, on POSIX (extended expressions) and on Windows (GoogleTest's simple ones).

#include <string>

namespace sim {

inline std::string LiteralPattern(const std::string& text) {
  std::string pattern;
  for (const char c : text) {
    if (std::string(".[]{}()\\*+?^$|").find(c) != std::string::npos) pattern.push_back('\\');
    pattern.push_back(c);
  }
  return pattern;
}

// A dialog's text as the dialog watcher or the POSIX stand-in of the dialog writes it: after its caption.
inline std::string DialogPattern(const std::string& text) { return ": " + LiteralPattern(text); }

}  // namespace sim
