/*
 * Measures time between successive marks and sums it per pass name. Mark adds to the running
 * frame, EndFrame stores or drops those sums, and Report summarises what was stored. The last
 * mark's time carries over EndFrame, so a frame's first mark is also charged for the gap since the
 * previous frame.
 */
#include "app/window/PassTimes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "app/window/Gl.h"

namespace {
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void PassTimes::Mark(const char* pass) {
  if (!on_) return;
  glFinish();
  const double now = Now();
  // The very first mark has nothing to measure from and charges 0.
  const double ms = last_ < 0 ? 0.0 : (now - last_) * 1000.0;
  last_ = now;
  auto it = std::find_if(passes_.begin(), passes_.end(), [&](const Pass& p) { return std::strcmp(p.name, pass) == 0; });
  if (it == passes_.end()) it = passes_.insert(passes_.end(), Pass{pass, {}, 0});
  it->thisFrame += ms;
}

void PassTimes::EndFrame(bool counted) {
  if (!on_) return;
  for (Pass& p : passes_) {
    // A known pass not marked this frame still stores a 0.
    if (counted) p.ms.push_back(p.thisFrame);
    p.thisFrame = 0;
  }
}

std::string PassTimes::Report() const {
  if (!on_) return "";
  std::string out = "  time by pass (each finished before the next; median, mean):\n";
  double medians = 0;
  for (const Pass& p : passes_) {
    if (p.ms.empty()) continue;
    std::vector<double> v = p.ms;
    std::sort(v.begin(), v.end());
    // An even count takes the lower middle value: of 4 entries, index 1.
    const double median = v[(v.size() - 1) / 2];
    const double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    medians += median;
    char line[160];
    std::snprintf(line, sizeof line, "    %-22s %7.2f ms %7.2f ms\n", p.name, median, mean);
    out += line;
  }
  char total[96];
  std::snprintf(total, sizeof total, "    %-22s %7.2f ms\n", "sum of the medians", medians);
  return out + total;
}
