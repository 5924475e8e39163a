/*
 * Maps the stored quality number to the enumeration and back, and gives the order and names of the
 * choices. Get reads the store on each call, so no copy here can go stale.
 */
#include "platform/render/RenderQuality.h"

#include "platform/prefs/PlayerPrefs.h"

namespace RenderQualitySetting {

RenderQuality Get() {
  switch (PlayerPrefs::GetInt(kPrefKey)) {
    case 1: return RenderQuality::Sharp;
    case 2: return RenderQuality::Fast;
    default: return RenderQuality::Auto;  // an unknown stored value too
  }
}

void Set(RenderQuality q) {
  PlayerPrefs::SetInt(kPrefKey, static_cast<int>(q));  // on disk before this returns
}

RenderQuality Next(RenderQuality q) {
  switch (q) {
    case RenderQuality::Auto: return RenderQuality::Sharp;
    case RenderQuality::Sharp: return RenderQuality::Fast;
    case RenderQuality::Fast: break;
  }
  // Fast wraps round to Auto here, as does a value outside the three.
  return RenderQuality::Auto;
}

std::string Name(RenderQuality q) {
  switch (q) {
    case RenderQuality::Sharp: return "Sharp";
    case RenderQuality::Fast: return "Fast";
    case RenderQuality::Auto: break;
  }
  return "Auto";
}

}  // namespace RenderQualitySetting
