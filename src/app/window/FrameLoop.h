#pragma once
// Runs the window's frames. On the desktop a plain loop; in the browser the
// page asks for each frame (a blocking loop would freeze the tab), so the
// frame becomes the page's per-frame callback and this call never returns.
#include <functional>

namespace FrameLoop {
// `frame` runs once a frame until it returns false; then `end` runs, and its
// result is the program's (returned here, or the page's exit status).
int Run(std::function<bool()> frame, std::function<int()> end);
}  // namespace FrameLoop
