#include "app/window/DrawBench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/scenario/Addresses.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace {
// The walk, on the floor (x, z): from the back of the yard in through the
// front door, the living room, kitchen and laundry, up into the bathroom,
// the parents' and the children's rooms, out again and along the garden.
// Walking north from the yard the camera looks over the whole house, the
// widest view the game has.
constexpr float kWalk[][2] = {
    {-2.0f, -14.5f}, {-6.0f, -9.0f}, {-6.0f, -4.0f}, {-4.0f, -3.0f}, {-1.0f, -3.0f}, {3.0f, -3.0f},
    {7.5f, -3.0f},   {7.5f, -1.0f},  {6.5f, 1.5f},   {7.0f, 3.5f},   {4.0f, 3.8f},   {0.5f, 3.0f},
    {-3.0f, 3.0f},   {-6.5f, 3.0f},  {-5.5f, 0.0f},  {-6.0f, -3.0f}, {-6.0f, -7.5f}, {0.0f, -10.0f},
    {8.0f, -12.0f},  {11.0f, -9.0f}, {4.0f, -5.0f},  {-2.0f, -4.5f},
};
constexpr int kPoints = static_cast<int>(sizeof kWalk / sizeof kWalk[0]);
constexpr float kSpeed = 4.0f;      // metres a second: a brisk run, so a run lasts about 20 s
constexpr float kLookAhead = 1.2f;  // she faces a point this far on, so turns are eased

Vector3 Point(int i) { return {kWalk[i][0], 0.0f, kWalk[i][1]}; }

// The point `distance` metres along the walk, and whether the walk is over.
Vector3 Along(float distance, bool& done) {
  done = false;
  for (int i = 0; i + 1 < kPoints; ++i) {
    const float leg = glm::length(Point(i + 1) - Point(i));
    if (distance <= leg) return Point(i) + (Point(i + 1) - Point(i)) * (distance / leg);
    distance -= leg;
  }
  done = true;
  return Point(kPoints - 1);
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t k = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size()))) - 1;
  return v[std::min(k, v.size() - 1)];
}
}  // namespace

void DrawBench::PathAt(float seconds, Vector3& position, Vector3& facing, bool& done) {
  const float d = seconds * kSpeed;
  position = Along(d, done);
  bool end = false;
  Vector3 ahead = Along(d + kLookAhead, end);
  if (glm::length(ahead - position) < 1e-3f) ahead = position + (Point(kPoints - 1) - Point(kPoints - 2));
  facing = glm::normalize(ahead - position);
}

bool DrawBench::Begin(std::string& why) {
  GameObject* mother = World::FindWithTag("Player");
  if (!mother) {
    why = "the drawing bench needs the mother (tag \"Player\") in " + std::string(kScene);
    return false;
  }
  // A ghost: no trigger sees her, so the walk starts no level step.
  for (Collider* c : mother->GetComponents<Collider>()) c->SetEnabled(false);
  // Close the briefing as the player would, so game time runs.
  if (const ClassDesc* d = ClassRegistry::Find("UIManage"))
    if (const MethodDesc* m = d->FindMethod("TextOK"); m && m->call && !m->takesInt)
      if (Component* c = FirstComponentOf(*d))
        Runtime::Get().RunStep(dynamic_cast<Behaviour*>(c), m->name.c_str(), [&] { m->call(*c, 0); });
  return true;
}

bool DrawBench::Place(long long frame) {
  GameObject* mother = World::FindWithTag("Player");
  if (!mother) return false;
  Vector3 p, f;
  bool done = false;
  PathAt(static_cast<float>(frame) * kStep, p, f, done);
  mother->transform().SetPosition(p);
  mother->transform().SetRotation(Math::LookRotation(f));
  return !done;
}

void DrawBench::Record(long long frame, const BenchFrame& f) {
  if (frame >= kWarmupFrames) frames_.push_back(f);
}

BenchSummary DrawBench::Summarise(std::vector<BenchFrame> frames) {
  BenchSummary s;
  s.frames = static_cast<int>(frames.size());
  if (frames.empty()) return s;
  std::vector<double> ms, calls, tris, scales;
  double total = 0;
  for (const BenchFrame& f : frames) {
    ms.push_back(f.seconds * 1000.0);
    calls.push_back(f.drawCalls);
    tris.push_back(static_cast<double>(f.triangles));
    scales.push_back(f.renderScale);
    total += f.seconds;
    s.drawCallsMax = std::max(s.drawCallsMax, f.drawCalls);
    s.trianglesMax = std::max(s.trianglesMax, f.triangles);
  }
  s.medianMs = Percentile(ms, 0.5);
  s.p99Ms = Percentile(ms, 0.99);
  s.meanFps = total > 0 ? static_cast<double>(frames.size()) / total : 0;
  s.drawCallsMedian = static_cast<int>(Percentile(calls, 0.5));
  s.trianglesMedian = static_cast<long long>(Percentile(tris, 0.5));
  s.scaleFirst = frames.front().renderScale;
  s.scaleLast = frames.back().renderScale;
  s.scaleMedian = static_cast<float>(Percentile(scales, 0.5));
  return s;
}

std::string DrawBench::Report(const BenchSummary& s, int width, int height) {
  char text[512];
  std::snprintf(text, sizeof text,
                "drawing bench: %d frames at %dx%d\n"
                "  frame time: median %.2f ms, 99th percentile %.2f ms\n"
                "  frames a second: %.1f at the median frame time, %.1f over the whole walk\n"
                "  draw calls a frame: median %d, most %d\n"
                "  triangles a frame: median %lld, most %lld\n"
                "  render scale: %.2f at the start, %.2f at the median, %.2f at the end\n",
                s.frames, width, height, s.medianMs, s.p99Ms, s.medianMs > 0 ? 1000.0 / s.medianMs : 0.0, s.meanFps,
                s.drawCallsMedian, s.drawCallsMax, s.trianglesMedian, s.trianglesMax, static_cast<double>(s.scaleFirst),
                static_cast<double>(s.scaleMedian), static_cast<double>(s.scaleLast));
  return text;
}
