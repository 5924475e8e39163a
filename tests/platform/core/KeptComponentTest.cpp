// A component kept for the lookups made every frame answers what
// GetComponent answers, through every change that could make a kept answer
// stale: a component added where there was none, the one found destroyed,
// another object asked about, the object itself destroyed.
#include <functional>
#include <vector>

#include "CoreProbes.h"
#include "platform/core/KeptComponent.h"
#include "platform/core/World.h"

namespace {

TEST_F(CoreTest, KeptComponentAnswersAsGetComponentThroughEveryChange) {
  GameObject* g = Make("G");
  GameObject* other = Make("Other");
  Live(g);
  Live(other);
  KeptComponent<Probe> kept;
  Probe* first = nullptr;
  Probe* second = nullptr;
  Probe* others = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    GameObject* asked;
    Probe** expected;  // null: none
  };
  const std::vector<Step> steps = {
      {"none there", [] {}, g, nullptr},
      {"none there, asked again", [] {}, g, nullptr},
      {"one added after a search found none", [&] { first = g->AddComponent<Probe>(); }, g, &first},
      {"a second one added: the first stays first", [&] { second = g->AddComponent<EarlyProbe>(); }, g, &first},
      {"another object", [&] { others = other->AddComponent<Probe>(); }, other, &others},
      {"back to the first object", [] {}, g, &first},
      {"the one found destroyed: the next one", [&] { World::Destroy(first); Frames(1); }, g, &second},
      {"a destroy only asked for still finds it", [&] { World::Destroy(second); }, g, &second},
      {"every one gone", [&] { Frames(1); }, g, nullptr},
      {"a component of another kind added: still none", [&] { g->AddComponent<Faulty>(); }, g, nullptr},
      {"the other object destroyed: asking about this one", [&] { World::DestroyImmediate(other); }, g, nullptr},
  };
  for (const Step& s : steps) {
    s.change();
    Probe* want = s.expected ? *s.expected : nullptr;
    ASSERT_EQ(s.asked->GetComponent<Probe>(), want) << s.what << " (the case itself is wrong)";
    EXPECT_EQ(kept.Of(*s.asked), want) << s.what;
  }
}

TEST_F(CoreTest, KeptComponentOfADestroyedObjectsSuccessorIsItsOwn) {
  // A new object may take the memory of a destroyed one: what was kept for the
  // old one must not be given for the new.
  KeptComponent<Probe> kept;
  GameObject* a = Make("A");
  a->AddComponent<Probe>();
  Live(a);
  ASSERT_NE(kept.Of(*a), nullptr);
  World::DestroyImmediate(a);
  Frames(1);
  for (int i = 0; i < 8; ++i) {
    GameObject* b = Make("B" + std::to_string(i));
    Live(b);
    EXPECT_EQ(kept.Of(*b), nullptr) << "object " << i << " has no Probe";
    Probe* own = b->AddComponent<Probe>();
    EXPECT_EQ(kept.Of(*b), own) << "object " << i;
    World::DestroyImmediate(b);
    Frames(1);
  }
}

}  // namespace
