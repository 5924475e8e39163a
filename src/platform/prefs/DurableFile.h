#pragma once
// Whole-file reads and crash-safe replacement of a small file. A replacement
// goes through "<path>.tmp" in the same folder: write, fsync, rename over the
// real file, fsync the folder. A kill at any moment leaves the old file or the
// new one, plus at worst a stray .tmp that the next reader removes.
#include <functional>
#include <string>

namespace DurableFile {
// The calls that make a replacement durable, in the order it makes them:
// fsync of the temporary file, rename over the real one, fsync of the folder.
// Tests replace them to see that order or to make one fail; Reset puts the
// system's own back.
struct Calls {
  std::function<int(int fd)> fsync;
  std::function<int(const char* from, const char* to)> rename;
  static Calls& Current();
  static void Reset();
};

enum class ReadResult { Ok, Missing, Failed };

// Reads the whole file; `error` says why when the result is Failed.
ReadResult Read(const std::string& path, std::string& contents, std::string& error);

bool Replace(const std::string& path, const std::string& contents, std::string& error);

std::string TempPath(const std::string& path);

// Deletes a temporary file a killed writer may have left behind.
void RemoveLeftoverTemp(const std::string& path);

// Moves the file (or whatever sits at `path`) to "<path>.broken-N" with the
// lowest N not taken, never replacing an earlier copy.
bool MoveAside(const std::string& path, std::string& asidePath, std::string& error);

// Creates the folder and its parents when missing.
bool MakeFolder(const std::string& directory, std::string& error);
}  // namespace DurableFile
