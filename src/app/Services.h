#pragma once
// Adds the runtime services (physics, input, audio, UI ...) to the runtime;
// headless, sound goes to the recording null device.
namespace Services {
void Install(bool headless);
}
