#pragma once
// A folder of its own under the system's temporary folder, removed with it.
#include <string>

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix);
  // Under `parent` instead (the system's temporary folder when empty).
  TempFolder(const std::string& prefix, const std::string& parent);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
