#include "platform/ui/UiClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterButton();
void RegisterCanvas();
void RegisterImage();
void RegisterPortraitRect();
void RegisterSafeArea();
void RegisterText();
void RegisterUIRect();

void RegisterUiClasses() {
  RegisterButton();
  RegisterCanvas();
  RegisterImage();
  RegisterPortraitRect();
  RegisterSafeArea();
  RegisterText();
  RegisterUIRect();
}
