/*
 * Pairs each object with a shared handle and a number counted up from 1; the destructor clears the
 * handle's pointer, so holders that remain read null.
 */
#include "platform/core/Object.h"

static uint64_t nextInstanceId = 1;

Object::Object() : handle_(std::make_shared<ObjectHandle>()), instanceId_(nextInstanceId++) {
  handle_->object = this;
}

Object::~Object() { handle_->object = nullptr; }
