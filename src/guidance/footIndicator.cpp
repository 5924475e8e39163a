#include "guidance/footIndicator.h"

#include "platform/core/ClassRegistry.h"

bool footIndicator::FootOutBool = false;

namespace {
const bool registered = ClassRegistry::Register<footIndicator>("footIndicator", [](ClassBuilder<footIndicator>& c) {
  c.Field("footInArray", &footIndicator::footInArray);
  c.Field("footOutArray", &footIndicator::footOutArray);
  c.Field("foot3", &footIndicator::foot3);
  c.Field("foot4", &footIndicator::foot4);
  c.Field("foot5", &footIndicator::foot5);
  c.Field("foot6", &footIndicator::foot6);
  c.Field("foot7", &footIndicator::foot7);
  c.Static("FootOutBool", &footIndicator::FootOutBool);
});
}  // namespace
