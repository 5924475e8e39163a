/*
 * Collects what the UI shows at the moment of the call. DrawList walks the world's objects, drops
 * those with no enabled image or text, those not visible and those without a rectangle, and adds
 * one element for each of the rest, in walk order. The elements point into the live objects.
 */
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PortraitRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace UI {

std::vector<UiElement> DrawList() {
  std::vector<UiElement> out;
  World::ForEachObject(
      [&](GameObject& g) {
        const Image* image = nullptr;
        // Each enabled image overwrites the one before, so the last enabled one is drawn.
        for (const Image* i : g.GetComponents<Image>())
          if (i->enabled) image = i;
        const Text* text = nullptr;
        for (const Text* t : g.GetComponents<Text>())
          if (t->enabled) text = t;
        if ((!image && !text) || !Visible(g)) return;
        auto rect = ScreenRect(g);
        if (!rect) return;
        const Button* button = g.GetComponent<Button>();
        // Not null here: Visible has already required a canvas.
        const Canvas* canvas = CanvasOf(g);
        // With a canvas scale of 0.5, a text size of 40 and a portrait size of 60, the result is
        // 0.75.
        float scale = canvas->scaleFactor();
        // A portrait design may give the text a size of its own.
        if (text && text->fontSize > 0 && canvas->portrait())
          if (const PortraitRect* upright = g.GetComponent<PortraitRect>(); upright && upright->fontSize > 0)
            scale *= static_cast<float>(upright->fontSize) / static_cast<float>(text->fontSize);
        out.push_back({&g, *rect, scale, image, text, button && button->enabled ? button : nullptr});
      },
      false);
  return out;
}

}  // namespace UI
