// POSIX implementation of the platform seam, for the Linux build that runs inside the simulated game.
// Where Windows has a facility Linux lacks, this file gives the closest stand-in and says so.
#include "platform/platform.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string_view>

namespace Platform {

namespace {

struct ModuleSearch {
  const char* name;
  void* base;
};

int MatchModule(dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<ModuleSearch*>(data);
  const char* path = info->dlpi_name != nullptr ? info->dlpi_name : "";
  const char* slash = std::strrchr(path, '/');
  const char* fileName = slash != nullptr ? slash + 1 : path;
  const bool wanted = search->name == nullptr ? true : std::strcmp(fileName, search->name) == 0 && *path != '\0';
  if (!wanted) return 0;
  search->base = reinterpret_cast<void*>(info->dlpi_addr);
  return 1;
}

int NativeProtection(std::uint32_t flags) { return static_cast<int>(flags); }

// mprotect does not report the old protection, so read it from the kernel's map of the process.
bool CurrentProtection(const void* address, std::uint32_t* flags) {
  std::ifstream maps("/proc/self/maps");
  const auto wanted = reinterpret_cast<std::uintptr_t>(address);
  std::string line;
  while (std::getline(maps, line)) {
    unsigned long start = 0;
    unsigned long end = 0;
    char permissions[5] = {};
    if (std::sscanf(line.c_str(), "%lx-%lx %4s", &start, &end, permissions) != 3) continue;
    if (wanted < start || wanted >= end) continue;
    *flags = (permissions[0] == 'r' ? PROT_READ : 0) | (permissions[1] == 'w' ? PROT_WRITE : 0) |
             (permissions[2] == 'x' ? PROT_EXEC : 0);
    return true;
  }
  return false;
}

void PageSpan(void* address, std::size_t size, void** first, std::size_t* length) {
  const std::uintptr_t page = PageSize();
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(address) & ~(page - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(address) + size + page - 1) & ~(page - 1);
  *first = reinterpret_cast<void*>(begin);
  *length = end - begin;
}

}  // namespace

void* MainModuleBase() {
  ModuleSearch search{nullptr, nullptr};
  dl_iterate_phdr(MatchModule, &search);  // the executable is always the first object listed
  return search.base;
}

void* ModuleBase(const char* name) {
  ModuleSearch search{name, nullptr};
  dl_iterate_phdr(MatchModule, &search);
  return search.base;
}

// Stand-in for the version resource: the executable may export a null-terminated table of
// sub-block / text pairs named "HostVersionResource" (the simulated game does).
bool ExecutableVersionText(const char* subBlock, std::string& text) {
  void* self = dlopen(nullptr, RTLD_LAZY);
  const auto* table = static_cast<const char* const*>(dlsym(self, "HostVersionResource"));
  dlclose(self);
  if (table == nullptr) return false;
  for (; table[0] != nullptr; table += 2) {
    if (std::strcmp(table[0], subBlock) != 0) continue;
    if (table[1] == nullptr) return false;
    text = table[1];
    return true;
  }
  return false;
}

std::filesystem::path PathFromText(const char* text) {
  std::string path = text;
  for (char& c : path)
    if (c == '\\') c = '/';
  return std::filesystem::path(path);
}

std::filesystem::path PathFromText(const wchar_t* text) { return PathFromText(Utf8FromWide(text).c_str()); }

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) { return std::fopen(path.c_str(), mode); }

// Stand-in for the shell's documents folder: $HOME/Documents.
bool DocumentsFolder(std::filesystem::path& folder) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return false;
  std::error_code error;
  std::filesystem::path documents = std::filesystem::path(home) / "Documents";
  std::filesystem::create_directories(documents, error);
  if (error) return false;
  folder = documents;
  return true;
}

bool FlushToDisk(std::FILE* file) { return fsync(fileno(file)) == 0; }

bool MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool IsLinkedFile(const std::filesystem::path& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) return false;
  return S_ISLNK(status.st_mode) || status.st_nlink > 1;
}

namespace {

std::wstring_view TrimIniBlanks(std::wstring_view text) {
  constexpr std::wstring_view blanks = L" \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::wstring_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  const auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

// The first value of `key` in a section named `section`, read from the INI text.
bool FindIniValue(std::wstring_view text, std::wstring_view section, std::wstring_view key, std::wstring_view& value) {
  bool inSection = false;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(L'\n'), text.size());
    const std::wstring_view line = TrimIniBlanks(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.front() == L'[') {
      const std::wstring_view name = line.substr(1, line.find(L']') - 1);
      inSection = SameIgnoringCase(TrimIniBlanks(name), section);
      continue;
    }
    if (!inSection) continue;
    const std::size_t equals = line.find(L'=');
    if (!SameIgnoringCase(TrimIniBlanks(line.substr(0, equals)), key)) continue;
    value = equals == std::wstring_view::npos ? std::wstring_view() : TrimIniBlanks(line.substr(equals + 1));
    return true;
  }
  return false;
}

}  // namespace

// Stand-in for the system's profile reader, for the INI files the plugin reads (UTF-8 text).
std::uint32_t ReadIniString(const wchar_t* section, const wchar_t* key, const wchar_t* defaultText, wchar_t* buffer,
                            std::uint32_t size, const std::filesystem::path& path) {
  std::string content;
  if (std::FILE* file = OpenFile(path, "rb")) {
    char block[4096];
    for (std::size_t read; (read = std::fread(block, 1, sizeof block, file)) != 0;) content.append(block, read);
    std::fclose(file);
  }
  const std::wstring text = WideFromUtf8(content);
  std::wstring_view value = defaultText != nullptr ? defaultText : L"";
  FindIniValue(text, section, key, value);
  if (size == 0) return 0;
  const std::size_t count = std::min<std::size_t>(value.size(), size - 1);
  value.copy(buffer, count);
  buffer[count] = L'\0';
  return static_cast<std::uint32_t>(count);
}

std::int64_t PerformanceCounter() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::int64_t PerformanceFrequency() { return 1000000000; }

std::uint32_t MillisecondClock() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
}

void ShowCursor() {}

// Stand-in for the system's fatal box: the text goes to standard error, and the process ends at once
// without running exit handlers, as FatalAppExitW does.
void ExitWithMessage(const wchar_t* message) {
  std::fprintf(stderr, "TavruneCamera fatal: %s\n", Utf8FromWide(message).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// Stand-in for the modal box: nobody can press OK, so the text goes to standard error and the call
// returns as if the user had closed it.
void ErrorMessageBox(const wchar_t* text, const wchar_t* caption) {
  std::fprintf(stderr, "%s: %s\n", Utf8FromWide(caption).c_str(), Utf8FromWide(text).c_str());
  std::fflush(stderr);
}

std::size_t PageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

std::size_t AllocationGranularity() { return PageSize(); }

bool MakeWritable(void* address, std::size_t size, std::uint32_t* previous) {
  std::uint32_t flags = 0;
  if (!CurrentProtection(address, &flags)) return false;
  void* first = nullptr;
  std::size_t length = 0;
  PageSpan(address, size, &first, &length);
  if (mprotect(first, length, NativeProtection(flags | PROT_READ | PROT_WRITE)) != 0) return false;
  *previous = flags;
  return true;
}

void RestoreProtection(void* address, std::size_t size, std::uint32_t previous) {
  void* first = nullptr;
  std::size_t length = 0;
  PageSpan(address, size, &first, &length);
  mprotect(first, length, NativeProtection(previous));
}

void* AllocateNear(const void* target, std::size_t size) {
  // Ask for fixed addresses stepping outwards from `target`, never replacing an existing mapping, while
  // a block below starts or a block above ends within reach.
  const std::uintptr_t page = PageSize();
  const std::uintptr_t origin = reinterpret_cast<std::uintptr_t>(target) & ~(page - 1);
  const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(target) - origin;
  const std::uintptr_t step = 0x10000;
  for (std::uintptr_t distance = step;; distance += step) {
    const bool belowInReach = distance + offset <= kNearReach;
    const bool aboveInReach = distance + size <= kNearReach + offset;
    if (!belowInReach && !aboveInReach) return nullptr;
    for (const std::uintptr_t probe : {belowInReach ? origin - distance : 0, aboveInReach ? origin + distance : 0}) {
      if (probe < 0x10000 || probe > 0x7FFFFFFFFFFF) continue;
      void* block = mmap(reinterpret_cast<void*>(probe), size, PROT_READ | PROT_WRITE | PROT_EXEC,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
      if (block == MAP_FAILED) continue;
      if (block == reinterpret_cast<void*>(probe)) return block;
      munmap(block, size);  // an old kernel ignored the flag and placed it elsewhere
    }
  }
}

void Free(void* address, std::size_t size) { munmap(address, size); }

void FlushInstructionCache(const void* address, std::size_t size) {
  auto* begin = static_cast<char*>(const_cast<void*>(address));
  __builtin___clear_cache(begin, begin + size);
}

void* CurrentThread() { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(pthread_self())); }

// The kernel copies between two places of this process and answers EFAULT for a page it cannot read,
// where a plain copy would fault.
bool ReadMemory(const void* address, void* buffer, std::size_t size) {
  iovec local{buffer, size};
  iovec remote{const_cast<void*>(address), size};
  return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

bool IsExecutable(const void* address) {
  std::uint32_t flags = 0;
  return CurrentProtection(address, &flags) && (flags & PROT_EXEC) != 0;
}

// --- Detour memory -------------------------------------------------------------------------------

void* AllocateExecutable(std::size_t size) {
  void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return block == MAP_FAILED ? nullptr : block;
}

std::wstring WideFromUtf8(const std::string& text) {
  std::wstring wide;
  wide.reserve(text.size());
  const char* cursor = text.data();
  const char* end = cursor + text.size();
  while (cursor < end) {
    // Decode UTF-8 by hand: the C library's conversion depends on the process locale.
    const auto lead = static_cast<unsigned char>(*cursor);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || end - cursor <= extra) {
      wide.push_back(L'\xFFFD');
      ++cursor;
      continue;
    }
    std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = true;
    for (int i = 1; i <= extra; ++i) {
      const auto next = static_cast<unsigned char>(cursor[i]);
      valid = valid && (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    wide.push_back(valid ? static_cast<wchar_t>(code) : L'\xFFFD');
    cursor += valid ? extra + 1 : 1;
  }
  return wide;
}

std::string Utf8FromWide(const std::wstring& text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (const wchar_t character : text) {
    const auto code = static_cast<std::uint32_t>(character);
    if (code < 0x80) {
      narrow.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      narrow.push_back(static_cast<char>(0xC0 | (code >> 6)));
      narrow.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      narrow.push_back(static_cast<char>(0xE0 | (code >> 12)));
      narrow.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      narrow.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      narrow.push_back(static_cast<char>(0xF0 | (code >> 18)));
      narrow.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      narrow.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      narrow.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return narrow;
}

}  // namespace Platform
