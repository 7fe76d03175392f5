/*
 * Streams a file through one fixed buffer. Opening leaves it empty, so the first non-empty Take
 * goes to Refill, which slides unread bytes to the front and reads more behind them.
 */
#include "offsets/file_reader.h"

#include <system_error>

#include "platform/platform.h"

namespace Offsets {

FileReader::~FileReader() {
  if (file != nullptr) std::fclose(file);
}

bool FileReader::Open(const std::filesystem::path& path) {
  file = Platform::OpenFile(path, "rb");
  if (file == nullptr) return false;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  fileSize = error ? 0 : static_cast<std::uint64_t>(size);
  buffer = std::make_unique<std::uint8_t[]>(kCapacity + kReadableSlack);
  cursor = buffer.get();
  end = buffer.get();
  return true;
}

std::uint64_t FileReader::RemainingBytes() const {
  // Bytes fetched but not yet taken count as remaining: 100 fetched with 30 unread makes 70
  // consumed.
  const std::uint64_t consumed = bytesFetched - static_cast<std::uint64_t>(end - cursor);
  return fileSize > consumed ? fileSize - consumed : 0;
}

bool FileReader::Refill(std::size_t size) {
  if (file == nullptr || size > kCapacity) return false;
  // Keep the unread tail, then fill the rest of the buffer in as few reads as the file allows.
  std::uint8_t* start = buffer.get();
  const std::size_t kept = static_cast<std::size_t>(end - cursor);
  std::memmove(start, cursor, kept);
  std::size_t filled = kept;
  while (filled < size) {
    // Asks for all the free room, not just the shortfall, but stops short of the slack.
    const std::size_t read = std::fread(start + filled, 1, kCapacity - filled, file);
    if (read == 0) break;
    filled += read;
    bytesFetched += read;
  }
  // Done even on failure, so the unread tail can still be taken.
  cursor = start;
  end = start + filled;
  return filled >= size;
}

}  // namespace Offsets
