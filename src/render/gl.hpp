// The OpenGL entry points the renderer uses: OpenGL 2, loaded by GLEW.
#pragma once

#include <GL/glew.h>
