#include "fuzz_game.h"

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "config/user_config.h"
#include "kit/debug_log.h"
#include "kit/string_cache.h"
#include "offsets/address_database.h"
#include "sim/address_database_writer.h"
#include "sim/game_strings.h"
#include "sim/scratch_directory.h"

namespace fuzz {

namespace {

std::set<std::string, std::less<>>& InternedStrings() {
  static std::set<std::string, std::less<>> table;
  return table;
}

// The game's constructor of an interned string (handle, text), of the very type the plugin calls it by:
// the undefined-behaviour sanitizer checks a call's function type. The handle's one field is its text.
StringCache::Ref* ConstructInterned(StringCache::Ref* handle, const char* text) {
  *reinterpret_cast<const char**>(handle) = InternedStrings().emplace(text).first->c_str();
  return handle;
}

// The arguments with their paths absolute, for the fuzzer to read after LLVMFuzzerInitialize.
void MakePathsAbsolute(int* argc, char*** argv) {
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  const std::filesystem::path start = std::filesystem::current_path();
  bool artifactPrefixGiven = false;
  // The fuzzer refuses a changed program path, so -jobs, which starts the program again, needs an
  // absolute one.
  arguments.emplace_back((*argv)[0]);
  for (int index = 1; index < *argc; ++index) {
    std::string argument = (*argv)[index];
    if (!argument.starts_with("-")) {
      argument = std::filesystem::absolute(argument).string();
    } else {
      for (const std::string flag : {"-dict=", "-artifact_prefix=", "-exact_artifact_path="}) {
        if (!argument.starts_with(flag)) continue;
        argument = flag + std::filesystem::absolute(argument.substr(flag.size())).string();
        artifactPrefixGiven = artifactPrefixGiven || flag == "-artifact_prefix=";
      }
    }
    arguments.push_back(argument);
  }
  if (!artifactPrefixGiven) arguments.push_back("-artifact_prefix=" + (start / "").string());
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(arguments.size());
  *argv = pointers.data();
}

}  // namespace

void EnterGameFolder(int* argc, char*** argv) {
  MakePathsAbsolute(argc, argv);
  // Reports of the sanitizers go to a copy of standard error, which StandardErrorOf leaves alone.
  __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(dup(STDERR_FILENO))));
  static const sim::ScratchDirectory folder;
  IDebugLog::SetPrintLevel(IDebugLog::kLevel_FatalError);

  // The plugin resolves the string constructor once for the process, at its first handle.
  sim::AddressDatabaseWriter database;
  database.Place(sim::kInternedStringConstructorId, &ConstructInterned).Write();
  FUZZ_CHECK(Offsets::GetDatabase().LoadFile(1, 5, 97, 0));
  const StringCache::Ref first("first");
  FUZZ_CHECK(first.Data() == InternedStrings().find("first")->c_str());
  Offsets::GetDatabase().Reset();
  std::filesystem::remove(sim::AddressDatabasePath());
}

void StartInput() {
  Config::followBones.clear();
  InternedStrings().clear();
}

std::filesystem::path PluginFile(const std::string& name) {
  return std::filesystem::current_path() / "Data" / "SKSE" / "Plugins" / name;
}

std::string ReadFile(const std::filesystem::path& path) { return sim::ReadFile(path); }

void WriteFile(const std::filesystem::path& path, const std::string& content) { sim::WriteFile(path, content); }

std::string StandardErrorOf(const std::function<void()>& run) {
  std::fflush(stderr);
  std::FILE* capture = std::tmpfile();
  FUZZ_CHECK(capture != nullptr);
  const int original = dup(STDERR_FILENO);
  dup2(fileno(capture), STDERR_FILENO);
  run();
  std::fflush(stderr);
  dup2(original, STDERR_FILENO);
  close(original);
  std::string text;
  std::rewind(capture);
  char block[4096];
  for (std::size_t read; (read = std::fread(block, 1, sizeof block, capture)) != 0;) text.append(block, read);
  std::fclose(capture);
  return text;
}

void Fail(const char* property, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
