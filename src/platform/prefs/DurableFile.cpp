/*
 * Reads, replaces and sets aside small files with POSIX calls, and turns failures into text for
 * the caller's `error`. Replace depends on its order: the temporary file is complete and synced
 * before the rename makes it visible, and the folder is synced after that. Its fsync and rename go
 * through the shared table behind Calls::Current, so an entry swapped there affects later
 * replacements until Reset. MoveAside calls the system directly.
 */
#include "platform/prefs/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {
// Far beyond any real store; a bigger file is damage, not preferences.
constexpr size_t kMaxBytes = 16u << 20;

std::string Reason(int err) { return std::strerror(err); }

std::string FolderOf(const std::string& path) {
  auto parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// One write may take only part of the data, so the loop goes on from `done`; a call interrupted by
// a signal is simply repeated. On false, errno holds the reason for the caller's message.
bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of zero sets no errno, and the caller would report a stale one.
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename is a change to the folder, so it lasts through a power cut only once the folder
// itself is synced.
bool SyncFolder(const std::string& folder, std::string& error) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open folder " + folder + ": " + Reason(errno);
    return false;
  }
  bool ok = DurableFile::Calls::Current().fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
  if (!ok) error = "fsync of folder " + folder + " failed: " + Reason(errno);
  ::close(fd);
#ifdef __EMSCRIPTEN__
  // In a page the files live in memory; the lasting copy is the browser's
  // storage, which the page writes out now (web/page-storage.js).
  if (ok) EM_ASM({ if (Module['bhPersist']) Module['bhPersist'](); });
#endif
  return ok;
}
}  // namespace

DurableFile::Calls& DurableFile::Calls::Current() {
  static Calls calls{::fsync, ::rename};
  return calls;
}

void DurableFile::Calls::Reset() { Current() = Calls{::fsync, ::rename}; }

std::string DurableFile::TempPath(const std::string& path) { return path + ".tmp"; }

DurableFile::ReadResult DurableFile::Read(const std::string& path, std::string& contents, std::string& error) {
  contents.clear();
  // Non-blocking open: a pipe in the file's place must not hold the game up.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    struct stat link;
    // open follows links, so a dangling link also gives ENOENT; lstat looks at the link itself.
    // Reporting Failed keeps the caller from taking it for a store that was never written.
    if (errno == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      error = "a link to a file that does not exist";
      return ReadResult::Failed;
    }
    if (errno == ENOENT) return ReadResult::Missing;
    error = "cannot open: " + Reason(errno);
    return ReadResult::Failed;
  }
  struct stat st;
  // Checks the opened descriptor, not the path, so what is checked is what gets read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return ReadResult::Failed;
  }
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read: " + Reason(errno);
      ::close(fd);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<size_t>(n));
    // Tested after each block, so memory use passes the limit by at most one buffer. On this and
    // other read failures `contents` keeps what was read so far, so callers must look at the
    // result first.
    if (contents.size() > kMaxBytes) {
      error = "larger than " + std::to_string(kMaxBytes) + " bytes";
      ::close(fd);
      return ReadResult::Failed;
    }
  }
  ::close(fd);
  return ReadResult::Ok;
}

bool DurableFile::Replace(const std::string& path, const std::string& contents, std::string& error) {
  const std::string temp = TempPath(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp + ": " + Reason(errno);
    return false;
  }
  if (!WriteAll(fd, contents) || Calls::Current().fsync(fd) != 0) {
    // The message is built before close and unlink, as either may overwrite errno.
    error = "cannot write " + temp + ": " + Reason(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  // Some file systems report a failed write only at close. The rename has not happened yet, so the
  // old file is still whole.
  if (::close(fd) != 0) {
    error = "cannot write " + temp + ": " + Reason(errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (Calls::Current().rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot rename " + temp + " over it: " + Reason(errno);
    ::unlink(temp.c_str());
    return false;
  }
  // The new contents are already in place here: false now means only that they may not outlast a
  // power cut.
  return SyncFolder(FolderOf(path), error);
}

void DurableFile::RemoveLeftoverTemp(const std::string& path) { ::unlink(TempPath(path).c_str()); }

bool DurableFile::MoveAside(const std::string& path, std::string& asidePath, std::string& error) {
  // With broken-1 and broken-2 taken, the file becomes broken-3.
  for (int n = 1; n < 10000; ++n) {
    asidePath = path + ".broken-" + std::to_string(n);
    // A hard link fails when the name is taken, so an earlier copy is never
    // replaced even if something else creates one meanwhile.
    if (::link(path.c_str(), asidePath.c_str()) == 0) {
      // Between link and unlink both names lead to the same file, so a kill here loses nothing. If
      // unlink fails, the result is false although the copy at `asidePath` exists.
      if (::unlink(path.c_str()) == 0) return true;
      error = "cannot remove it after copying to " + asidePath + ": " + Reason(errno);
      return false;
    }
    if (errno == EEXIST) continue;
    // Folders and some file systems cannot be hard-linked: rename, after
    // checking that the name is free.
    struct stat st;
    // lstat also counts a dangling link as a taken name.
    if (::lstat(asidePath.c_str(), &st) == 0) continue;
    if (::rename(path.c_str(), asidePath.c_str()) == 0) return true;
    error = "cannot move it to " + asidePath + ": " + Reason(errno);
    return false;
  }
  error = "too many earlier broken copies";
  return false;
}

bool DurableFile::MakeFolder(const std::string& directory, std::string& error) {
  std::error_code ec;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    error = "cannot create folder " + directory + ": " + ec.message();
    return false;
  }
  return true;
}
