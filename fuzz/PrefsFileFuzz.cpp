// Arbitrary bytes as the preference file: the parser must never crash, what
// it accepts must write back and read back the same, and opening a store
// holding those bytes must leave it usable, keeping what still reads.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/PrefsSalvage.h"

namespace {
// Kept alive until the very end (never freed) so the exit handler can still
// remove the folder.
const std::string& FuzzFolder() {
  static const std::string* folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "bh-prefs-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    return new std::string(pattern);
  }();
  static const bool cleanup = std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(*folder, ec);
  }) == 0;
  (void)cleanup;
  return *folder;
}

void CheckRoundTrip(const std::map<std::string, int>& values) {
  std::map<std::string, int> back;
  std::string error;
  if (!PrefsFile::Parse(PrefsFile::Serialize(values), back, error) || back != values) abort();
}

// Inputs "!pipe", "!dangling" and "!folder" put that in the store's place
// instead of a file: each must be set aside like a broken store.
bool OpenStoreInPlaceOf(const std::string& bytes, const std::string& path) {
  std::error_code ec;
  if (bytes == "!pipe") {
    if (::mkfifo(path.c_str(), 0644) != 0) abort();
  } else if (bytes == "!dangling") {
    std::filesystem::create_symlink(path + ".nowhere", path, ec);
  } else if (bytes == "!folder") {
    std::filesystem::create_directory(path, ec);
  } else {
    return false;
  }
  PlayerPrefs::Open(FuzzFolder());
  if (!PlayerPrefs::values().empty()) abort();
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Close();
  PlayerPrefs::Open(FuzzFolder());
  if (PlayerPrefs::GetInt("a") != 1) abort();
  PlayerPrefs::Close();
  return true;
}

void OpenStoreHolding(const std::string& bytes) {
  const std::string& folder = FuzzFolder();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry, ec);
  if (OpenStoreInPlaceOf(bytes, folder + "/" + PlayerPrefs::kFileName)) return;
  {
    std::ofstream out(folder + "/" + PlayerPrefs::kFileName, std::ios::binary);
    out << bytes;
  }
  PlayerPrefs::Open(folder);
  std::map<std::string, int> parsed;
  std::string error;
  const bool readable = PrefsFile::Parse(bytes, parsed, error);
  // A damaged store keeps exactly the keys that still read from it.
  if (PlayerPrefs::values() != (readable ? parsed : PrefsSalvage::Read(bytes).values)) abort();
  PlayerPrefs::Close();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, int> values;
  std::string error;
  if (PrefsFile::Parse(text, values, error)) CheckRoundTrip(values);
  OpenStoreHolding(text);
  return 0;
}
