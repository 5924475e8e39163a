#pragma once
// The OpenGL calls the window front end uses. Desktop Mesa exports the 3.3
// core entry points directly, so no loader is needed; the shaders and calls
// stay inside what GLES 3.0 offers so a phone or web build can follow.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
