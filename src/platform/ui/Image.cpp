/*
 * Registers Image by name and binds its display, fill and tap settings to field names; the texture
 * alone is marked optional, with the reason given beside it.
 */
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"

void RegisterImage() {
  ClassRegistry::Register<Image>("Image", [](ClassBuilder<Image>& c) {
    c.Field("enabled", &Image::enabled);
    c.Field("color", &Image::color);
    c.Field("texture", &Image::texture).Optional("an image without a texture is a plain rectangle of its colour");
    c.Field("fillAmount", &Image::fillAmount);
    c.Field("fillMethod", &Image::fillMethod);
    c.Field("preserveAspect", &Image::preserveAspect);
    c.Field("raycastTarget", &Image::raycastTarget);
  });
}
