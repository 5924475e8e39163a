// Building the navigation mesh of the furnished house from its static
// colliders, as the unattended player and the content check do.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSession.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavMesh.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
bool LoadGamePlay() {
  if (!BenchSessionSetUp()) return false;
  PlayerPrefs::SetInt("Level", 0);
  Runtime::Get().Reset();
  return Runtime::Get().LoadNow("GamePlay");
}

void NavMeshBuild(benchmark::State& state) {
  if (!LoadGamePlay()) {
    state.SkipWithError("GamePlay did not load");
    return;
  }
  const NavAgent mother{0.28f, 1.75f, 0.25f, 45.0f};
  int polygons = 0;
  size_t triangles = 0;
  for (auto _ : state) {
    NavGeometry g = CollectStaticGeometry();
    NavMesh mesh;
    std::string error;
    if (!mesh.Build(g, mother, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    polygons = mesh.PolygonCount();
    triangles = g.TriangleCount();
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["polygons"] = polygons;
  Runtime::Get().Reset();
}
}  // namespace

BENCHMARK(NavMeshBuild)->Unit(benchmark::kMillisecond);
