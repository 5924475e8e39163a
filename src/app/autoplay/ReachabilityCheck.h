#pragma once
// Part of busyhouse --check-content: in every level of the gameplay scene,
// the places the mother must walk to (the spawn, every pick point, every step
// point, the finish point) lie on the navigation mesh of the house and can be
// reached on foot from the spawn.
#include <vector>

#include "platform/content/ContentIssue.h"

namespace ReachabilityCheck {
std::vector<ContentIssue> Run();
}
