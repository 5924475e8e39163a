/*
 * Gathers key events, axis values and pointer movement between frames and turns them into one
 * frame's state in BeginFrame. The feeding calls only touch the pending and "Fed" members, while
 * the queries read the members that BeginFrame fills, so answers stay the same throughout a frame.
 * Each key carries a set of source bits, which lets several devices hold it at once. The touch
 * controls feed the same queue through the callback given to them in the constructor.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Runtime.h"
#include "platform/input/Cursor.h"
#include "platform/input/KeyCode.h"

namespace {
// Installed with the runtime at start-up, so every frame reads input.
const bool inputHooked = (InputSystem::Instance(), true);
}  // namespace

InputSystem& InputSystem::Instance() {
  static InputSystem system;
  return system;
}

InputSystem::InputSystem()
    : touch_([this](int key, bool down, bool byStick) {
        // Stick presses keep their own bit so that HeldByKey can leave them out of the axes.
        const Source from = byStick ? Stick : Touch;
        if (down)
          Press(key, from);
        else
          Release(key, from);
      }) {
  Runtime::Get().AddService(this);
}

InputSystem::~InputSystem() { Runtime::Get().RemoveService(this); }

bool InputSystem::Press(const std::string& key) {
  const int code = KeyCode::FromName(key);
  if (code == KeyCode::None) return false;
  Press(code, Device);
  return true;
}

bool InputSystem::Release(const std::string& key) {
  const int code = KeyCode::FromName(key);
  if (code == KeyCode::None) return false;
  Release(code, Device);
  return true;
}

void InputSystem::Press(int key, Source from) { pending_.push_back({key, true, from}); }
void InputSystem::Release(int key, Source from) { pending_.push_back({key, false, from}); }

void InputSystem::SetAxis(const std::string& axis, float value) { axesFed_[axis] = value; }

void InputSystem::AddMouseDelta(float dx, float dy, bool looks) {
  mouseFed_ += Vector2(dx, dy);
  if (looks) lookFed_ += Vector2(dx, dy);
}

// The touch controls queue their own releases first. A second release of the same source is
// harmless: its bit is already clear, so no further "up" results. A key with bits 3 (Device and
// Touch) gets two releases here.
void InputSystem::ReleaseAll() {
  touch_.ReleaseAll();
  for (const auto& [key, bits] : sources_)
    for (unsigned s : {Device, Touch, Stick})
      if (bits & s) pending_.push_back({key, false, s});
}

void InputSystem::Reset() {
  // Must come before pending_.clear(): lifting the fingers queues key releases, which would
  // otherwise be left over for the next frame.
  touch_.ReleaseAll();
  pending_.clear();
  sources_.clear();
  held_.clear();
  down_.clear();
  up_.clear();
  axesFed_.clear();
  axes_.clear();
  mouseFed_ = mouse_ = stick_ = lookFed_ = look_ = {0, 0};
  pinch_ = 0;
  reported_.clear();
  Cursor::Reset();
}

bool InputSystem::FirstReport(const std::string& what) { return reported_.insert(what).second; }

void InputSystem::BeginFrame() {
  Feed feed;
  // The swap takes the queued events and leaves pending_ empty for the coming frame.
  feed.events.swap(pending_);
  feed.axes = axesFed_;
  // TakeDelta empties the pad, so it is called once and the result is added to both movements.
  const Vector2 pad = touch_.look.TakeDelta();
  feed.mouse = mouseFed_ + pad;
  feed.look = lookFed_ + pad;
  mouseFed_ = lookFed_ = {0, 0};
  feed.pinch = touch_.look.TakePinch();
  feed.stick = touch_.stick.value();
  // Runs after the feed is complete and before any of it is applied, so a tape can replace
  // everything this frame will see.
  if (tape_) tape_->Take(feed);

  down_.clear();
  up_.clear();
  for (const Event& e : feed.events) {
    // Only a change between no source and some source counts. Device press 0 to 1 is "down", Touch
    // press 1 to 3 is nothing, Device release 3 to 2 is nothing, Touch release 2 to 0 is "up". A
    // press and release queued in the same frame set both "down" and "up", though the key is not
    // in held_.
    unsigned& bits = sources_[e.key];
    const bool was = bits != 0;
    bits = e.down ? (bits | e.source) : (bits & ~e.source);
    const bool now = bits != 0;
    if (!was && now) down_.insert(e.key);
    if (was && !now) up_.insert(e.key);
  }
  // Released keys stay in sources_ with no bits; they are left out here because Held and anyHeld
  // go by presence alone.
  held_.clear();
  for (const auto& [key, bits] : sources_)
    if (bits) held_[key] = bits;
  // A replayed axis holds on as a fed one does.
  axesFed_ = axes_ = feed.axes;
  mouse_ = feed.mouse;
  look_ = feed.look;
  pinch_ = feed.pinch;
  stick_ = feed.stick;
}

bool InputSystem::Held(int key) const { return held_.count(key) > 0; }

bool InputSystem::HeldByKey(int key) const {
  auto it = held_.find(key);
  // Bits 4 (Stick only) mask to 0 and read false; bits 5 (Stick and Device) leave 1 and read true.
  return it != held_.end() && (it->second & ~static_cast<unsigned>(Stick)) != 0;
}

const std::string& InputSystem::NameOf(InputAxis axis) {
  // Indexed by the enum's value, so the order must match InputAxis.
  static const std::string names[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                      "Look X",     "Look Y",   "Mouse ScrollWheel"};
  return names[static_cast<int>(axis)];
}

float InputSystem::Axis(InputAxis axis) const {
  float scripted = 0;
  if (!axes_.empty())
    if (auto set = axes_.find(NameOf(axis)); set != axes_.end()) scripted = set->second;
  auto keys = [&](int plus, int plus2, int minus, int minus2) {
    // Two keys for one direction count once, and opposite directions cancel to 0.
    return static_cast<float>((HeldByKey(plus) || HeldByKey(plus2)) - (HeldByKey(minus) || HeldByKey(minus2)));
  };
  switch (axis) {
    case InputAxis::Horizontal:
      // A stick at 0.6 also holds D, but keys() ignores that, so the axis reads 0.6 rather than
      // being pushed to 1. With a real D held as well, 1.6 is limited to 1.
      return Math::Clamp(keys(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow) + stick_.x + scripted, -1, 1);
    case InputAxis::Vertical:
      return Math::Clamp(keys(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow) + stick_.y + scripted, -1, 1);
    case InputAxis::MouseX: return mouse_.x + scripted;
    case InputAxis::MouseY: return mouse_.y + scripted;
    case InputAxis::LookX: return look_.x + scripted;
    case InputAxis::LookY: return look_.y + scripted;
    case InputAxis::MouseScrollWheel: return scripted + pinch_;
  }
  return scripted;
}

// The built-in names succeed even at 0; another name succeeds only once a value set for it has
// reached axes_. The value is written either way.
bool InputSystem::Axis(const std::string& name, float& value) const {
  for (InputAxis a : {InputAxis::Horizontal, InputAxis::Vertical, InputAxis::MouseX, InputAxis::MouseY, InputAxis::LookX,
                      InputAxis::LookY, InputAxis::MouseScrollWheel})
    if (name == NameOf(a)) {
      value = Axis(a);
      return true;
    }
  // Any other axis a script has set.
  auto set = axes_.find(name);
  value = set == axes_.end() ? 0.0f : set->second;
  return set != axes_.end();
}
