#pragma once
// The preference store of one unattended run: a folder of its own, removed
// at the end, in memory where the system has a folder for that (/dev/shm).
// Nothing in it outlives the run, so while the store lives the files written
// inside its folder are not flushed to the disk (a flush, or a replacement
// on a disk, only makes the run wait for the disk, several times for every
// change the game stores). Files anywhere else, and every player's own
// store, are flushed as always.
#include <string>

#include "app/autoplay/TempFolder.h"
#include "platform/prefs/DurableFile.h"

class ScratchStore {
 public:
  explicit ScratchStore(const std::string& prefix);
  ~ScratchStore();  // the flushes as they were before, the folder removed
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;
  const std::string& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
  DurableFile::Calls before_;
};
