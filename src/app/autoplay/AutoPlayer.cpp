#include "app/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "app/autoplay/BotScreen.h"
#include "app/autoplay/HouseGeometry.h"
#include "app/window/WindowApp.h"
#include "level/FinishPointScript.h"
#include "level/GameManager.h"
#include "level/UIManage.h"
#include "platform/content/ContentPaths.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterBody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "progress/PrefKeys.h"

namespace {
constexpr float kAutoplayFrame = 1.0f / 60.0f;
// No nearer to the target for this long, walking: she is stuck.
constexpr float kStuckSeconds = 25.0f;
// A level that neither completes nor fails in this much game time is given up.
constexpr float kLevelSeconds = 600.0f;
constexpr float kGridSeconds = 5.0f;
// The tags the chain's pick points carry, in the order it visits them; a
// "Point9" always opens its level's chain.
const char* const kPointTags[] = {"Point9", "Point", "Point1", "Point2", "Point3", "Point4", "Point5"};
// Standing on a spot that does not take her (she crossed it out of order on
// the way, so it saw her arrive too early): she steps off and walks in again.
constexpr float kOnTheSpot = 0.7f;
constexpr float kLingerSeconds = 1.5f;
constexpr float kStepOff = 2.0f;

bool Showing(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

std::string Name(const GameObject& g) { return g.name; }
}  // namespace

std::string LevelOutcome::Line() const {
  char buf[512];
  std::snprintf(buf, sizeof buf, "level %d: %s, %d star%s, %d s left, %.1f game s, %.1f m walked%s%s", number,
                completed ? "completed" : "not completed", stars, stars == 1 ? "" : "s", timeLeft, gameSeconds,
                metresWalked, why.empty() ? "" : ": ", why.c_str());
  return buf;
}

AutoPlayer::AutoPlayer(int first, int last) : first_(first), last_(last), number_(first) {
  current_.number = number_;
  // Without a bake (or with a broken one) every mesh is built: slower, the same walk.
  std::string error;
  if (!bake_.Read(BakeFile(), error)) bake_ = NavBake{};
}

std::string AutoPlayer::BakeFile() { return ContentPaths::Root() + "/nav/meshes.json"; }

AutoPlayer::~AutoPlayer() = default;

int AutoPlayer::Completed() const {
  return static_cast<int>(std::count_if(outcomes_.begin(), outcomes_.end(), [](auto& o) { return o.completed; }));
}

std::vector<std::string> AutoPlayer::TakeLines() {
  std::vector<std::string> out;
  out.swap(lines_);
  return out;
}

bool AutoPlayer::BuildMesh() {
  // The house as it stands when the level opens: walls, furniture, doors.
  NavGeometry house = WalkableHouseGeometry();
  NavAgent agent;
  if (GameObject* mother = mother_.get())
    if (auto* body = mother->GetComponent<CharacterBody>())
      agent = NavAgent{body->radius, body->height, body->stepOffset, body->slopeLimit};
  auto fits = [&](const KeptMesh& k) {
    return k.geometry.vertices == house.vertices && k.geometry.triangles == house.triangles &&
           k.agent.radius == agent.radius && k.agent.height == agent.height &&
           k.agent.stepHeight == agent.stepHeight && k.agent.maxSlope == agent.maxSlope;
  };
  // Most levels stand in the same house: the last level's mesh serves again
  // when nothing solid is different.
  if (mesh_ && !meshes_.empty() && mesh_ == meshes_.back().mesh.get() && fits(meshes_.back())) {
    walker_->Replan();
    return true;
  }
  // A house seen at an earlier level: its mesh, as if built again.
  for (auto it = meshes_.begin(); it != meshes_.end(); ++it)
    if (fits(*it)) {
      std::rotate(it, it + 1, meshes_.end());
      mesh_ = meshes_.back().mesh.get();
      walker_ = std::make_unique<BotWalker>(*mesh_);
      return true;
    }
  auto built = std::make_unique<NavMesh>();
  std::string error;
  // Baked from exactly this geometry and walker, the mesh is what a build
  // would make: taken as it is.
  const std::string key = NavBake::Key(house, agent);
  const std::vector<unsigned char>* baked = useBake_ ? bake_.Find(key) : nullptr;
  if (!(baked && built->Load(*baked, agent.height, error)) && !built->Build(house, agent, error)) {
    Finish(false, "no navigation mesh of the house: " + error);
    mesh_ = nullptr;
    return false;
  }
  met_.Put(key, built->Packed());
  if (meshes_.size() >= kKeptMeshes) meshes_.erase(meshes_.begin());  // the one used longest ago
  meshes_.push_back(KeptMesh{std::move(house), agent, std::move(built)});
  mesh_ = meshes_.back().mesh.get();
  walker_ = std::make_unique<BotWalker>(*mesh_);
  return true;
}

void AutoPlayer::Tick() {
  if (done_) return;
  const std::string& scene = Runtime::Get().scene().name;
  if (scene == "GamePlay") {
    InLevel();
  } else if (scene == "LevelSelection") {
    OnGrid();
  } else {
    // Anywhere else (a home button, the menu): back to the grid.
    Runtime::Get().RequestLoad("LevelSelection");
  }
}

void AutoPlayer::OnGrid() {
  playing_ = false;
  if (BotScreen::Press("LevelManager.Level", number_ - 1)) {
    gridWait_ = 0;
    return;
  }
  gridWait_ += kAutoplayFrame;
  if (gridWait_ > kGridSeconds) {
    gridWait_ = 0;
    Finish(false, "its button on the level grid is not there or locked");
  }
}

void AutoPlayer::LearnLevel() {
  // Looked up once a level, not every frame: a scene walk costs as much as a frame.
  mother_ = World::FindWithTag("Player");
  points_.clear();
  World::ForEachObject(
      [this](GameObject& g) {
        for (size_t rank = 0; rank < std::size(kPointTags); ++rank)
          if (g.tag == kPointTags[rank]) points_.push_back({rank, &g});
      },
      true);
  // Scene order within a tag, as a lookup by tag finds them.
  std::stable_sort(points_.begin(), points_.end(), [](auto& a, auto& b) { return a.first < b.first; });
  finish_ = nullptr;
  if (auto* finish = World::FindObjectOfType<FinishPointScript>(true)) finish_ = &finish->gameObject();
}

void AutoPlayer::InLevel() {
  UIManage* ui = UIManage::instance.get();
  if (!ui) return;  // the level's start steps have not run yet
  if (!playing_) LearnLevel();
  GameObject* mother = mother_.get();
  if (!mother) return;
  if (!playing_) {
    playing_ = true;
    recorded_ = false;
    current_ = LevelOutcome{};
    current_.number = number_;
    lastAt_ = mother->transform().position();
    bestDistance_ = 1e9f;
    sinceProgress_ = 0;
    target_.clear();
    lingering_ = 0;
    steppingOff_ = false;
    if (!BuildMesh()) return;
  }
  // Game time and the way walked, frame by frame, until the outcome shows.
  if (!recorded_) {
    current_.gameSeconds += Time::deltaTime;
    const Vector3 at = mother->transform().position();
    current_.metresWalked += std::hypot(at.x - lastAt_.x, at.z - lastAt_.z);
    lastAt_ = at;
  }

  if (Showing(ui->completePanel)) {
    walker_->Stop();
    if (!recorded_) {
      current_.completed = true;
      for (const Ref<Image>& star : ui->stars.items())
        current_.stars += star && star->gameObject().activeInHierarchy() ? 1 : 0;
      if (GameManager* gm = ui->gamemanager.get()) current_.timeLeft = gm->timeCount;
      Finish(true, "");
    }
    // Next appears with the screen a moment later.
    if (!done_ && BotScreen::Press("UIManage.Next")) playing_ = false;
    return;
  }
  if (Showing(ui->failedPanel)) {
    walker_->Stop();
    if (!recorded_) Finish(false, "the countdown ran out");
    if (!done_) NextLevel();
    return;
  }
  if (Showing(ui->TextPanel)) {
    walker_->Stop();
    BotScreen::Press("UIManage.TextOK");
    return;
  }
  if (Showing(ui->InterPanel)) {
    walker_->Stop();
    BotScreen::Press("UIManage.Panelhide");
    return;
  }
  if (Showing(ui->Conversation)) {
    walker_->Stop();
    BotScreen::Press("DialogText.NextSentence");  // once the sentence stands
    return;
  }
  if (Time::timeScale == 0) return;  // paused by something else: nothing walks
  current_.gameSeconds >= kLevelSeconds ? Finish(false, "no outcome after 600 game seconds") : Walk();
}

void AutoPlayer::Walk() {
  GameObject* mother = mother_.get();
  GameObject* goal = nullptr;
  for (const auto& [rank, point] : points_)
    if (point && point->activeInHierarchy()) {
      goal = point.get();
      break;
    }
  if (!goal && finish_ && finish_->activeInHierarchy()) goal = finish_.get();
  if (!goal) {
    walker_->Stop();  // nothing to walk to yet: a timed step is still running
    return;
  }
  const Vector3 at = mother->transform().position();
  const Vector3 there = goal->transform().position();
  if (Name(*goal) != target_) {
    target_ = Name(*goal);
    bestDistance_ = 1e9f;
    sinceProgress_ = 0;
    lingering_ = 0;
    steppingOff_ = false;
    walker_->Replan();
  }
  const float distance = std::hypot(at.x - there.x, at.z - there.z);
  if (steppingOff_) {
    if (distance > kStepOff * 0.8f) steppingOff_ = false;
  } else if (distance < kOnTheSpot && (lingering_ += Time::deltaTime) > kLingerSeconds) {
    steppingOff_ = true;
    lingering_ = 0;
    Vector3 away = at - there;
    away.y = 0;
    away = glm::length(away) > 0.05f ? glm::normalize(away) : Vector3(1, 0, 0);
    stepOffTo_ = there + away * kStepOff;
    if (auto onFloor = mesh_->NearestPoint(stepOffTo_, 1.5f)) stepOffTo_ = *onFloor;
    walker_->Replan();
  }
  if (distance >= kOnTheSpot) lingering_ = 0;
  if (distance < bestDistance_ - 0.3f) {
    bestDistance_ = distance;
    sinceProgress_ = 0;
  } else if (distance > 0.6f) {
    sinceProgress_ += Time::deltaTime;
  }
  if (sinceProgress_ > kStuckSeconds) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "stuck at (%.1f, %.1f, %.1f) for %.0f s on the way to %s", at.x, at.y, at.z,
                  kStuckSeconds, target_.c_str());
    Finish(false, buf);
    return;
  }
  std::string why;
  if (!walker_->Steer(*mother, steppingOff_ ? stepOffTo_ : there, target_, why)) Finish(false, why);
  // Running, as a player in a hurry does.
  InputSystem::Instance().Press("shift");
}

void AutoPlayer::Finish(bool completed, const std::string& why) {
  if (recorded_) return;
  recorded_ = true;
  current_.completed = completed;
  current_.why = why;
  if (walker_) walker_->Stop();
  InputSystem::Instance().Release("shift");
  outcomes_.push_back(current_);
  lines_.push_back(current_.Line());
  if (number_ >= last_) {
    done_ = true;
    return;
  }
  ++number_;
  // A level given up is left through the grid, as a player would go home.
  if (!completed) NextLevel();
}

void AutoPlayer::NextLevel() {
  playing_ = false;
  // The bot's own store: open the next level on the grid if the failure kept it locked.
  if (PlayerPrefs::GetInt(PrefKeys::kULockLevel) < number_ - 1) PlayerPrefs::SetInt(PrefKeys::kULockLevel, number_ - 1);
  Runtime::Get().RequestLoad("LevelSelection");
}

namespace {
void PrintLines(AutoPlayer& bot) {
  for (const std::string& line : bot.TakeLines()) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int Close(AutoPlayer& bot) {
  PrintLines(bot);
  std::printf("autoplay: %d/%d levels completed\n", bot.Completed(), bot.Planned());
  std::fflush(stdout);
  return bot.Completed() == bot.Planned() ? 0 : 1;
}
}  // namespace

int RunAutoplayInWindow(int first, int last, const std::function<void(WindowOptions&)>& adjust) {
  PlayerPrefs::SetInt(PrefKeys::kULockLevel, first - 1);
  AutoPlayer bot(first, last);
  WindowOptions w;
  w.firstScene = "LevelSelection";
  if (adjust) adjust(w);
  w.beforeFrame = [&bot] {
    bot.Tick();
    PrintLines(bot);
    return !bot.Done();
  };
  if (RunWindow(w) != 0) return 2;
  return Close(bot);
}

bool PlayHeadless(AutoPlayer& bot, int first, const std::function<void()>& afterFrame) {
  // Start at the grid with the levels before `first` open, as after playing them.
  PlayerPrefs::SetInt(PrefKeys::kULockLevel, first - 1);
  if (!Runtime::Get().LoadNow("LevelSelection")) return false;
  // Generous: every level may use its whole budget, plus the screens between.
  const long long maxFrames = static_cast<long long>(bot.Planned() * 700.0f * 60.0f);
  for (long long f = 0; f < maxFrames && !bot.Done() && !Application::quitRequested(); ++f) {
    bot.Tick();
    Runtime::Get().Frame(kAutoplayFrame);
    if (afterFrame) afterFrame();
  }
  return true;
}

int RunAutoplayHeadless(int first, int last, const std::string& bakeTo) {
  AutoPlayer bot(first, last);
  // A bake is written from meshes built afresh, never from the bake it replaces.
  if (!bakeTo.empty()) bot.UseBake(false);
  if (!PlayHeadless(bot, first, [&bot] { PrintLines(bot); })) {
    std::fprintf(stderr, "busyhouse: the level grid could not be loaded\n");
    return 2;
  }
  const int result = Close(bot);
  if (!bakeTo.empty()) {
    std::ofstream out(bakeTo, std::ios::binary | std::ios::trunc);
    out << bot.metMeshes().Text(
        "The navigation meshes the unattended player walks on, one for each state of the house it meets, built "
        "ahead of time: written by scripts/bake-nav (busyhouse --headless --autoplay --bake-nav FILE); the test "
        "nav_bake_in_step says when it no longer matches the content.");
    if (!out.flush()) {
      std::fprintf(stderr, "busyhouse: could not write %s\n", bakeTo.c_str());
      return 2;
    }
  }
  return result;
}
