#include "story/StoryClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterDialogText();
void RegisterMissionTextTyping();

void RegisterStoryClasses() {
  RegisterDialogText();
  RegisterMissionTextTyping();
}
