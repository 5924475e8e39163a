#include "platform/anim/AnimClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterAnimation();
void RegisterAnimationClipReader();
void RegisterAnimator();
void RegisterAnimatorControllerReader();

void RegisterAnimClasses() {
  RegisterAnimation();
  RegisterAnimationClipReader();
  RegisterAnimator();
  RegisterAnimatorControllerReader();
}
