#include "app/Services.h"

namespace Services {
void Install(bool /*headless*/) {}
}  // namespace Services
