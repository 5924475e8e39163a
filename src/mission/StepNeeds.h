#pragma once
// The level table's steps run through a recorder instead of a pick point:
// which of a point's fields the steps of its tag, and the delayed halves they
// schedule, reach, and how many entries of the level's DestroyPickupPoints
// list they switch. The content check asks this, so it judges a scene by the
// same rows the game plays.
#include <set>
#include <string>
#include <vector>

namespace StepNeeds {
// The PickPointScript fields a point tagged `tag` uses in `level`.
std::set<std::string> FieldsOf(int level, const std::string& tag);
// How many DestroyPickupPoints entries `level` switches (the highest index + 1).
int ExtraPointsOf(int level);
// The named delayed calls the steps of `level` schedule, and those schedule in turn.
std::vector<std::string> DelayedCallsOf(int level);
}  // namespace StepNeeds
