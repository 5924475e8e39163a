// Builds a navigation mesh from a fuzzed set of colliders placed in a scene,
// as the content check and the unattended player do, and walks on it: any
// size, place, turn or nesting of solids must give a mesh or a clear refusal,
// never a crash, a hang or a grid that exhausts memory.
//
// The input: one byte choosing the walker (odd: four floats follow, radius,
// height, step, slope; even: the mother's size), then records of one kind
// byte and twelve floats (position, Euler angles, scale, size).
// Kind bits: 0-1 the shape (box, sphere, capsule), 2 a trigger, 3 a moving
// body, 4 a child of the solid before it.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/PlatformClasses.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {
constexpr size_t kRecordBytes = 1 + 12 * sizeof(float);
constexpr size_t kMaxSolids = 48;

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool Has(size_t n) const { return at + n <= size; }
  uint8_t Byte() { return data[at++]; }
  float Float() {
    float f;
    std::memcpy(&f, data + at, sizeof f);
    at += sizeof f;
    return f;
  }
  Vector3 Vec() {
    const float x = Float(), y = Float(), z = Float();
    return {x, y, z};
  }
};

void AddSolid(Reader& in, Scene& scene, std::vector<GameObject*>& made) {
  const uint8_t kind = in.Byte();
  const Vector3 position = in.Vec(), euler = in.Vec(), scale = in.Vec(), size = in.Vec();
  GameObject* parent = (kind & 16) && !made.empty() ? made.back() : nullptr;
  GameObject* o = scene.CreateObject("Solid" + std::to_string(made.size()), parent);
  made.push_back(o);
  // A value the transform refuses (not finite) is a content error there and
  // the old value stays, as when a scene file holds it.
  try { o->transform().SetLocalPosition(position); } catch (const std::exception&) {}
  try { o->transform().SetLocalEulerAngles(euler); } catch (const std::exception&) {}
  try { o->transform().SetLocalScale(scale); } catch (const std::exception&) {}
  Collider* c = nullptr;
  switch (kind & 3) {
    case 0: {
      auto* box = o->AddComponent<BoxCollider>();
      box->size = size;
      c = box;
      break;
    }
    case 1: {
      auto* sphere = o->AddComponent<SphereCollider>();
      sphere->radius = size.x;
      c = sphere;
      break;
    }
    default: {
      auto* capsule = o->AddComponent<CapsuleCollider>();
      capsule->radius = size.x;
      capsule->height = size.y;
      capsule->direction = static_cast<int>(kind >> 5) % 3;
      c = capsule;
      break;
    }
  }
  c->isTrigger = (kind & 4) != 0;
  if (kind & 8) o->AddComponent<Rigidbody>();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    Log::ClearSinks();
    RegisterPlatformClasses();  // the colliders name their class in a refusal
    // As in the game: colliders join the physics world, which each reset clears.
    Runtime::Get().AddService(&PhysicsWorld::Instance());
    return true;
  }();
  (void)ready;
  Reader in{data, size};
  if (!in.Has(1)) return 0;
  NavAgent agent{0.28f, 1.75f, 0.25f, 45.0f};
  if ((in.Byte() & 1) && in.Has(4 * sizeof(float)))
    agent = NavAgent{in.Float(), in.Float(), in.Float(), in.Float()};

  Runtime::Get().Reset();
  Scene& scene = Runtime::Get().scene();
  std::vector<GameObject*> made;
  while (in.Has(kRecordBytes) && made.size() < kMaxSolids) AddSolid(in, scene, made);
  for (GameObject* o : made)
    if (!o->transform().parent()) Runtime::Get().GoLive(*o);

  NavMesh mesh;
  std::string error;
  if (mesh.Build(CollectStaticGeometry(), agent, error)) {
    // Walk between the solids' places: queries on any mesh that was built must hold.
    for (size_t i = 0; i + 1 < made.size(); ++i) {
      const Vector3 from = made[i]->transform().position(), to = made[i + 1]->transform().position();
      (void)mesh.NearestPoint(from, 2.0f);
      (void)mesh.FindPath(from, to, 2.0f);
    }
  }
  Runtime::Get().Reset();
  return 0;
}
