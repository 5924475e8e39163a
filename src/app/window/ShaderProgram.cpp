#include "app/window/ShaderProgram.h"

#include <vector>

namespace {
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  std::string s(text.data());
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// The shaders are written against "#version 330 core" within the GLES 3.0
// subset; the version line is swapped for the context's own.
std::string ForThisGl(const char* source) {
  std::string text = source;
  const std::string desktop = "#version 330 core";
  if (text.rfind(desktop, 0) != 0) return text;
  size_t rest = desktop.size();
  if (rest < text.size() && text[rest] == '\n') ++rest;
  return kGlslHeader + text.substr(rest);
}

GLuint Compile(GLenum stage, const char* source) {
  GLuint s = glCreateShader(stage);
  const std::string text = ForThisGl(source);
  const char* lines = text.c_str();
  glShaderSource(s, 1, &lines, nullptr);
  glCompileShader(s);
  return s;
}

// Why a shader did not compile, or "" when it did.
std::string CompileProblem(GLuint shader, GLenum stage) {
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return "";
  return std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
}
}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource) {
  // Only the link is asked about: each question waits for the GL to catch
  // up (in a page, for another process), and a shader that did not compile
  // fails the link, which then says which one and why.
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error_ = CompileProblem(vs, GL_VERTEX_SHADER);
    if (error_.empty()) error_ = CompileProblem(fs, GL_FRAGMENT_SHADER);
    if (error_.empty()) error_ = "shader link: " + InfoLog(program_, true);
    glDeleteProgram(program_);
    program_ = 0;
  }
  glDeleteShader(vs);
  glDeleteShader(fs);
  return ok == GL_TRUE;
}
