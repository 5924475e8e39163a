#include "platform/character/CharacterClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterFallRecovery();
void RegisterFollowCamera();
void RegisterThirdPersonCharacter();

void RegisterCharacterClasses() {
  RegisterFallRecovery();
  RegisterFollowCamera();
  RegisterThirdPersonCharacter();
}
