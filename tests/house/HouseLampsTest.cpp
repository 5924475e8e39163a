// The light switches of the real house, pressed as E would press them: each
// one changes what glows on its own lamp, the shade, and nothing else.
#include "house/Lightswitch.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/RealHouse.h"

namespace {
// Each parameter names a lamp under /Fixtures/Lights/. The test finds the switch tied to that
// lamp, calls SwitchLight twice, and after each call compares the shade's second material with the
// Light on the Glow child. The first call must turn the lamp off, so the lamp has to start lit.
class HouseLamps : public RealHouse, public ::testing::WithParamInterface<const char*> {};

TEST_P(HouseLamps, TheSwitchTurnsTheShadeDarkAndBackToGlowing) {
  Open(0);
  const std::string lamp = std::string("/Fixtures/Lights/") + GetParam();
  Lightswitch* light = nullptr;
  // Matched by the path of the lamp it controls; a switch with no lamp is passed over before
  // path() is read.
  for (Lightswitch* s : World::FindObjectsOfType<Lightswitch>(true))
    if (s->lamp && s->lamp->path() == lamp) light = s;
  ASSERT_TRUE(light) << "no switch for " << lamp;
  auto* shade = World::Find(lamp + "/Shade")->GetComponent<MeshRenderer>();
  auto* pole = World::Find(lamp + "/Pole")->GetComponent<MeshRenderer>();
  ASSERT_TRUE(shade && pole);
  // Kept as a pointer before the first press, so even a swap for another material of the same name
  // would show.
  Material* poleLook = pole->MaterialAt(0);
  const bool wasOn = light->itsOn;
  ASSERT_TRUE(wasOn) << "the house starts with its lamps lit";
  EXPECT_EQ(shade->MaterialAt(1)->name, "house.lamp.glow");
  light->SwitchLight();
  EXPECT_EQ(shade->MaterialAt(1)->name, "house.lamp.shade") << "the shade still glows with the light off";
  EXPECT_FALSE(World::Find(lamp + "/Glow")->GetComponent<Light>()->enabled);
  light->SwitchLight();
  EXPECT_EQ(shade->MaterialAt(1)->name, "house.lamp.glow");
  EXPECT_TRUE(World::Find(lamp + "/Glow")->GetComponent<Light>()->enabled);
  EXPECT_EQ(pole->materialCount(), 1);
  EXPECT_EQ(pole->MaterialAt(0), poleLook) << "the pole keeps its own look";
}

INSTANTIATE_TEST_SUITE_P(Lamps, HouseLamps, ::testing::Values("ReadingLamp", "NightLamp"));
}  // namespace
