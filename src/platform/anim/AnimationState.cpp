/*
 * Maps a play fraction to clip seconds.
 */
#include "platform/anim/AnimationState.h"

#include <cmath>

float AnimationState::ClipTime() const {
  float n = normalizedTime;
  if (clip && clip->wrap == ClipWrap::Loop) {
    // Also wraps backwards: -0.25 becomes 0.75.
    n -= std::floor(n);
  } else {
    n = n < 0 ? 0 : (n > 1 ? 1 : n);
  }
  return n * length();
}
