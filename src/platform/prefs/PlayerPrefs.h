#pragma once
// The player's saved integers (progress, settings), kept under string keys in
// "<folder>/prefs.json" (format in PrefsFile.h). Every change is written to
// disk before the call returns, so a crash never loses or breaks the store.
// A file that cannot be read is reported once, moved aside to
// "prefs.json.broken-N" and the store starts empty.
#include <map>
#include <string>

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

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
