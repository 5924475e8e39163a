#pragma once
// A text label on a canvas. fontSize is in reference pixels, scaled with the canvas.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/NamedEnumField.h"

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
template <>
struct EnumNames<TextAlignment> {
  static constexpr std::array names{"upperLeft",  "upperCenter",  "upperRight", "middleLeft", "middleCenter",
                                    "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};
};
template <>
struct FieldTraits<TextAlignment> : NamedEnumTraits<TextAlignment> {};

class Text : public Component {
 public:
  bool enabled = true;
  std::string text;
  int fontSize = 32;
  Color color{0.196f, 0.196f, 0.196f, 1.0f};
  TextAlignment alignment = TextAlignment::UpperLeft;

  // Horizontal and vertical placement in the rectangle: 0 start, 0.5 centre, 1 end.
  float horizontalAlign() const { return 0.5f * static_cast<float>(static_cast<int>(alignment) % 3); }
  float verticalAlign() const { return 0.5f * static_cast<float>(static_cast<int>(alignment) / 3); }
};
