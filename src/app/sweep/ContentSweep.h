#pragma once
// The content sweep: breaks each reference of the content in turn (see
// ContentMutations.h), runs `busyhouse --check-content` on the broken copy
// and, when the check passes, a short headless play of what the file holds,
// and judges each break (SweepVerdict.h). One line per break that the check
// does not report, then the totals; exit 1 while any break is silent.
#include <filesystem>
#include <iosfwd>
#include <string>

struct SweepOptions {
  std::filesystem::path game;       // the busyhouse program
  std::filesystem::path content;    // the content folder to break (it is copied; the original stays)
  std::filesystem::path scenarios;  // tests/scenarios: the plays of the demo rooms
  std::filesystem::path work;       // where the copies go
  bool onePerKind = false;          // only the first break of each kind
  bool onePerField = false;         // only the first break of each field (ContentMutations::OnePerField)
  bool list = false;                // only list the breaks
  bool verbose = false;             // a line for the reported breaks too
  int jobs = 2;
  std::string only;                 // only the breaks whose line contains this
  std::ostream* progress = nullptr; // where "N of M breaks" goes now and then (a long sweep)
};

int RunContentSweep(const SweepOptions& options, std::ostream& out);
