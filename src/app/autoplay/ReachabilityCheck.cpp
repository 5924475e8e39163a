#include "app/autoplay/ReachabilityCheck.h"

#include "app/autoplay/HouseGeometry.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "guidance/ArrowRotator.h"
#include "guidance/StepsArrowTrigger.h"
#include "level/FinishPointScript.h"
#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/CharacterBody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/Progress.h"

namespace {
// How far from walkable floor a place may stand and still be walked into:
// a pick point on a counter is entered by walking up to the counter.
constexpr float kReach = 1.0f;

struct Place {
  const GameObject* object;
  std::string role;
};

bool IsPickPointTag(const std::string& tag) {
  return tag.rfind("Point", 0) == 0 && tag.size() <= 6;  // "Point", "Point1" ... "Point9"
}

// The pick points of a level, and the step points and step triggers its arrow leads to first.
void CollectPlaces(const Transform& t, std::vector<Place>& out) {
  for (int i = 0; i < t.childCount(); ++i) {
    const Transform& child = t.GetChild(i);
    const GameObject& g = child.gameObject();
    if (IsPickPointTag(g.tag)) out.push_back({&g, "pick point " + g.tag});
    if (auto* arrow = g.GetComponent<ArrowRotator>(); arrow && arrow->stepPoint)
      out.push_back({arrow->stepPoint.get(), "step point"});
    if (g.GetComponent<StepsArrowTrigger>()) out.push_back({&g, "step trigger"});
    CollectPlaces(child, out);
  }
}

std::string Where(const Vector3& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

void CheckLevel(int level, std::vector<ContentIssue>& issues) {
  const std::string file = "scenes/GamePlay.json (level " + std::to_string(level + 1) + ")";
  PlayerPrefs::SetInt(PrefKeys::kLevel, level);
  Runtime::Get().Reset();
  if (!Runtime::Get().LoadNow("GamePlay")) {
    issues.push_back({file, "", "the gameplay scene does not load"});
    return;
  }
  Runtime::Get().Frame(1.0f / 60.0f);  // the level's start steps: its content shown, the mother on her spawn
  GameManager* gm = World::FindObjectOfType<GameManager>();
  GameObject* mother = World::FindWithTag("Player");
  if (!gm || !mother) {
    issues.push_back({file, "", "no GameManager or no mother tagged \"Player\""});
    return;
  }
  NavAgent agent;
  if (auto* body = mother->GetComponent<CharacterBody>())
    agent = NavAgent{body->radius, body->height, body->stepOffset, body->slopeLimit};
  NavMesh mesh;
  std::string error;
  if (!mesh.Build(WalkableHouseGeometry(), agent, error)) {
    issues.push_back({file, "", "no navigation mesh of the house: " + error});
    return;
  }
  const Vector3 spawn = mother->transform().position();
  const auto start = mesh.NearestPoint(spawn, kReach);
  if (!start) {
    const GameObject* marker = gm->momSpawner.Length() > level ? gm->momSpawner.items()[static_cast<size_t>(level)].get() : mother;
    issues.push_back({file, (marker ? marker : mother)->path(), "the mother's spawn " + Where(spawn) + " is not on walkable floor"});
    return;
  }
  std::vector<Place> places;
  if (gm->levels.Length() > level && gm->levels.items()[static_cast<size_t>(level)])
    CollectPlaces(gm->levels.items()[static_cast<size_t>(level)]->transform(), places);
  // The finish point stands on the level's marker by now; the marker names the place.
  if (gm->FinishPointSpawner.Length() > level && gm->FinishPointSpawner.items()[static_cast<size_t>(level)])
    places.push_back({gm->FinishPointSpawner.items()[static_cast<size_t>(level)].get(), "finish point"});
  for (const Place& p : places) {
    const Vector3 at = p.object->transform().position();
    const auto onFloor = mesh.NearestPoint(at, kReach);
    if (!onFloor) {
      issues.push_back({file, p.object->path(), p.role + " at " + Where(at) + " is not within " +
                                                     std::to_string(static_cast<int>(kReach)) + " m of walkable floor"});
    } else if (!mesh.Connected(*start, *onFloor, 0.2f)) {
      issues.push_back({file, p.object->path(), p.role + " at " + Where(at) +
                                                     " cannot be reached on foot from the spawn " + Where(spawn)});
    }
  }
}
}  // namespace

std::vector<ContentIssue> ReachabilityCheck::Run() {
  std::vector<ContentIssue> issues;
  // Levels are chosen through a store in memory: the player's progress is never touched.
  PlayerPrefs::Close();
  for (int level = 0; level < Progress::kLevelCount; ++level) CheckLevel(level, issues);
  Runtime::Get().Reset();
  return issues;
}
