// The game registers its classes in lists, bases first; registrations here
// come in another order on purpose. Whatever the order, a derived class has
// its base's fields and methods, and a name taken twice is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"

// Named (not anonymous) so the problem lines read plainly.
namespace registry_test {

class Lamp : public Behaviour {
 public:
  float power = 1;
  bool on = false;
  void Toggle() { on = !on; }
};
class DeskLamp : public Lamp {
 public:
  int height = 0;
};
class ReadingLamp : public DeskLamp {
 public:
  std::string book;
};

// Registered derived first, as a list out of order would have it.
const bool readingRegistered =
    ClassRegistry::Register<ReadingLamp>("RegistryReadingLamp", [](ClassBuilder<ReadingLamp>& c) {
      // The constants of this file are initialized from top to bottom, so this Register call runs
      // while DeskLamp and Lamp are still unregistered. Inherit stands first here, which puts the
      // inherited fields ahead of "book".
      c.Inherit<DeskLamp>();
      c.Field("book", &ReadingLamp::book);
    });
const bool deskRegistered = ClassRegistry::Register<DeskLamp>("RegistryDeskLamp", [](ClassBuilder<DeskLamp>& c) {
  c.Field("height", &DeskLamp::height);
  // The place of Inherit decides where the base's fields go: the list expected below is height,
  // then Lamp's power and on. Moving this line above the Field call would change that order and
  // fail the test.
  c.Inherit<Lamp>();  // here: after its own field
});
const bool lampRegistered = ClassRegistry::Register<Lamp>("RegistryLamp", [](ClassBuilder<Lamp>& c) {
  c.Field("power", &Lamp::power);
  c.Field("on", &Lamp::on);
  c.Method("Toggle", &Lamp::Toggle);
});

class Heater : public Behaviour {};
class Radiator : public Behaviour {};
// Two different types share one name. The type names in the problem line are the only way to tell
// them apart.
const bool heaterRegistered = ClassRegistry::Register<Heater>("RegistryTwin", [](ClassBuilder<Heater>&) {});
const bool radiatorRegistered = ClassRegistry::Register<Radiator>("RegistryTwin", [](ClassBuilder<Radiator>&) {});

class Fan : public Behaviour {};
const bool fanRegistered = ClassRegistry::Register<Fan>("RegistryFan", [](ClassBuilder<Fan>&) {});
// Here it is the other way round: one type under a second name, so the problem line has to quote
// both names.
const bool fanAgainRegistered = ClassRegistry::Register<Fan>("RegistryCeilingFan", [](ClassBuilder<Fan>&) {});

class Appliance : public Behaviour {};  // never registered
class Kettle : public Appliance {};
const bool kettleRegistered = ClassRegistry::Register<Kettle>("RegistryKettle", [](ClassBuilder<Kettle>& c) {
  // Appliance has no registered name, so the problem line calls it by its C++ type name, while
  // Kettle appears as RegistryKettle.
  c.Inherit<Appliance>();
});

// Plain values need no lookups.
class NoLookups : public FieldResolver {
 public:
  // Setting a field takes a resolver even for a plain number. Both lookups throw, so the test
  // fails if setting a float ever asks for an object or an asset.
  GameObject* ResolveObject(const nlohmann::json&) override { throw FieldValueError("no objects here"); }
  Asset* ResolveAsset(std::type_index, const std::string&, const nlohmann::json&) override {
    throw FieldValueError("no assets here");
  }
};

// Keeps the order of the descriptors, so comparing the result checks where each field stands and
// not just that it is there.
std::vector<std::string> Names(const std::vector<FieldDesc>& fields) {
  std::vector<std::string> out;
  for (const FieldDesc& f : fields) out.push_back(f.name);
  return out;
}

TEST(ClassRegistry, ABaseRegisteredLaterStillGivesItsFieldsAndMethods) {
  using Fields = std::vector<std::string>;
  const ClassDesc* desk = ClassRegistry::Find("RegistryDeskLamp");
  const ClassDesc* reading = ClassRegistry::Find("RegistryReadingLamp");
  ASSERT_NE(desk, nullptr);
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(Names(desk->fields), (Fields{"height", "power", "on"})) << "where Inherit stands";
  EXPECT_EQ(Names(reading->fields), (Fields{"height", "power", "on", "book"})) << "through two generations";

  ReadingLamp lamp;
  ASSERT_NE(reading->FindMethod("Toggle"), nullptr);
  // Only Lamp registers Toggle, two generations up. The call has to reach the Lamp part of this
  // ReadingLamp, where on goes from false to true.
  reading->FindMethod("Toggle")->call(lamp, 0);
  EXPECT_TRUE(lamp.on);
  NoLookups none;
  // 2.5 is exact in binary, so it can be compared with == after its conversion to float.
  reading->FindField("power")->set(&lamp, 2.5, none);
  EXPECT_EQ(lamp.power, 2.5f);
  // Compares pointers: looking up by type and by name must lead to the same descriptor, not to two
  // equal ones.
  EXPECT_EQ(ClassRegistry::Find(typeid(ReadingLamp)), reading);
}

// True when one single problem line contains all the parts; parts scattered over several lines do
// not count. The order of the parts within the line does not matter.
bool HasProblem(const std::vector<std::string>& parts) {
  const std::vector<std::string> problems = ClassRegistry::Problems();
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
    return std::all_of(parts.begin(), parts.end(), [&](const std::string& part) { return p.find(part) != std::string::npos; });
  });
}

TEST(ClassRegistry, ANameTakenTwiceIsAProblemNamingBothClasses) {
  EXPECT_TRUE(HasProblem({"class name \"RegistryTwin\" is registered by two classes", "registry_test::Heater",
                          "registry_test::Radiator"}));
  const ClassDesc* twin = ClassRegistry::Find("RegistryTwin");
  ASSERT_NE(twin, nullptr);
  // Either class may win the name, so the test does not depend on which registration was kept.
  EXPECT_TRUE(twin->type == typeid(Heater) || twin->type == typeid(Radiator));
  // Holds only when exactly one of the two is found. With both found it compares false with true,
  // with neither true with false, and it fails in both cases.
  EXPECT_EQ(ClassRegistry::Find(typeid(Heater)) == nullptr, ClassRegistry::Find(typeid(Radiator)) != nullptr)
      << "one of them counts, not both";
}

TEST(ClassRegistry, OneClassUnderTwoNamesAndAMissingBaseAreProblems) {
  EXPECT_TRUE(HasProblem({"class registry_test::Fan is registered twice", "\"RegistryFan\"", "\"RegistryCeilingFan\""}));
  EXPECT_TRUE(HasProblem({"class RegistryKettle inherits from registry_test::Appliance, which is not registered"}));
  // The three are the shared name RegistryTwin, Fan under two names, and Kettle's missing base.
  // Problems covers the whole test program, so a faulty registration in another test source also
  // fails this line.
  EXPECT_EQ(ClassRegistry::Problems().size(), 3u) << "nothing else in this program is wrong";
}

}  // namespace registry_test
