/*
 * Breaks one reference at a time in private copies of the content folder and judges each break by
 * how the game program then behaves. RunContentSweep collects and filters the breaks, then worker
 * threads draw indices from a shared counter, each on its own Workbench so that no run sees
 * another's files. For each break a worker writes the broken file, runs the check, plays the file
 * if the check passes, and restores the original text. Outcomes go into one slot per break, clean
 * plays into a map under a lock, and the report follows once the threads have joined.
 */
#include "app/sweep/ContentSweep.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/sweep/ContentMutations.h"
#include "app/sweep/SweepVerdict.h"

// POSIX leaves this declaration to the program; Spawn passes it on so that the game runs with the
// sweep's own environment.
extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// A run that goes on this long has hung; it counts as a failed run.
constexpr auto kRunLimit = std::chrono::seconds(300);

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Runs the program with its words (no shell between), output to `log`.
GameRun Spawn(const std::vector<std::string>& words, const fs::path& log) {
  // The pointers borrow from `words`, which outlives the call, and posix_spawn needs the null at
  // the end. It does not search PATH, so the first word must be a path to the program.
  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Standard error becomes a duplicate of the log opened just before, so both streams share one
  // file offset and do not overwrite each other. The order of these two actions matters.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  GameRun run;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) {
    run.exitCode = -1;
    run.output = "cannot start " + words[0];
    return run;
  }
  const auto until = std::chrono::steady_clock::now() + kRunLimit;
  int status = 0;
  // WNOHANG makes waitpid return 0 while the child still runs, which leaves room to test the time
  // limit between short sleeps.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      // The killed child still has to be waited for, or it would stay behind as a zombie.
      waitpid(pid, &status, 0);
      run.exitCode = -1;
      run.output = ReadText(log) + "\n(killed after " + std::to_string(kRunLimit.count()) + " s)";
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A death by signal is mapped as shells do it: signal 11 gives 139, so a crash differs from an
  // ordinary exit code of 0 or 1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.output = ReadText(log);
  return run;
}

// The short play that shows what a file holds: a level's own level, the
// menus through the unattended demo, the demo rooms through their scenarios,
// and everything the gameplay scene shares through every level.
std::vector<std::string> PlayOf(const std::string& file, const fs::path& content, const fs::path& scenarios) {
  auto numbered = [&](const char* prefix) -> std::optional<int> {
    const std::string p = prefix;
    // After the prefix come two digits and the five characters of ".json", seven in all.
    // "levels/level07.json" gives "07" and so level 8, played as the range "8-8".
    if (file.rfind(p, 0) != 0 || file.size() != p.size() + 7) return std::nullopt;
    const std::string digits = file.substr(p.size(), 2);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(digits) + 1;  // the grid numbers levels from 1
  };
  std::optional<int> level = numbered("levels/level");
  if (!level) level = numbered("guidance/guide");
  if (level) {
    const std::string range = std::to_string(*level) + "-" + std::to_string(*level);
    return {"--headless", "--autoplay", "--levels", range};
  }
  if (file == "scenes/Menu.json" || file == "scenes/Splash.json" || file == "scenes/LevelSelection.json")
    return {"--headless", "--scenario", (content / "demo.scn").string()};
  if (file == "scenes/Demo.json") return {"--headless", "--scenario", (scenarios / "demo_room.scn").string()};
  if (file == "scenes/DemoWalk.json") return {"--headless", "--scenario", (scenarios / "demo_walk.scn").string()};
  return {"--headless", "--autoplay", "--levels", "1-25"};
}

std::string Joined(const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}

// One worker's own copy of the content, its store and its output file.
class Workbench {
 public:
  Workbench(const SweepOptions& o, int index) : options_(o), dir_(o.work / ("worker-" + std::to_string(index))) {
    // Clears what an earlier sweep may have left in the same work folder, so the copy starts from
    // the content as it is now.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(fs::canonical(o.content), content(), fs::copy_options::recursive);
  }
  fs::path content() const { return dir_ / "content"; }

  GameRun Game(std::vector<std::string> words) {
    const fs::path prefs = dir_ / "prefs";
    // Each run starts with an empty store; otherwise progress saved by one play could change the
    // output of the next, and broken and clean plays could not be compared.
    fs::remove_all(prefs);
    fs::create_directories(prefs);
    words.insert(words.begin(), {options_.game.string(), "--content", content().string(), "--prefs", prefs.string()});
    GameRun run = Spawn(words, dir_ / "run.log");
    run.output = Unplaced(run.output);
    return run;
  }

  // The text with this copy's folder written as WORK, so that what two
  // copies write compares equal.
  std::string Unplaced(std::string text) const {
    const std::string dir = dir_.string();
    for (size_t at; (at = text.find(dir)) != std::string::npos;) text.replace(at, dir.size(), "WORK");
    return text;
  }

  // The play of the file on this copy.
  std::vector<std::string> Play(const std::string& file) const {
    return PlayOf(file, content(), options_.scenarios);
  }

 private:
  // A reference, so the options must outlive the bench; they do, as RunContentSweep joins its
  // workers before it returns.
  const SweepOptions& options_;
  fs::path dir_;
};

struct Result {
  SweepOutcome outcome;
  bool applied = true;
};
}  // namespace

int RunContentSweep(const SweepOptions& o, std::ostream& out) {
  std::vector<ContentMutation> all = ContentMutations::Find(o.content);
  if (o.onePerField) all = ContentMutations::OnePerField(all);
  if (o.onePerKind) all = ContentMutations::OnePerKind(all);
  // The text filter comes after the two reductions, so it searches just the breaks they kept.
  if (!o.only.empty()) {
    std::vector<ContentMutation> kept;
    for (const ContentMutation& m : all)
      if (m.Text().find(o.only) != std::string::npos) kept.push_back(m);
    all = std::move(kept);
  }
  if (o.list) {
    for (const ContentMutation& m : all) out << m.Text() << "\n";
    out << "content sweep: " << all.size() << " breaks\n";
    return 0;
  }
  if (all.empty()) {
    out << "content sweep: no references found under " << o.content.string() << "\n";
    return 1;
  }
  // No more workers than breaks, since each one copies the whole content folder, and at least one:
  // 8 jobs for 3 breaks start 3.
  const int jobs = std::max(1, std::min<int>(o.jobs, static_cast<int>(all.size())));
  // Sized before the threads start and never resized, so each worker can write its own slot
  // without a lock.
  std::vector<Result> results(all.size());
  // Clean plays, one per play, keyed by the play's words with the copy's
  // folder left out (every copy holds the same content).
  std::map<std::string, GameRun> clean;
  std::mutex cleanLock;
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  auto work = [&](int index) {
    Workbench bench(o, index);
    for (size_t i = next++; i < all.size(); i = next++) {
      const ContentMutation& m = all[i];
      const fs::path file = bench.content() / m.file;
      const std::string original = ReadText(file);
      // With exceptions turned off, a file that does not parse gives a discarded value, tested on
      // the next line.
      json doc = json::parse(original, nullptr, false);
      if (doc.is_discarded() || !ContentMutations::Apply(doc, m)) {
        // Counted as silent so that a break that could not be tried still fails the sweep. Nothing
        // has been written yet, so there is nothing to restore.
        results[i] = {{Verdict::Silent, "the break could not be made"}, false};
        continue;
      }
      WriteText(file, doc.dump(1));
      const GameRun check = bench.Game({"--check-content"});
      std::optional<GameRun> play, cleanPlay;
      if (check.exitCode == 0) {
        const std::vector<std::string> words = bench.Play(m.file);
        play = bench.Game(words);
        // For a menu scene the key is "--headless --scenario WORK/content/demo.scn" on every
        // worker, so one clean play serves them all.
        const std::string key = bench.Unplaced(Joined(words));
        {
          std::lock_guard<std::mutex> lock(cleanLock);
          auto it = clean.find(key);
          if (it != clean.end()) cleanPlay = it->second;
        }
        if (!cleanPlay) {
          // The original has to be back before the clean play, or it would show the break as well.
          WriteText(file, original);
          cleanPlay = bench.Game(words);
          // The lock is not held during a play, so two workers may both miss the same key and both
          // play it; emplace then keeps the first result.
          std::lock_guard<std::mutex> lock(cleanLock);
          clean.emplace(key, *cleanPlay);
        }
      }
      // Puts the file back on every path, including a failed check, because the next break on this
      // copy must stand alone.
      WriteText(file, original);
      results[i].outcome = Judge(m, check, play, cleanPlay);
      const size_t finished = ++done;
      if (o.progress && finished % 100 == 0) {
        // The same lock also keeps progress lines of different workers from mixing.
        std::lock_guard<std::mutex> lock(cleanLock);
        *o.progress << "content sweep: " << finished << " of " << all.size() << " breaks\n" << std::flush;
      }
    }
  };
  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j) workers.emplace_back(work, j);
  for (std::thread& t : workers) t.join();

  std::map<Verdict, int> totals;
  for (size_t i = 0; i < all.size(); ++i) {
    const SweepOutcome& r = results[i].outcome;
    ++totals[r.verdict];
    if (r.verdict != Verdict::Reported || o.verbose)
      out << VerdictName(r.verdict) << ": " << all[i].Text() << ": " << r.why << "\n";
  }
  out << "content sweep: " << all.size() << " breaks: " << totals[Verdict::Reported] << " reported by the check, "
      << totals[Verdict::Harmless] << " harmless by design, " << totals[Verdict::Silent] << " silent\n";
  return totals[Verdict::Silent] == 0 ? 0 : 1;
}
