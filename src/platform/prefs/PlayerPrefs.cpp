#include "platform/prefs/PlayerPrefs.h"

#include "platform/core/Log.h"
#include "platform/prefs/DurableFile.h"
#include "platform/prefs/PrefsFile.h"

namespace {
struct Store {
  std::map<std::string, int> values;
  std::string path;
  bool open = false;
  // False when the file on disk could not be moved aside: writing would
  // destroy it, so changes stay in memory.
  bool writable = false;
  // The last write failed; Save retries it.
  bool dirty = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

void Persist() {
  Store& s = TheStore();
  if (!s.open || !s.writable) return;
  std::string error;
  if (DurableFile::Replace(s.path, PrefsFile::Serialize(s.values), error)) {
    s.dirty = false;
    return;
  }
  s.dirty = true;
  Debug::LogError("PlayerPrefs: could not save " + s.path + ": " + error);
}

// Reads the file into the store; anything unreadable is set aside.
void Load(Store& s) {
  std::string text, error;
  auto result = DurableFile::Read(s.path, text, error);
  if (result == DurableFile::ReadResult::Missing) return;
  if (result == DurableFile::ReadResult::Ok && PrefsFile::Parse(text, s.values, error)) return;
  s.values.clear();
  std::string aside, moveError;
  if (DurableFile::MoveAside(s.path, aside, moveError)) {
    Debug::LogError("PlayerPrefs: " + s.path + " is unreadable (" + error + "); moved it to " + aside +
                    " and started empty");
    return;
  }
  s.writable = false;
  Debug::LogError("PlayerPrefs: " + s.path + " is unreadable (" + error + ") and could not be moved aside (" +
                  moveError + "); started empty and will not write to it");
}
}  // namespace

void PlayerPrefs::Open(const std::string& directory) {
  Store& s = TheStore();
  s = Store{};
  s.open = true;
  s.writable = true;
  s.path = (directory.empty() ? std::string(".") : directory) + "/" + kFileName;
  std::string error;
  if (!DurableFile::MakeFolder(directory.empty() ? "." : directory, error)) {
    Debug::LogError("PlayerPrefs: " + error + "; changes will not be saved until it exists");
    return;
  }
  DurableFile::RemoveLeftoverTemp(s.path);
  Load(s);
}

void PlayerPrefs::Close() { TheStore() = Store{}; }

int PlayerPrefs::GetInt(const std::string& key) {
  const auto& v = TheStore().values;
  auto it = v.find(key);
  return it == v.end() ? 0 : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Store& s = TheStore();
  if (!PrefsFile::IsStorableKey(key)) {
    Debug::LogError("PlayerPrefs: the key is not valid UTF-8 text and cannot be stored");
    return;
  }
  auto it = s.values.find(key);
  if (it != s.values.end() && it->second == value && !s.dirty) return;  // already on disk
  s.values[key] = value;
  Persist();
}

bool PlayerPrefs::HasKey(const std::string& key) { return TheStore().values.count(key) != 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (TheStore().values.erase(key) == 0 && !TheStore().dirty) return;
  Persist();
}

void PlayerPrefs::DeleteAll() {
  TheStore().values.clear();
  Persist();
}

void PlayerPrefs::Save() {
  if (TheStore().dirty) Persist();
}

const std::string& PlayerPrefs::filePath() { return TheStore().path; }
bool PlayerPrefs::isOpen() { return TheStore().open; }
const std::map<std::string, int>& PlayerPrefs::values() { return TheStore().values; }
