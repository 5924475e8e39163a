/*
 * Registers the counter and runs it: Start schedules Tick under its registered name, Tick raises
 * both the object's own count and the shared total, and Stop cancels by that same name, leaving
 * the counts standing.
 */
#include "app/demo/DemoCounter.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"

void RegisterDemoCounter() {
  ClassRegistry::Register<DemoCounter>("DemoCounter", [](ClassBuilder<DemoCounter>& c) {
    c.Field("interval", &DemoCounter::interval);
    c.Field("count", &DemoCounter::count);
    c.Static("totalTicks", &DemoCounter::totalTicks);
    c.Method("Tick", &DemoCounter::Tick);
    c.Method("Stop", &DemoCounter::Stop);
  });
}

void DemoCounter::Start() { InvokeRepeating("Tick", interval, interval); }

void DemoCounter::Tick() {
  ++count;
  ++totalTicks;
  Debug::Log("tick " + std::to_string(count));
}

void DemoCounter::Stop() { CancelInvoke("Tick"); }
