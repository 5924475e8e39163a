#pragma once
// A coloured or textured rectangle on a canvas: panels, icons, progress bars.
// A fill amount below 1 shows part of it (a timer bar, a radial countdown).
// Images catch taps unless raycastTarget is off, so a panel over a button
// keeps the button from being tapped.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/NamedEnumField.h"
#include "platform/render/Texture.h"

enum class FillMethod { Horizontal, Vertical, Radial };
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array names{"horizontal", "vertical", "radial"};
};
template <>
struct FieldTraits<FillMethod> : NamedEnumTraits<FillMethod> {};

class Image : public Component {
 public:
  bool enabled = true;
  Color color;
  Ref<Texture> texture;  // empty: a plain colour
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;  // horizontal fills from the left, radial clockwise from the top
  bool preserveAspect = false;
  bool raycastTarget = true;

  float clampedFill() const { return Math::Clamp01(fillAmount); }
};
