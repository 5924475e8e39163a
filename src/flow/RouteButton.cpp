/*
 * Flips the stored route choice on a press and rewrites the label from the store, then and
 * whenever the button is enabled, so a change made elsewhere shows at the next opening.
 */
#include "flow/RouteButton.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/ui/Text.h"
#include "progress/Progress.h"

void RegisterRouteButton() {
  ClassRegistry::Register<RouteButton>("RouteButton", [](ClassBuilder<RouteButton>& c) {
    c.Field("label", &RouteButton::label).Required();
    c.Method("Toggle", &RouteButton::Toggle);
  });
}

void RouteButton::OnEnable() { Show(); }

void RouteButton::Toggle() {
  Progress::SetRouteShown(!Progress::RouteShown());
  Show();
}

void RouteButton::Show() { label->text = Progress::RouteShown() ? "Route: On" : "Route: Off"; }
