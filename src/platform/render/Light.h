#pragma once
// A light the front end shades the primitives with.
//   "Light": { "type": "point", "color": "#FFE9C0", "intensity": 1.2, "range": 6 }
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/NamedEnumField.h"

enum class LightType { Directional, Point, Spot };
template <>
struct EnumNames<LightType> {
  static constexpr std::array names{"directional", "point", "spot"};
};
template <>
struct FieldTraits<LightType> : NamedEnumTraits<LightType> {};

class Light : public Component {
 public:
  bool enabled = true;
  LightType type = LightType::Point;
  Color color;
  float intensity = 1.0f;
  float range = 10.0f;      // point and spot
  float spotAngle = 30.0f;  // full cone angle in degrees, spot only

  // Lighting the scene this frame: enabled on an object active in the hierarchy.
  bool lit() const;
};
