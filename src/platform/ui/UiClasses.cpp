#include "platform/ui/UiClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterButton();
void RegisterCanvas();
void RegisterClickSound();
void RegisterImage();
void RegisterPortraitRect();
void RegisterSafeArea();
void RegisterText();
void RegisterUIRect();

void RegisterUiClasses() {
  RegisterButton();
  RegisterCanvas();
  RegisterClickSound();
  RegisterImage();
  RegisterPortraitRect();
  RegisterSafeArea();
  RegisterText();
  RegisterUIRect();
}
