#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"

namespace {
bool CatchesTaps(const GameObject& g) {
  for (const Image* i : g.GetComponents<Image>())
    if (i->enabled && i->raycastTarget) return true;
  for (const Button* b : g.GetComponents<Button>())
    if (b->enabled) return true;
  return false;
}

// The nearest enabled button on the object or above it: taps on a button's
// label or icon reach the button.
Button* HandlerOf(GameObject& g) {
  for (GameObject* o = &g; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    for (Button* b : o->GetComponents<Button>())
      if (b->enabled) return b;
  return nullptr;
}
}  // namespace

namespace UI {

GameObject* Raycast(const Vector2& p) {
  GameObject* top = nullptr;
  World::ForEachObject(
      [&](GameObject& g) {
        if (!CatchesTaps(g) || !Visible(g)) return;
        if (auto r = ScreenRect(g); r && r->Contains(p)) top = &g;
      },
      false);
  return top;
}

bool Tap(const Vector2& p) {
  if (tapHeard) tapHeard(p);
  GameObject* top = Raycast(p);
  if (!top) return false;
  Button* b = HandlerOf(*top);
  if (!b || !b->pressable()) return false;
  b->Click();
  return true;
}

}  // namespace UI
