// Breaks that play would only show as an error line, or as a door that never
// opens, are reported by the content check first: each case breaks one thing
// of a copy of the real content and runs the check as --check-content does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/autoplay/ReachabilityCheck.h"
#include "platform/content/ContentCheck.h"
#include "platform/core/Runtime.h"
#include "support/TempFolderPath.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// The object at `path` ("Fixtures/Keys/GarageKey") among a file's objects.
json& ObjectAt(json& file, const std::string& path) {
  // Walks down one name at a time. For "Fixtures/Keys/GarageKey" the cuts fall at 8, 13 and 23;
  // from then becomes 24, past the length of 23, and the loop ends.
  json* list = &file["objects"];
  json* found = nullptr;
  size_t from = 0;
  while (from <= path.size()) {
    const size_t cut = std::min(path.find('/', from), path.size());
    const std::string name = path.substr(from, cut - from);
    // Cleared at each level, so a missing child is not mistaken for the parent found before it.
    found = nullptr;
    for (json& o : *list)
      if (o.value("name", "") == name) found = &o;
    if (!found) throw std::runtime_error("no object " + path);
    // On an object without children, [] makes a null member. Looping over null visits nothing, so
    // a path that goes deeper ends in the throw above.
    list = &(*found)["children"];
    from = cut + 1;
  }
  return *found;
}

// Returns a reference into the file's tree, so a change made through it is what gets written out.
// Takes the first component of the type and throws when there is none, so a case whose target has
// gone from the content fails instead of editing nothing.
json& ComponentAt(json& file, const std::string& path, const std::string& type) {
  for (json& c : ObjectAt(file, path)["components"])
    if (c.value("type", "") == type) return c;
  throw std::runtime_error("no " + type + " on " + path);
}

void EraseComponent(json& file, const std::string& path, const std::string& type) {
  json& list = ObjectAt(file, path)["components"];
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].value("type", "") == type) {
      // Erasing shifts the later entries down, so the function returns at once and removes only
      // the first match.
      list.erase(i);
      return;
    }
  throw std::runtime_error("no " + type + " on " + path);
}

struct Break {
  const char* name;
  const char* file;  // below content/
  // Gets the root of the parsed file and changes it in place.
  std::function<void(json&)> edit;
  const char* reported;  // part of one reported line
};

const Break kBreaks[] = {
    {"the garage key removed", "house/fixtures.json",
     [](json& f) { ComponentAt(f, "Fixtures", "OmbrinsHouse").erase("garageKey"); },
     "/garageKey: the GarageDoor door is locked and has no key"},
    {"the garage key is no key", "house/fixtures.json",
     [](json& f) { ComponentAt(f, "Fixtures", "OmbrinsHouse")["garageKey"] = "/Fixtures/Doors"; },
     "the GarageDoor door is locked and its key /Fixtures/Doors has no Keys component"},
    {"a key without doorKeyType", "house/fixtures.json",
     [](json& f) { ComponentAt(f, "Fixtures/Keys/GarageKey", "Keys").erase("doorKeyType"); },
     "whose doorKeyType is Main"},
    {"the main door locked with the garage key", "house/fixtures.json",
     [](json& f) {
       // The key exists and has a Keys component, but its type is GarageDoor, so the report has to
       // be about the type and not about a missing key.
       json& house = ComponentAt(f, "Fixtures", "OmbrinsHouse");
       house["mainDoorLocked"] = true;
       house["mainDoorKey"] = "/Fixtures/Keys/GarageKey";
     },
     "/mainDoorKey: the Main door is locked with the key /Fixtures/Keys/GarageKey, whose doorKeyType is GarageDoor"},
    {"a renamed door model", "house/fixtures.json",
     [](json& f) {
       // The model and the trigger's address change together, so the address still leads to an
       // object and only the model's name is unknown.
       ObjectAt(f, "Fixtures/Doors/BackDoor/Door_Back.001")["name"] = "Door_Back";
       ComponentAt(f, "Fixtures/Doors/BackDoor/Trigger", "DoorTrigger")["animator"] = "/Fixtures/Doors/BackDoor/Door_Back";
     },
     "/animator: the door model \"Door_Back\" is none the house knows"},
    {"an unknown first-person key", "house/fixtures.json",
     [](json& f) { ComponentAt(f, "Fixtures", "FirstPersonMode")["toggleKey"] = "eff"; },
     "/toggleKey: \"eff\" is no key name"},
    {"a breakable without a body", "house/fixtures.json",
     [](json& f) { EraseComponent(f, "Fixtures/Things/Plate", "Rigidbody"); },
     "a breakable needs a Rigidbody on its object"},
    {"the mother's capsule without height", "scenes/GamePlay.json",
     [](json& f) { ComponentAt(f, "Mother", "CharacterBody")["height"] = 0; },
     "/height: the body's height 0.000000 is less than its width"},
    {"an ad network number that no network has", "scenes/Splash.json",
     [](json& f) {
       // Looks for the AdManager by type among the top-level objects, so the case does not depend
       // on the name of the object that holds it.
       for (json& o : f["objects"])
         for (json& c : o["components"])
           if (c.value("type", "") == "AdManager") c["adSequences"][0]["adSequence"][1] = 99;
     },
     "ad network number 99 is no network"},
};

class ContentBreaks : public ::testing::TestWithParam<Break> {
 protected:
  void SetUp() override {
    dir = TempFolderPath("busyhouse-breaks");
    // Each case edits its own copy, so the source content stays unchanged and breaks do not add
    // up.
    fs::copy(BH_SOURCE_DIR "/content", dir, fs::copy_options::recursive);
  }
  void TearDown() override {
    // The session takes its content and preferences from this folder, so the runtime is reset
    // before the folder is removed.
    Runtime::Get().Reset();
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_P(ContentBreaks, AreReportedByTheContentCheck) {
  const Break& b = GetParam();
  const fs::path file = dir / b.file;
  json text = json::parse(std::ifstream(file));
  // The helpers throw when an object or component is not found; here that becomes a failure that
  // names the case.
  ASSERT_NO_THROW(b.edit(text)) << b.name;
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // Setup and the checks read it.
  std::ofstream(file) << text.dump(1);

  SessionOptions o;
  o.logToStderr = false;
  o.contentDir = dir.string();
  o.prefsDir = (dir / "prefs").string();
  // Set-up has to succeed even on the broken copy, since the break is for the checks below to
  // report.
  ASSERT_TRUE(GameSession::Setup(o));
  // As --check-content: the walk on foot only over content that builds.
  std::vector<ContentIssue> issues = ContentCheck::Run();
  if (issues.empty()) issues = ReachabilityCheck::Run();
  std::string all;
  for (const ContentIssue& i : issues) all += i.Text() + "\n";
  // Other issues may be listed too; it is enough that the expected words appear somewhere in the
  // joined text.
  EXPECT_NE(all.find(b.reported), std::string::npos) << b.name << ":\n" << all;
}

INSTANTIATE_TEST_SUITE_P(House, ContentBreaks, ::testing::ValuesIn(kBreaks), [](const auto& info) {
  std::string n;
  // GoogleTest allows only letters, digits and underscores here, so "an unknown first-person key"
  // becomes an_unknown_first_person_key. Names must also stay unique after this change. The cast
  // is needed because isalnum is undefined for negative char values.
  for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return n;
});
}  // namespace
