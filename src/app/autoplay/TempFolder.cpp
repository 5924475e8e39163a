/*
 * Makes a uniquely named folder with mkdtemp and deletes it with everything inside when the object
 * dies; an empty path means none could be made.
 */
#include "app/autoplay/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix) : TempFolder(prefix, "") {}

TempFolder::TempFolder(const std::string& prefix, const std::string& parent) {
  std::error_code ec;
  const fs::path under = parent.empty() ? fs::temp_directory_path(ec) : fs::path(parent);
  std::string pattern = (under / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (char* made = mkdtemp(buf.data())) path_ = made;
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}
