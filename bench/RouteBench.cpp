// The route on the floor, on level 19's baked floor plan (the yard and the
// whole house): working out a new place's distances in one go and one frame's
// slice of them, and laying the way from across the house to the place, which
// the route does again each time she has walked 20 cm.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "guidance/RouteField.h"
#include "guidance/RouteGuide.h"
#include "guidance/WalkGrid.h"

namespace {

std::optional<WalkGrid> LevelPlan(int level) {
  const std::string file = std::string(BH_SOURCE_DIR) + "/content/guidance/guide" + (level < 10 ? "0" : "") +
                           std::to_string(level) + ".json";
  std::ifstream in(file);
  if (!in) return std::nullopt;
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  for (const auto& child : doc["objects"][0]["children"])
    for (const auto& c : child.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "RouteGuide") {
        std::string error;
        return WalkGrid::Read(c["originX"], c["originZ"], c["cell"], c["columns"], c["rows"],
                              c["walkable"].get<std::string>(), error);
      }
  return std::nullopt;
}

// From the children's bedroom to the laundry by the yard door: the longest ways indoors.
const Vector2 kFrom{-8.0f, 3.0f}, kTo{8.0f, -4.0f};

void BM_RouteNewPlaceWhole(benchmark::State& state) {
  const std::optional<WalkGrid> plan = LevelPlan(19);
  if (!plan) return state.SkipWithError("no floor plan in guide19.json");
  RouteField field;
  for (auto _ : state) {
    field.Begin(*plan, kTo);
    field.Advance(plan->size() * 8);
    benchmark::DoNotOptimize(field.done());
  }
}
BENCHMARK(BM_RouteNewPlaceWhole)->Unit(benchmark::kMicrosecond);

void BM_RouteNewPlaceOneFrameSlice(benchmark::State& state) {
  const std::optional<WalkGrid> plan = LevelPlan(19);
  if (!plan) return state.SkipWithError("no floor plan in guide19.json");
  RouteField field;
  for (auto _ : state) {
    state.PauseTiming();
    field.Begin(*plan, kTo);
    state.ResumeTiming();
    field.Advance(RouteGuide::kCellsPerFrame);
    benchmark::DoNotOptimize(field.done());
  }
}
BENCHMARK(BM_RouteNewPlaceOneFrameSlice)->Unit(benchmark::kMicrosecond);

void BM_RouteWayAcrossTheHouse(benchmark::State& state) {
  const std::optional<WalkGrid> plan = LevelPlan(19);
  if (!plan) return state.SkipWithError("no floor plan in guide19.json");
  RouteField field;
  field.Begin(*plan, kTo);
  field.Advance(plan->size() * 8);
  size_t corners = 0;
  for (auto _ : state) {
    const std::vector<Vector2> way = field.WayFrom(kFrom);
    corners = way.size();
    benchmark::DoNotOptimize(way.data());
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_RouteWayAcrossTheHouse)->Unit(benchmark::kMicrosecond);

}  // namespace
