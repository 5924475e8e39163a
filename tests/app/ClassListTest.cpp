// Every class of the game and the runtime, as the game registers them: one
// name each, and every base a class inherits from is registered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/EveryClass.h"
#include "app/GameSession.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"

namespace class_list_test {
class Heater : public Behaviour {};
class Radiator : public Behaviour {};
}  // namespace class_list_test

TEST(GameClasses, HaveOneNameEachAndRegisteredBases) {
  EXPECT_EQ(ClassRegistry::Problems(), std::vector<std::string>{});
  for (const char* name : {"Collider", "BoxCollider", "Canvas", "GameManager", "PickPointScript", "footIndicator",
                           "ControlHouse", "DemoSwitch"})
    EXPECT_NE(ClassRegistry::Find(name), nullptr) << name;
}

TEST(GameClasses, ASecondRegistrationOfTheListsChangesNothing) {
  const size_t before = ClassRegistry::All().size();
  RegisterEveryClass();
  EXPECT_EQ(ClassRegistry::All().size(), before);
  EXPECT_EQ(ClassRegistry::Problems(), std::vector<std::string>{});
  // The lists asked for one by one (as a page's start does, a frame each),
  // and one past the last: nothing registers twice.
  ASSERT_GE(ClassListCount(), 2u);
  for (size_t list = 0; list <= ClassListCount(); ++list) {
    RegisterClassList(list);
    EXPECT_EQ(ClassRegistry::All().size(), before) << "list " << list;
  }
  EXPECT_EQ(ClassRegistry::Problems(), std::vector<std::string>{});
}

// A program whose registrations clash does not start, and says why (in a
// child process, so the clash stays out of the other tests).
TEST(GameClassesDeathTest, AGameWithClashingClassesDoesNotStart) {
  using namespace class_list_test;
  EXPECT_EXIT(
      {
        ClassRegistry::Register<Heater>("RegistryTwin", [](ClassBuilder<Heater>&) {});
        ClassRegistry::Register<Radiator>("RegistryTwin", [](ClassBuilder<Radiator>&) {});
        std::exit(GameSession::Setup(SessionOptions{}) ? 0 : 3);
      },
      ::testing::ExitedWithCode(3), "busyhouse: class name \"RegistryTwin\" is registered by two classes");
}
