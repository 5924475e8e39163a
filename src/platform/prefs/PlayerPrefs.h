#pragma once
// The player's saved integers (progress, settings), kept under string keys in
// "<folder>/prefs.json" (format in PrefsFile.h). Every change is written to
// disk before the call returns, so a crash never loses or breaks the store.
// After each successful write the same text is also written to
// "prefs.json.last-good". A file that cannot be read is reported, moved aside
// to "prefs.json.broken-N" (and kept there), and the store recovers what it
// can: the last good copy, overlaid with every key that still reads from the
// damaged file. Values outside their key's rule are mended one by one with a
// warning line; the store as a whole is never thrown away.
#include <map>
#include <string>
#include <vector>

// What one key may hold. A loaded value outside [min, max] (and not one of
// `alsoAllowed`) is clamped into the range, or reset to `fallback`.
struct PrefsRule {
  std::string key;
  int min = 0;
  int max = 0;
  std::vector<int> alsoAllowed;
  enum class Mend { Clamp, Reset } mend = Mend::Clamp;
  int fallback = 0;
  bool Allows(int v) const;
  int Mended(int v) const;
};

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kGoodCopySuffix = ".last-good";

  // The rules the next Open applies to what it reads (kept across Close).
  static void SetRules(std::vector<PrefsRule> rules);

  // Creates the folder if needed and reads the store from it, replacing what
  // was held in memory.
  static void Open(const std::string& directory);
  // Forgets the folder and every value: back to the unopened state (tests
  // and the scenario runner use it between runs).
  static void Close();

  static int GetInt(const std::string& key);  // 0 when absent
  static void SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Every change is already on disk; this retries a write that failed.
  static void Save();

  static const std::string& filePath();  // empty until opened
  static bool isOpen();
  static const std::map<std::string, int>& values();
};
