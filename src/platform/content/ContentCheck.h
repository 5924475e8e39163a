#pragma once
// busyhouse --check-content: reads every asset and scene file and lists each
// problem (missing references, short arrays, unknown classes, fields and
// keys, malformed files) with its file and JSON path.
#include <vector>

#include "platform/content/ContentIssue.h"

namespace ContentCheck {
std::vector<ContentIssue> Run();
}
