// Objects of a kind come from an index kept as objects go live and are
// destroyed: the same answers a walk of the scenes gives.
#include "CoreProbes.h"
#include "platform/core/World.h"

namespace {

std::vector<std::string> Labels(const std::vector<Probe*>& probes) {
  std::vector<std::string> out;
  for (Probe* p : probes) out.push_back(p->label);
  return out;
}

TEST_F(CoreTest, ObjectsOfAKindFollowTheSceneAsItChanges) {
  Probe* kept = LiveProbe("Kept");
  World::DontDestroyOnLoad(&kept->gameObject());
  Probe* a = LiveProbe("A");
  Probe* hidden = AddProbe("Hidden");
  hidden->gameObject().SetActive(false);
  Live(&hidden->gameObject());
  GameObject* e = Make("E");
  e->AddComponent<EarlyProbe>()->label = "Early";  // a subclass counts as the kind
  Live(e);
  Probe* unlisted = AddProbe("NotLiveYet");  // built, not live: not part of the scene yet

  using L = std::vector<std::string>;
  EXPECT_EQ(Labels(World::FindObjectsOfType<Probe>()), (L{"A", "Early", "Kept"})) << "kept objects come last";
  EXPECT_EQ(Labels(World::FindObjectsOfType<Probe>(true)), (L{"A", "Hidden", "Early", "Kept"}));
  EXPECT_EQ(World::FindObjectsOfType<EarlyProbe>().size(), 1u);

  hidden->gameObject().SetActive(true);
  Live(&unlisted->gameObject());
  Probe* added = a->gameObject().AddComponent<Probe>();
  added->label = "Added";
  World::Destroy(e);
  EXPECT_EQ(Labels(World::FindObjectsOfType<Probe>()), (L{"A", "Added", "Hidden", "NotLiveYet", "Kept"}))
      << "a destroy asked for counts at once";
  Frames(1);
  EXPECT_EQ(Labels(World::FindObjectsOfType<Probe>()), (L{"A", "Added", "Hidden", "NotLiveYet", "Kept"}));
  EXPECT_TRUE(World::FindObjectsOfType<EarlyProbe>().empty());
  World::DestroyImmediate(&a->gameObject());
  EXPECT_EQ(Labels(World::FindObjectsOfType<Probe>()), (L{"Hidden", "NotLiveYet", "Kept"}));
}

}  // namespace
