#include "platform/render/RenderClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterCamera();
void RegisterLight();
void RegisterMaterial();
void RegisterMeshRenderer();
void RegisterPortraitPose();
void RegisterReflectionProbe();
void RegisterTexture();

void RegisterRenderClasses() {
  RegisterCamera();
  RegisterLight();
  RegisterMaterial();
  RegisterMeshRenderer();
  RegisterPortraitPose();
  RegisterReflectionProbe();
  RegisterTexture();
}
