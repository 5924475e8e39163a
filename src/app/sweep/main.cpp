// content-sweep: breaks each reference of the content in turn and says which
// breaks the content check reports, which the game does without by design,
// and which go unseen (ContentSweep.h).
//
//   content-sweep [--one-per-kind | --one-per-field] [--jobs N] [--only TEXT] [--list] [--verbose]
//                 [--game PROGRAM] [--content DIR] [--work DIR]
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/EveryClass.h"
#include "app/sweep/ContentSweep.h"

namespace fs = std::filesystem;

namespace {
// Returns 2, so that a wrong call can be told from the sweep's own results of 0 and 1.
int Usage(const std::string& problem) {
  std::cerr << "content-sweep: " << problem << "\n"
            << "usage: content-sweep [--one-per-kind | --one-per-field] [--jobs N] [--only TEXT] [--list] [--verbose]\n"
            << "                     [--game PROGRAM] [--content DIR] [--work DIR]\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  const fs::path here = fs::path(argv[0]).parent_path();
  SweepOptions o;
  o.game = here / "busyhouse";
  o.content = here / "content";
  o.scenarios = fs::path(BH_SOURCE_DIR) / "tests" / "scenarios";
  // The process id in the name keeps sweeps that run at the same time apart.
  o.work = fs::temp_directory_path() / ("busyhouse-sweep-" + std::to_string(getpid()));
  for (int i = 1; i < argc; ++i) {
    const std::string w = argv[i];
    // Steps `i` past the value it returns, so the loop does not read it as an option; null when
    // the option is the last word. The next word is taken whatever it is: "--only --list" searches
    // for "--list".
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (w == "--one-per-kind") {
      o.onePerKind = true;
    } else if (w == "--one-per-field") {
      o.onePerField = true;
    } else if (w == "--list") {
      o.list = true;
    } else if (w == "--verbose") {
      o.verbose = true;
    } else if (w == "--jobs" || w == "--only" || w == "--game" || w == "--content" || w == "--work") {
      const char* v = value();
      if (!v) return Usage(w + " needs a value");
      if (w == "--jobs") {
        char* end = nullptr;
        const long n = std::strtol(v, &end, 10);
        // "8x" fails because `end` stops at the x, and an empty value because it reads as 0.
        if (*end || n < 1 || n > 64) return Usage("--jobs takes a number from 1 to 64");
        o.jobs = static_cast<int>(n);
      } else if (w == "--only") {
        o.only = v;
      } else if (w == "--game") {
        o.game = v;
      } else if (w == "--content") {
        o.content = v;
      } else {
        o.work = v;
      }
    } else {
      return Usage("unknown word \"" + w + "\"");
    }
  }
  std::error_code ec;
  if (!fs::is_directory(o.content / "scenes", ec)) return Usage("no content folder at " + o.content.string());
  // Listing starts no game, so it works without the program.
  if (!o.list && !fs::exists(o.game, ec)) return Usage("no game program at " + o.game.string());
  o.progress = &std::cerr;
  // Has to come before the sweep, since the breaks are found from the registered class
  // descriptions.
  RegisterEveryClass();
  // Asked before the sweep, because the workers create the folder. A folder that was already there
  // is kept afterwards, with the workers' copies in it.
  const bool ownWork = !fs::exists(o.work, ec);
  const int status = RunContentSweep(o, std::cout);
  if (ownWork) fs::remove_all(o.work, ec);
  return status;
}
