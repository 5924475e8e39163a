/*
 * Links the button to the recorder in two steps: Save leaves a request and notes the number its
 * result will carry, and Update polls until that many saves are done, then shows the path or the
 * problem. The writing happens in the recorder's Take, so there is no result yet when Save
 * returns.
 */
#include "app/replay/ReplaySaver.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/replay/ReplayRecorder.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

void RegisterReplaySaver() {
  ClassRegistry::Register<ReplaySaver>("ReplaySaver", [](ClassBuilder<ReplaySaver>& c) {
    c.Field("shown", &ReplaySaver::shown).Required();
    c.Method("Save", &ReplaySaver::Save);
  });
}

void ReplaySaver::Awake() {
#ifdef __EMSCRIPTEN__
  gameObject().SetActive(false);
#endif
}

void ReplaySaver::Save() {
  ReplayRecorder* recording = ReplayRecorder::Kept();
  if (!recording) {
    shown->text = "No replay is kept in this run";
    return;
  }
  const std::string folder = std::filesystem::path(PlayerPrefs::filePath()).parent_path().string();
  // The recorder takes an empty folder for no request, so the current directory is passed as a
  // dot.
  recording->RequestSave(folder.empty() ? "." : folder);
  waitingFor_ = recording->saved().count + 1;
  shown->text = "Saving the replay...";
}

void ReplaySaver::Update() {
  const ReplayRecorder* recording = ReplayRecorder::Kept();
  if (!waitingFor_ || !recording || recording->saved().count < waitingFor_) return;
  waitingFor_ = 0;
  const ReplayRecorder::Saved& s = recording->saved();
  if (!s.problem.empty()) {
    Debug::LogError("the replay could not be saved: " + s.problem);
    shown->text = "The replay could not be saved: " + s.problem;
    return;
  }
  Debug::Log("replay saved: " + s.path);
  shown->text = (s.cut ? "Replay saved (the run's first hours: memory was full):\n" : "Replay saved:\n") + s.path;
}

void ReplaySaver::OnDisable() {
  // Only the message is given up: a save already asked for is still written.
  waitingFor_ = 0;
  shown->text.clear();
}
