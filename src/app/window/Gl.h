#pragma once
// The OpenGL calls the window front end uses. Desktop Mesa exports the 3.3
// core entry points directly, so no loader is needed; the shaders and calls
// stay inside what GLES 3.0 offers, and the web build draws through WebGL 2
// (GLES 3.0) with the same code.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define BH_GLES 1
// GLES spells the desktop's double-precision depth clear in float.
inline void glClearDepth(double depth) { glClearDepthf(static_cast<GLfloat>(depth)); }
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif

// The first line of every shader of the front end, and what the UI drawing is
// set up with: "#version 330 core" on the desktop, "#version 300 es" (with
// float and int precision) on GLES.
#ifdef BH_GLES
inline constexpr const char* kGlslVersion = "#version 300 es";
inline constexpr const char* kGlslHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kGlslVersion = "#version 330 core";
inline constexpr const char* kGlslHeader = "#version 330 core\n";
#endif
