/*
 * Registers the switch and moves its lamp and shades: Press flips the lamp once, Shade leaves a
 * single shade active, and StartBlinking starts Blink by its registered name to flip the same lamp
 * over time.
 */
#include "app/demo/DemoSwitch.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void RegisterDemoSwitch() {
  ClassRegistry::Register<DemoSwitch>("DemoSwitch", [](ClassBuilder<DemoSwitch>& c) {
    c.Field("lamp", &DemoSwitch::lamp).Required();
    c.Field("shades", &DemoSwitch::shades).AtLeast(1);
    c.Field("blinkPeriod", &DemoSwitch::blinkPeriod);
    c.Field("blinks", &DemoSwitch::blinks);
    c.Method("Press", &DemoSwitch::Press);
    c.Method("Shade", &DemoSwitch::Shade);
    c.Method("StartBlinking", &DemoSwitch::StartBlinking);
    c.Routine("Blink", &DemoSwitch::Blink);
  });
}

void DemoSwitch::Press() {
  lamp->SetActive(!lamp->activeSelf());
  Debug::Log(lamp->activeSelf() ? "lamp on" : "lamp off");
}

void DemoSwitch::Shade(int index) {
  GameObject& chosen = *shades[index];  // a wrong index is a content error
  for (auto& s : shades) s->SetActive(false);
  chosen.SetActive(true);
}

void DemoSwitch::StartBlinking() { StartCoroutine("Blink"); }

Routine DemoSwitch::Blink() {
  // Four flips, an even number, bring the lamp back to how it was unless something else switches
  // it meanwhile; at the default 0.5 s the waits add up to two seconds.
  for (int i = 0; i < 4; ++i) {
    co_await WaitSeconds{blinkPeriod};
    lamp->SetActive(!lamp->activeSelf());
    ++blinks;
  }
  Debug::Log("blinking done");
}
