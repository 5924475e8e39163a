#pragma once
// Base of everything a scene owns (objects and components). Each object has a
// shared handle that outlives it, so references can tell that it is gone.
#include <cstdint>
#include <memory>
#include <string>

class Object;

struct ObjectHandle {
  Object* object = nullptr;  // cleared when the object is destroyed
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }
  uint64_t instanceId() const { return instanceId_; }
  // True once Destroy has been asked for (the object still exists until the
  // end of the frame) or the object is gone.
  bool destroyRequested() const { return destroyRequested_; }
  void MarkDestroyRequested() { destroyRequested_ = true; }

 private:
  std::shared_ptr<ObjectHandle> handle_;
  uint64_t instanceId_;
  bool destroyRequested_ = false;
};
