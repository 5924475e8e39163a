/*
 * Brings the program to the point where a scene can load. Setup works in stages and stops at the
 * first that fails: classes, log, content folder, assets, then the scene builder, preferences,
 * random seed and services. The log file and the assets-loaded flag live on here after Setup, for
 * LogFileProblem and for AssetLoads, which splits the asset reading into steps the caller runs.
 * FirstScene needs the content root that Setup settles.
 */
#include "app/GameSession.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/EveryClass.h"
#include "app/Services.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/JsonFile.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/Progress.h"

namespace GameSession {
namespace {
std::shared_ptr<FileSink> logFile;
std::string logFilePath;
bool assetsLoaded = false;
}  // namespace

std::string LogFileProblem() {
  if (!logFile || !logFile->writeFailed()) return "";
  return "the log file " + logFilePath + " could not be written in full (is the disk full?)";
}

std::string DefaultPrefsDir() {
  char* p = SDL_GetPrefPath("BusyHouse", "BusyHouse");
  if (!p) return ".";
  std::string dir = p;
  SDL_free(p);
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

bool Setup(const SessionOptions& o) {
  RegisterEveryClass();
  // Two classes under one name would make scene files mean one or the other
  // by the order of the lists: a build like that does not start.
  const std::vector<std::string> classProblems = ClassRegistry::Problems();
  // Goes straight to stderr, because the log sinks are only set up below.
  for (const std::string& p : classProblems) std::fprintf(stderr, "busyhouse: %s\n", p.c_str());
  if (!classProblems.empty()) return false;
  Log::ClearSinks();
  logFile = nullptr;
  if (o.logToStderr) Log::AddSink(std::make_shared<StderrSink>(o.logLevel));
  if (!o.logFile.empty()) {
    auto file = std::make_shared<FileSink>(o.logFile, o.logLevel);
    if (!file->ok()) {
      std::fprintf(stderr, "busyhouse: cannot write the log file %s\n", o.logFile.c_str());
      return false;
    }
    Log::AddSink(file);
    // Held here as well, so that LogFileProblem can still ask the sink about failed writes later
    // in the run.
    logFile = file;
    logFilePath = o.logFile;
  }
  if (!o.contentDir.empty()) {
    std::error_code ec;
    // With `ec` passed, a path that cannot be examined counts as no folder instead of throwing.
    if (!std::filesystem::is_directory(std::filesystem::path(o.contentDir) / "scenes", ec)) {
      std::fprintf(stderr, "busyhouse: --content %s is not a content folder (no scenes folder in it)\n",
                   o.contentDir.c_str());
      return false;
    }
    ContentPaths::SetRoot(o.contentDir);
  }
  if (ContentPaths::Root().empty()) {
    std::fprintf(stderr,
                 "busyhouse: no content folder found (looked beside the executable and in "
                 "../share/busyhouse; set BUSYHOUSE_CONTENT or --content DIR)\n");
    return false;
  }
  // The flag outlives one Setup, so a second call does not read the assets again.
  if (!assetsLoaded && !o.assetsLater) {
    ContentIssues issues(true);
    SceneLoader::LoadAssets(issues);
    assetsLoaded = true;
  }
  SceneLoader::InstallAsSceneBuilder();
  PlayerPrefs::SetRules(Progress::StoreRules());
  PlayerPrefs::Open(o.prefsDir.empty() ? DefaultPrefsDir() : o.prefsDir);
  // Without a seed the session uses 1, the same fallback RunRandomInput gives its recorder, so the
  // replay names the seed in use.
  Random::InitState(o.seed.value_or(1));
  Services::Install(o.headless);
  return true;
}

std::vector<std::function<void()>> AssetLoads() {
  std::vector<std::function<void()>> steps;
  if (assetsLoaded) return steps;
  auto reads = SceneLoader::AssetFileReads();
  // Only the last step sets the flag: of three files, steps 0 and 1 leave it false and step 2 sets
  // it. Until then another call returns the full list again.
  for (size_t i = 0; i < reads.size(); ++i)
    steps.push_back([read = reads[i], last = i + 1 == reads.size()] {
      ContentIssues issues(true);
      read(issues);
      if (last) assetsLoaded = true;
    });
  // With no files there is no last step to set the flag.
  if (reads.empty()) assetsLoaded = true;
  return steps;
}

std::string FirstScene() {
  ContentIssues issues(true);
  auto game = ReadJsonFile(ContentPaths::Root() + "/game.json", "content/game.json", issues);
  // A null `game` gives "" with nothing logged at this point; a file that was read but has no
  // string under firstScene is logged as an error.
  if (game && game->is_object() && game->contains("firstScene") && (*game)["firstScene"].is_string())
    return (*game)["firstScene"].get<std::string>();
  if (game) Debug::LogError("content/game.json: /firstScene: expected the name of the first scene");
  return "";
}

}  // namespace GameSession
