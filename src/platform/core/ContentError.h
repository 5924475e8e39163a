#pragma once
// A fault in scene content (a missing reference, a short array, a wrong value).
// Thrown where the content is used; the runtime catches it around each step,
// writes one error line and lets the game go on.
#include <stdexcept>
#include <string>

class ContentError : public std::runtime_error {
 public:
  // `field` names the field or index that was wrong, `what` says how.
  ContentError(std::string field, const std::string& what)
      : std::runtime_error(what), field_(std::move(field)) {}
  const std::string& field() const { return field_; }

 private:
  std::string field_;
};
