#pragma once
// What every fuzz target runs in: a game folder of its own (the simulated game's scratch folder), made
// the current directory before the first input, with the user's documents folder below it, the
// plugin's log silent on the console, and the game's string constructor in the address database, so
// that the plugin's handles hold their texts as in the game.
//
// The stand-in string table behind that constructor starts empty with every input: a long run keeps
// its memory bounded, and a handle that outlives its input reads freed memory, which the address
// sanitizer reports.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace fuzz {

// Once, from LLVMFuzzerInitialize with its arguments. The paths the fuzzer is given (inputs, corpus
// folders, the dictionary, where to keep a breaking input) are made absolute against the folder it
// started in first, and a breaking input is kept there unless the arguments say where: relative to
// the game folder, which goes at exit, it would be lost.
void EnterGameFolder(int* argc, char*** argv);
// At the start of every input: an empty string table and an empty followed-bone list.
void StartInput();

// A file of the host's plugin folder ("Data/SKSE/Plugins/<name>").
std::filesystem::path PluginFile(const std::string& name);
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& content);

// What `run` wrote to standard error, where the stand-in of the warning box writes. Sanitizer reports
// still reach the real standard error meanwhile.
std::string StandardErrorOf(const std::function<void()>& run);

// Ends the run as a crash that names the property broken, so the fuzzer keeps the input.
[[noreturn]] void Fail(const char* property, const char* file, int line);

}  // namespace fuzz

#define FUZZ_CHECK(property) \
  ((property) ? static_cast<void>(0) : ::fuzz::Fail(#property, __FILE__, __LINE__))
