#pragma once
// The objective marker: the place the direction arrow points at (the next
// task spot, or the finish point) marked on the screen with its distance in
// metres. When the place is out of view the marker sits at the screen's edge
// on the way to it, with an arrowhead turned towards it. It draws nothing
// while a panel over the play is up (the briefing, the pause or an outcome
// panel) or before the running level's arrow has a target.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

class ArrowRotator;

class ObjectiveMarker : public Behaviour {
 public:
  Ref<GameObject> player;       // the mother: the distance is hers
  Array<Ref<GameObject>> hideWhile;  // panels that cover the play (briefing, pause, outcome)
  Ref<Texture> mark;            // drawn over the place while it is in view
  Array<Ref<Texture>> pointers;  // the arrowhead at the edge: up, then each 45 degrees clockwise
  float above = 1.2f;           // metres over the place's foot
  float size = 0.07f;           // of the screen's shorter side

  void OnGUI() override;

  // Where the marker goes on a screen of `width` x `height` pixels (origin
  // top-left) for a place at `viewport` (as Camera::WorldToViewportPoint gives
  // it), and whether it sits at the edge; `degrees` turns the arrowhead.
  struct Placement {
    Vector2 centre;
    bool atEdge;
    float degrees;
  };
  // It keeps `marginX` from the sides and `marginY` from the top and bottom.
  static Placement Place(const Vector3& viewport, float width, float height, float marginX, float marginY);
  static std::string DistanceText(float metres);
  // Which of `count` arrowheads (up first, clockwise) points nearest `degrees`.
  static int PointerFor(float degrees, int count);

 private:
  Ref<ArrowRotator> arrow;  // the running level's, found on the first frame that has one
};
