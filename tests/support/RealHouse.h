#pragma once
// The real gameplay scene, headless, with one level chosen and its briefing
// closed: the mother stands at the level's start, ready to be walked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "platform/character/FollowCamera.h"
#include "platform/character/ThirdPersonCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "support/TempFolderPath.h"

class RealHouse : public ::testing::Test {
 protected:
  void Open(int level) {
    SessionOptions o;
    o.logToStderr = false;
    o.headless = true;
    o.contentDir = BH_SOURCE_DIR "/content";
    // A store of its own: tests run side by side, and one that switches a
    // setting off must not leave it off for another.
    if (prefsDir.empty()) prefsDir = TempFolderPath("busyhouse-house-prefs");
    o.prefsDir = prefsDir.string();
    ASSERT_TRUE(GameSession::Setup(o));
    log = std::make_shared<MemorySink>();
    Log::AddSink(log);
    PlayerPrefs::SetInt("ULockLevel", 24);
    PlayerPrefs::SetInt("Level", level);
    ASSERT_TRUE(Runtime::Get().LoadNow("GamePlay"));
    Frames(2);
    World::Find("/UI/TextPanel/Card/OKButton")->GetComponent<Button>()->Click();  // the briefing
    Frames(1);
    mother = World::Find("/Mother");
    ASSERT_TRUE(mother);
    mover = mother->GetComponent<ThirdPersonCharacter>();
    camera = World::Find("/MainCamera")->GetComponent<FollowCamera>();
    ASSERT_TRUE(mover && camera);
  }
  void TearDown() override {
    InputSystem::Instance().Reset();
    if (log) Log::RemoveSink(log);
    Runtime::Get().Reset();
    PlayerPrefs::Close();
    std::error_code ec;
    if (!prefsDir.empty()) std::filesystem::remove_all(prefsDir, ec);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame(1.0f / 60.0f);
  }
  // Puts her somewhere else and lets the camera settle behind her there.
  void PlaceAt(Vector3 at, float facing) {
    mother->transform().SetPosition(at);
    mother->transform().SetEulerAngles({0, facing, 0});
    Frames(1);
    camera->SetOrbit(facing, camera->pitch());
    camera->Snap();
    Frames(30);
  }

  // The first renderer drawn more than half opaque whose box the segment
  // a..b passes through, leaving out hers and the guide arrow hovering over
  // her on purpose; none when the way is clear.
  MeshRenderer* OpaqueBetween(const Vector3& a, const Vector3& b) const {
    for (MeshRenderer* r : World::FindObjectsOfType<MeshRenderer>()) {
      if (!r->visible() || Below(&r->transform(), &mother->transform()) ||
          r->gameObject().path().find("/Guide/") != std::string::npos)
        continue;
      bool opaque = false;
      for (int s = 0; s < r->materialCount(); ++s) opaque |= r->EffectiveColor(s).a > 0.5f;
      const Transform& t = r->transform();
      if (opaque && SegmentHitsBox(t.InverseTransformPoint(a), t.InverseTransformPoint(b), r->localHalfExtents()))
        return r;
    }
    return nullptr;
  }
  static bool Below(const Transform* t, const Transform* ancestor) {
    for (; t; t = t->parent())
      if (t == ancestor) return true;
    return false;
  }
  // Whether the segment a..b passes through the box of half size `half`
  // round the origin (slab test).
  static bool SegmentHitsBox(const Vector3& a, const Vector3& b, const Vector3& half) {
    const Vector3 d = b - a;
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(d[i]) < 1e-7f) {
        if (std::fabs(a[i]) > half[i]) return false;
        continue;
      }
      float n = (-half[i] - a[i]) / d[i], f = (half[i] - a[i]) / d[i];
      if (n > f) std::swap(n, f);
      t0 = std::max(t0, n);
      t1 = std::min(t1, f);
      if (t0 > t1) return false;
    }
    return true;
  }

  std::shared_ptr<MemorySink> log;
  std::filesystem::path prefsDir;
  GameObject* mother = nullptr;
  ThirdPersonCharacter* mover = nullptr;
  FollowCamera* camera = nullptr;
};
