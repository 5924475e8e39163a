#pragma once
// Runs the window's frames. On the desktop a plain loop; in the browser the
// page asks for each frame (a blocking loop would freeze the tab), so the
// frame becomes the page's per-frame callback and Run never returns.
#include <functional>
#include <vector>

namespace FrameLoop {
// `frame` runs once a frame until it returns false; then `end` runs, and its
// result is the program's (returned here, or the page's exit status).
int Run(std::function<bool()> frame, std::function<int()> end);

// Runs `steps` in turn, then `rest` (which may go on to Run); its result is
// the program's. A step returns 0 to go on, or the exit code that ends the
// run there. In the browser each step has a frame of the page to itself, so
// the page draws and answers between them; on the desktop they simply run.
int StepsThen(std::vector<std::function<int()>> steps, std::function<int()> rest);

// Runs `body` (which calls Run) on a stack of its own that outlives the call:
// in the browser, Run hands control back to the page by unwinding the C++
// stack, which is then reused, while the frames still use what `body` set
// up there. On the desktop it simply calls `body`.
int OnLastingStack(const std::function<int()>& body);
}  // namespace FrameLoop
