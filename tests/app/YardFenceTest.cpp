// The yard on the real gameplay scene: running into the south-west corner of
// the fence once slipped the mother through a gap and off the lawn, into a
// fall that never ended.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSession.h"
#include "platform/character/ThirdPersonCharacter.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"

TEST(YardFence, RunningIntoTheSouthWestCornerKeepsHerOnTheLawn) {
  SessionOptions o;
  o.logToStderr = false;
  o.headless = true;
  o.prefsDir = (std::filesystem::path(::testing::TempDir()) / "busyhouse-yard-prefs").string();
  ASSERT_TRUE(GameSession::Setup(o));
  auto log = std::make_shared<MemorySink>();
  Log::AddSink(log);
  PlayerPrefs::SetInt("ULockLevel", 24);
  PlayerPrefs::SetInt("Level", 12);
  ASSERT_TRUE(Runtime::Get().LoadNow("GamePlay"));
  for (int i = 0; i < 2; ++i) Runtime::Get().Frame(1.0f / 60.0f);
  World::Find("/UI/TextPanel/Card/OKButton")->GetComponent<Button>()->Click();  // the briefing
  GameObject* mother = World::Find("/Mother");
  ASSERT_TRUE(mother);
  mother->transform().SetPosition({-11.5f, 0.05f, -15.2f});
  auto* mover = mother->GetComponent<ThirdPersonCharacter>();
  const Vector3 intoTheCorner = glm::normalize(Vector3(-0.4f, 0, -1));
  for (int i = 0; i < 8 * 60; ++i) {
    mover->Move(intoTheCorner, true);
    Runtime::Get().Frame(1.0f / 60.0f);
  }
  const Vector3 p = mother->transform().position();
  EXPECT_GT(p.x, -14.0f) << Math::ToString(p);
  EXPECT_GT(p.z, -16.1f) << Math::ToString(p);
  EXPECT_GT(p.y, -0.2f) << Math::ToString(p);
  for (const LogLine& l : log->lines) EXPECT_EQ(l.text.rfind("FallRecovery:", 0), std::string::npos) << l.text;
  EXPECT_GT(Time::timeScale, 0.0f);
  Log::RemoveSink(log);
  Runtime::Get().Reset();
  PlayerPrefs::Close();
}
