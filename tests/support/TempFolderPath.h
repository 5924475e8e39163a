#pragma once
// A new, empty folder under the system's temporary folder, named PREFIX-XXXXXX
// with a part no other process or test has taken (mkdtemp). Not keyed by the
// process id: the web build's every process has the same one.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

inline std::filesystem::path TempFolderPath(const std::string& prefix) {
  const std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern, {});
  return name.data();
}
