// OpenGL 3.3 core without a loader: on Linux the library exports the core
// entry points, so the prototypes are enough.
#pragma once
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
