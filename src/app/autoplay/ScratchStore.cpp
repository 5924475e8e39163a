#include "app/autoplay/ScratchStore.h"

#include <unistd.h>

#include <climits>
#include <string>

namespace {
// The path of an open file or folder, or "" where the system does not say.
std::string PathOf(int fd) {
  char buf[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(link.c_str(), buf, sizeof buf);
  return n > 0 && static_cast<size_t>(n) < sizeof buf ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

bool Inside(const std::string& path, const std::string& folder) {
  return !folder.empty() && path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

// A folder kept in memory, when the system has one we may write in.
std::string MemoryFolder() {
  const char* shm = "/dev/shm";
  return access(shm, W_OK | X_OK) == 0 ? shm : "";
}
}  // namespace

ScratchStore::ScratchStore(const std::string& prefix)
    : folder_(prefix, MemoryFolder()), before_(DurableFile::Calls::Current()) {
  if (path().empty()) return;  // no folder: the caller's store is elsewhere
  char real[PATH_MAX];
  const std::string folder = realpath(path().c_str(), real) ? std::string(real) : path();
  auto flush = before_.fsync;
  DurableFile::Calls::Current().fsync = [folder, flush](int fd) {
    return Inside(PathOf(fd), folder) ? 0 : flush(fd);
  };
}

ScratchStore::~ScratchStore() { DurableFile::Calls::Current() = before_; }
