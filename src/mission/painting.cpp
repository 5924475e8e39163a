/*
 * Waits for a collider tagged brush, then through a delayed call by name gives the mesh its shared
 * material and reports completion to UIManage. Start has to run first, because changeColor works
 * through the renderer it finds.
 */
#include "mission/painting.h"

#include <nlohmann/json.hpp>

#include "level/UIManage.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

void RegisterPainting() {
  ClassRegistry::Register<painting>("painting", [](ClassBuilder<painting>& c) {
    c.Field("materal", &painting::materal).Required();
    // OnTriggerEnter passes this same string to Invoke, so the two must be changed together.
    c.Method("changeColor", &painting::changeColor);
  });
}

void painting::Start() {
  rend.Set(GetComponent<MeshRenderer>());
  rend.SetFieldName("rend");
  rend->enabled = true;
}

void painting::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("brush")) return;
  Debug::Log("change the color");
  // Every touch schedules its own call; a second completion is the screens' business.
  Invoke("changeColor", 2);
}

void painting::changeColor() {
  rend->SetSharedMaterial(&materal.Require());
  UIManage::instance->Complete();
}
