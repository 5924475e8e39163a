#pragma once
// A linked vertex + fragment shader pair. Build errors are kept as text so
// the window can say what went wrong in one line.
#include <string>

#include "app/window/Gl.h"

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False when a stage fails to compile or the program fails to link.
  bool Build(const char* vertexSource, const char* fragmentSource);
  const std::string& error() const { return error_; }
  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
  std::string error_;
};
