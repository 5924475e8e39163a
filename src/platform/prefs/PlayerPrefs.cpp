/*
 * Keeps the player's integers in one Store shared by the whole program and writes the full map out
 * when it changes. Open starts from a fresh Store, removes stray temporary files and calls Load,
 * which parses the file, passes a damaged one to Recover and then applies the rules. Setters,
 * deletions and Save all write through Persist, which does nothing unless the store is open and
 * writable. A failed write sets `dirty`, which makes the next SetInt, DeleteKey or Save write
 * again even if nothing changed.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/core/Log.h"
#include "platform/prefs/DurableFile.h"
#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/PrefsSalvage.h"

#include <algorithm>
#include <utility>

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

// Kept apart from Store, since Open and Close replace the whole Store and the rules must outlive
// that.
std::vector<PrefsRule>& Rules() {
  static std::vector<PrefsRule> rules;
  return rules;
}

std::string GoodCopyPath(const std::string& path) { return path + PlayerPrefs::kGoodCopySuffix; }

void Persist() {
  Store& s = TheStore();
  if (!s.open || !s.writable) return;
  std::string error;
  const std::string text = PrefsFile::Serialize(s.values);
  if (DurableFile::Replace(s.path, text, error)) {
    // Cleared before the copy is tried: `dirty` speaks for the store alone, so a failed copy is
    // not retried until the next write.
    s.dirty = false;
    // The copy a damaged store is recovered from; the store itself is safe
    // already, so a failure here only costs that fallback.
    if (!DurableFile::Replace(GoodCopyPath(s.path), text, error))
      Debug::LogWarning("PlayerPrefs: could not keep the last good copy: " + error);
    return;
  }
  s.dirty = true;
  Debug::LogError("PlayerPrefs: could not save " + s.path + ": " + error);
}

// The last good copy, when it reads completely.
bool ReadGoodCopy(const std::string& path, std::map<std::string, int>& values) {
  std::string text, error;
  // Parse empties `values` when it fails, so a false result never leaves half a copy behind for
  // Recover to use.
  return DurableFile::Read(GoodCopyPath(path), text, error) == DurableFile::ReadResult::Ok &&
         PrefsFile::Parse(text, values, error);
}

// A damaged store: set it aside and recover what can be read.
void Recover(Store& s, const std::string& text, bool readable, const std::string& error) {
  std::map<std::string, int> good;
  const bool hasGood = ReadGoodCopy(s.path, good);
  // When the read itself failed, `text` may be empty or cut short, so nothing is salvaged from it.
  PrefsSalvage::Result salvaged = readable ? PrefsSalvage::Read(text) : PrefsSalvage::Result{};
  s.values = good;
  // Values read from the damaged file win over the copy: a copy of a=1, b=2 and a salvaged b=5
  // give a=1, b=5.
  for (const auto& [key, value] : salvaged.values) s.values[key] = value;

  std::string aside, moveError;
  const bool moved = DurableFile::MoveAside(s.path, aside, moveError);
  std::string from;
  if (!salvaged.values.empty())
    from = std::to_string(salvaged.values.size()) + (salvaged.values.size() == 1 ? " key" : " keys") + " read from it";
  if (hasGood) from += (from.empty() ? "" : ", ") + std::string("the rest from ") + GoodCopyPath(s.path);
  const std::string kept = from.empty() ? "started empty" : "recovered " + from;
  if (moved) {
    Debug::LogError("PlayerPrefs: " + s.path + " is unreadable (" + error + "); moved it to " + aside + " and " + kept);
  } else {
    // From here on Persist returns early, which keeps the damaged file as it is until the next
    // Open.
    s.writable = false;
    Debug::LogError("PlayerPrefs: " + s.path + " is unreadable (" + error + ") and could not be moved aside (" +
                    moveError + "); " + kept + " and will not write to it");
  }
  for (const std::string& note : salvaged.notes) Debug::LogWarning("PlayerPrefs: " + s.path + ": " + note);
}

// Mends each value outside its key's rule; true when one changed.
bool ApplyRules(Store& s) {
  bool changed = false;
  for (const PrefsRule& rule : Rules()) {
    auto it = s.values.find(rule.key);
    // A key that is absent stays absent; rules mend values but do not create them.
    if (it == s.values.end() || rule.Allows(it->second)) continue;
    const int mended = rule.Mended(it->second);
    Debug::LogWarning("PlayerPrefs: \"" + rule.key + "\" " + std::to_string(it->second) + " is outside " +
                      std::to_string(rule.min) + " to " + std::to_string(rule.max) + "; set to " +
                      std::to_string(mended));
    it->second = mended;
    changed = true;
  }
  return changed;
}

// Reads the file into the store; a damaged one is set aside and recovered.
void Load(Store& s) {
  std::string text, error;
  auto result = DurableFile::Read(s.path, text, error);
  // No file means a new store: it stays empty, and nothing is written until the first change.
  if (result == DurableFile::ReadResult::Missing) return;
  bool damaged = false;
  if (result != DurableFile::ReadResult::Ok || !PrefsFile::Parse(text, s.values, error)) {
    // Recover must run before any write, because it moves the damaged file out of the way of the
    // new one.
    Recover(s, text, result == DurableFile::ReadResult::Ok, error);
    damaged = true;
  }
  // What was mended or recovered is written back at once, so it is reported once.
  if (ApplyRules(s) || (damaged && s.writable && !s.values.empty())) Persist();
}
}  // namespace

bool PrefsRule::Allows(int v) const {
  return (v >= min && v <= max) || std::find(alsoAllowed.begin(), alsoAllowed.end(), v) != alsoAllowed.end();
}

// A clamping rule from 0 to 10 turns 15 into 10 and -3 into 0; `alsoAllowed` plays no part in the
// choice. std::clamp needs min to be no greater than max.
int PrefsRule::Mended(int v) const {
  if (mend == Mend::Reset) return fallback;
  return std::clamp(v, min, max);
}

void PlayerPrefs::SetRules(std::vector<PrefsRule> rules) { Rules() = std::move(rules); }

void PlayerPrefs::Open(const std::string& directory) {
  Store& s = TheStore();
  s = Store{};
  s.open = true;
  s.writable = true;
  s.path = (directory.empty() ? std::string(".") : directory) + "/" + kFileName;
  std::string error;
  if (!DurableFile::MakeFolder(directory.empty() ? "." : directory, error)) {
    // The store stays open and writable, so later changes still try to write and succeed once the
    // folder is there.
    Debug::LogError("PlayerPrefs: " + error + "; changes will not be saved until it exists");
    return;
  }
  DurableFile::RemoveLeftoverTemp(s.path);
  DurableFile::RemoveLeftoverTemp(GoodCopyPath(s.path));
  Load(s);
}

// Writes nothing: changes whose last write failed are dropped unless Save succeeds first.
void PlayerPrefs::Close() { TheStore() = Store{}; }

// An absent key and a stored 0 look the same here; HasKey tells them apart. Looking up with find
// avoids adding the key.
int PlayerPrefs::GetInt(const std::string& key) {
  const auto& v = TheStore().values;
  auto it = v.find(key);
  return it == v.end() ? 0 : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Store& s = TheStore();
  // Refused before it enters the map, because the map is serialized as a whole and one such key
  // would make every later write throw.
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

// Persist also overwrites the last good copy, so after both writes succeed a later recovery cannot
// bring the old values back.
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
