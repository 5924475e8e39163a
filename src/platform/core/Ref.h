#pragma once
// References and arrays that scene content supplies. Using a missing reference
// or reading past the end of an array throws ContentError, which stops the
// current step only.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/Object.h"

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Set(target); }
  Ref(const Ref&) = default;
  Ref(Ref&&) noexcept = default;
  // Assigning gives a new target; a named field keeps its own name, so error
  // lines name the field, not where the value came from.
  Ref& operator=(const Ref& o) {
    handle_ = o.handle_;
    if (fieldName_.empty()) fieldName_ = o.fieldName_;
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    handle_ = std::move(o.handle_);
    if (fieldName_.empty()) fieldName_ = std::move(o.fieldName_);
    return *this;
  }

  void Set(T* target) {
    if (target)
      handle_ = static_cast<Object*>(target)->handle();
    else
      handle_.reset();
  }
  // The field name used in error lines; set by the scene loader.
  void SetFieldName(std::string name) { fieldName_ = std::move(name); }
  const std::string& fieldName() const { return fieldName_; }

  // The target, or nullptr when it is missing or destroyed.
  T* get() const {
    if (!handle_ || !handle_->object) return nullptr;
    return static_cast<T*>(handle_->object);
  }
  bool missing() const { return get() == nullptr; }
  explicit operator bool() const { return get() != nullptr; }

  // The target; throws ContentError when it is missing.
  T& operator*() const { return Require(); }
  T* operator->() const { return &Require(); }
  T& Require() const {
    T* t = get();
    if (!t)
      throw ContentError(fieldName_.empty() ? "reference" : fieldName_,
                         handle_ ? "reference to a destroyed object" : "missing reference");
    return *t;
  }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  std::shared_ptr<ObjectHandle> handle_;
  std::string fieldName_;
};

// An array filled in by scene content, with checked indexing.
template <class T>
class Array {
 public:
  Array() = default;
  Array(std::initializer_list<T> items) : items_(items) {}
  Array(const Array&) = default;
  Array(Array&&) noexcept = default;
  // As with Ref, a named field keeps its name when assigned.
  Array& operator=(const Array& o) {
    items_ = o.items_;
    if (fieldName_.empty()) fieldName_ = o.fieldName_;
    return *this;
  }
  Array& operator=(Array&& o) noexcept {
    items_ = std::move(o.items_);
    if (fieldName_.empty()) fieldName_ = std::move(o.fieldName_);
    return *this;
  }

  void SetFieldName(std::string name) { fieldName_ = std::move(name); }
  const std::string& fieldName() const { return fieldName_; }

  T& operator[](long index) { return items_[Check(index)]; }
  const T& operator[](long index) const { return items_[Check(index)]; }
  int Length() const { return static_cast<int>(items_.size()); }
  int size() const { return Length(); }

  void Add(T item) { items_.push_back(std::move(item)); }
  void Clear() { items_.clear(); }
  std::vector<T>& items() { return items_; }
  const std::vector<T>& items() const { return items_; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  size_t Check(long index) const {
    if (index < 0 || static_cast<size_t>(index) >= items_.size())
      throw ContentError((fieldName_.empty() ? std::string("array") : fieldName_) + "[" +
                             std::to_string(index) + "]",
                         "index " + std::to_string(index) + " outside an array of " +
                             std::to_string(items_.size()));
    return static_cast<size_t>(index);
  }
  std::vector<T> items_;
  std::string fieldName_;
};
