/*
 * Steps the stored drawing quality on at each press, then reads it back to write the label, so the
 * text is taken from the setting and not from a copy held here.
 */
#include "flow/QualityButton.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/Text.h"

void RegisterQualityButton() {
  ClassRegistry::Register<QualityButton>("QualityButton", [](ClassBuilder<QualityButton>& c) {
    c.Field("label", &QualityButton::label).Required();
    c.Method("Next", &QualityButton::Next);
  });
}

void QualityButton::Start() { Show(); }

void QualityButton::Next() {
  RenderQualitySetting::Set(RenderQualitySetting::Next(RenderQualitySetting::Get()));
  Show();
}

void QualityButton::Show() { label->text = "Quality: " + RenderQualitySetting::Name(RenderQualitySetting::Get()); }
