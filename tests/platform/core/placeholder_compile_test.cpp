#include <gtest/gtest.h>
#include "platform/core/World.h"
