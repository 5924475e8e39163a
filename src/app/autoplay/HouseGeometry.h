#pragma once
// The house as a walker finds it: its solid colliders, but the leaves of the
// doors that open for the mother (unlocked ones) left out; locked doors
// stand in the way.
#include "platform/nav/NavGeometry.h"

NavGeometry WalkableHouseGeometry();
