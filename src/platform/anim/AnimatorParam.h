#pragma once
// An animation parameter's name turned into a number once, where the code
// that uses it is set up, so that the reads and writes of every frame compare
// numbers instead of strings. The same name always gives the same number, in
// every controller; the name stays at hand for warnings.
//
//   const AnimatorParam kForward("Forward");   // once
//   animator->SetFloat(kForward, pace);        // every frame
//
// Content and scenario scripts keep naming parameters by string.
#include <string>
#include <string_view>

class AnimatorParam {
 public:
  explicit AnimatorParam(std::string_view name);
  int id() const { return id_; }
  const std::string& name() const;

  // The number of a name (a new one the first time it is seen).
  static int IdOf(std::string_view name);

 private:
  int id_;
};
