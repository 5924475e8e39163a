/*
 * Checks how JSON entries turn into ButtonCall values and back, and how a bad entry is reported.
 * Text goes through the fixture's Read into FieldTraits, which gets a resolver that looks targets
 * up in the running scene, so a path must name an object the fixture has made. Entries with a
 * wrong shape or an unknown target throw FieldValueError; a call that was built but cannot run is
 * described by Problem instead.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "UiFixture.h"

namespace {

// Resolves scene paths the way the loader does: unknown paths are an error.
class PathResolver : public FieldResolver {
 public:
  GameObject* ResolveObject(const nlohmann::json& v) override {
    if (v.is_null()) return nullptr;
    if (!v.is_string()) throw FieldValueError("expected an object path");
    GameObject* g = Runtime::Get().scene().FindByPath(v.get<std::string>());
    if (!g) throw FieldValueError("no object " + v.get<std::string>());
    return g;
  }
  // No entry here names an asset, so an asset lookup of any kind is an error.
  Asset* ResolveAsset(std::type_index, const std::string&, const nlohmann::json&) override {
    throw FieldValueError("no assets here");
  }
};

class ButtonCallField : public UiFixture {
 protected:
  ButtonCall Read(const char* text) {
    ButtonCall call;
    // The call is filled in place, so when the traits throw, the half-read value is dropped here
    // and the exception reaches the test.
    FieldTraits<ButtonCall>::Read(call, nlohmann::json::parse(text), resolver, "onClick[0]");
    return call;
  }
  PathResolver resolver;
};

TEST_F(ButtonCallField, ReadsTargetCallAndOptionalArgument) {
  ButtonCall plain = Read(R"({"target": "/Canvas/Manager", "call": "UIManage.Paused"})");
  EXPECT_EQ(plain.target.get(), manager);
  // The dot splits the call: "UIManage.Paused" gives the class UIManage and the method Paused.
  EXPECT_EQ(plain.className(), "UIManage");
  EXPECT_EQ(plain.methodName(), "Paused");
  // A missing "arg" stays empty and is not turned into 0 at this stage.
  EXPECT_FALSE(plain.argument.has_value());
  ButtonCall level = Read(R"({"target": "/Canvas/Manager", "call": "LevelManager.Level", "arg": 7})");
  ASSERT_TRUE(level.argument.has_value());
  EXPECT_EQ(*level.argument, 7);
  // The target is written as "Manager" although it was read from "/Canvas/Manager", so the written
  // text need not equal the text read.
  EXPECT_EQ(FieldTraits<ButtonCall>::Write(level),
            nlohmann::json::parse(R"({"target": "Manager", "call": "LevelManager.Level", "arg": 7})"));
  EXPECT_EQ(FieldTraits<ButtonCall>::Target(level, std::nullopt), manager);
}

class BadButtonCall : public ButtonCallField, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadButtonCall, ThrowsFieldValueError) {
  EXPECT_THROW(Read(GetParam()), FieldValueError) << GetParam();
}

// The entries fail for different reasons: not an object, no call, a call that is not a string, a
// call lacking its class, its dot or its method, an argument that is text or a fraction, the
// unknown key "args", no target, and a path that names nothing.
INSTANTIATE_TEST_SUITE_P(
    Json, BadButtonCall,
    ::testing::Values(R"("UIManage.Paused")", R"([])", R"({"target": "/Canvas/Manager"})",
                      R"({"target": "/Canvas/Manager", "call": 3})",
                      R"({"target": "/Canvas/Manager", "call": "Paused"})",
                      R"({"target": "/Canvas/Manager", "call": ".Paused"})",
                      R"({"target": "/Canvas/Manager", "call": "UIManage."})",
                      R"({"target": "/Canvas/Manager", "call": "L.Level", "arg": "7"})",
                      R"({"target": "/Canvas/Manager", "call": "L.Level", "arg": 1.5})",
                      R"({"target": "/Canvas/Manager", "call": "L.Level", "args": 7})",
                      R"({"call": "UIManage.Paused"})",
                      R"({"target": "/Canvas/Nowhere", "call": "UIManage.Paused"})"));

TEST_F(ButtonCallField, ButtonOnClickFieldNamesTheBadEntry) {
  Button b;
  const FieldDesc* f = ClassRegistry::Find("Button")->FindField("onClick");
  ASSERT_NE(f, nullptr);
  const auto good = nlohmann::json::parse(R"([{"target": "/Canvas/Manager", "call": "UiProbe.Paused"},
                                               {"target": "/Canvas/Manager", "call": "UiProbe.Level", "arg": 2}])");
  // The same set function serves the whole list: two entries in the array become two calls in
  // b.onClick.
  f->set(&b, good, resolver);
  ASSERT_EQ(b.onClick.Length(), 2);
  EXPECT_EQ(f->target(&b, 1), manager);
  const auto bad = nlohmann::json::parse(R"([{"target": "/Canvas/Manager", "call": "UiProbe.Paused"},
                                              {"target": "/Canvas/Manager", "call": "Paused"}])");
  try {
    f->set(&b, bad, resolver);
    // Reached only when set returns normally; the handler below takes the expected path.
    FAIL() << "a call without a class was accepted";
  } catch (const FieldValueError& e) {
    // Entries count from 0, so the second one, which lacks its class, is "entry 1". Only that part
    // of the message is compared.
    EXPECT_NE(std::string(e.what()).find("entry 1"), std::string::npos) << e.what();
  }
}

TEST_F(ButtonCallField, ProblemNamesWhatKeepsACallFromRunning) {
  // An empty string means nothing stands in the way. The extra parentheses are needed because the
  // preprocessor would split the macro's arguments at the commas inside the braces. UiProbe is
  // registered in ButtonTest.cpp, so this test relies on that file being linked into the same
  // program.
  EXPECT_EQ((ButtonCall{manager, "UiProbe.Paused", std::nullopt}).Problem(), "");
  EXPECT_EQ((ButtonCall{nullptr, "UiProbe.Paused", std::nullopt}).Problem(), "missing target object");
  EXPECT_EQ((ButtonCall{manager, "UiProbe.Nope", std::nullopt}).Problem(), "UiProbe has no method Nope");
}

}  // namespace
