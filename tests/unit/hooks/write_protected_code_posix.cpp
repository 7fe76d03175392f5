// A commit that cannot write a function's entry: code in a sealed memory file, whose mapping the
// system never lets become writable.
#include "detours/detours.h"
#include "hooks/function_detour.h"

#include "platform/platform.h"
#include "unit/machine_code.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace {

using Detours::Status;

// Both tests hand the address of such a pointer to the detour code, so each sets it to a
// function's entry first. After a failed commit it must still hold that entry.
void* sealedOriginal = nullptr;
void* writableOriginal = nullptr;
int SealedReplacement() { return 0; }
int WritableReplacement() { return 0; }

// push rbx; sub rsp, 0x20; mov eax, 7; add rsp, 0x20; pop rbx; ret
constexpr std::uint8_t kFunction[] = {0x53, 0x48, 0x83, 0xEC, 0x20, 0xB8, 0x07, 0,
                                      0,    0,    0x48, 0x83, 0xC4, 0x20, 0x5B, 0xC3};

// One page of executable code holding kFunction that cannot be patched. If any step of the setup
// fails, memory stays null and the tests skip themselves.
class SealedCode {
 public:
  SealedCode() {
    const int file = memfd_create("sealed-code", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (file < 0) return;
    const std::size_t page = Platform::PageSize();
    // The order matters: the file is sized and filled before F_SEAL_WRITE, which refuses every
    // later write. The other two seals fix its size, so the mapped page cannot lose its backing.
    const bool filled = ftruncate(file, static_cast<off_t>(page)) == 0 &&
                        pwrite(file, kFunction, sizeof kFunction, 0) == static_cast<ssize_t>(sizeof kFunction) &&
                        fcntl(file, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW) == 0;
    // The mapping has to be shared. A private one could still be made writable, because its writes
    // go to copies of the pages and not to the sealed file.
    void* mapped = filled ? mmap(nullptr, page, PROT_READ | PROT_EXEC, MAP_SHARED, file, 0) : MAP_FAILED;
    // The mapping keeps the file alive, so the descriptor is not needed any more, whether or not
    // mmap succeeded.
    close(file);
    if (mapped != MAP_FAILED) memory = static_cast<std::uint8_t*>(mapped);
  }
  ~SealedCode() {
    if (memory != nullptr) munmap(memory, Platform::PageSize());
  }
  std::uint8_t* memory = nullptr;
};

// Pairs a target that can be patched with one that cannot: both attaches succeed, the failure
// appears only at the commit, and neither the pointers nor the writable code may show a trace of
// it.
TEST(WriteProtectedCode, ACommitThatCannotWriteChangesNothing) {
  SealedCode sealed;
  if (sealed.memory == nullptr) GTEST_SKIP() << "no sealed memory files on this system";
  TestCode::NearCode code;
  const TestCode::Area writable = code.Next();
  std::memcpy(writable.function, kFunction, sizeof kFunction);
  writableOriginal = writable.function;
  sealedOriginal = sealed.memory;

  ASSERT_EQ(Detours::BeginTransaction(), Status::Ok);
  ASSERT_EQ(Detours::Attach(&writableOriginal, reinterpret_cast<void*>(&WritableReplacement)), Status::Ok);
  ASSERT_EQ(Detours::Attach(&sealedOriginal, reinterpret_cast<void*>(&SealedReplacement)), Status::Ok);
  EXPECT_EQ(Detours::Commit(), Status::ProtectFailed);
  EXPECT_EQ(sealedOriginal, static_cast<void*>(sealed.memory));
  EXPECT_EQ(writableOriginal, static_cast<void*>(writable.function));
  EXPECT_EQ(std::memcmp(writable.function, kFunction, sizeof kFunction), 0) << "the written entry was undone";
  // Running the function as well shows that its page is still executable; kFunction returns 7, the
  // replacement 0.
  EXPECT_EQ(TestCode::Call(writable.function), 7);
}

TEST(WriteProtectedCode, TheWrapperReportsAFailedCommitAsAFailure) {
  SealedCode sealed;
  if (sealed.memory == nullptr) GTEST_SKIP() << "no sealed memory files on this system";
  sealedOriginal = sealed.memory;
  Hooks::FunctionDetour detour(&sealedOriginal, reinterpret_cast<void*>(&SealedReplacement));
  EXPECT_FALSE(detour.Attach());
  EXPECT_EQ(sealedOriginal, static_cast<void*>(sealed.memory));
  EXPECT_EQ(std::memcmp(sealed.memory, kFunction, sizeof kFunction), 0);
}

}  // namespace
