/* Loaded into the real program by the start-up test (LD_PRELOAD): loading the OpenGL
   entry points leaves an OpenGL error behind, as a faulty driver or toolkit would. */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <dlfcn.h>

GLenum glewInit(void)
{
    GLenum (*const loadEntryPoints)(void) = (GLenum (*)(void))dlsym(RTLD_NEXT, "glewInit");
    const GLenum result = loadEntryPoints();
    glLineWidth(-1.0f); /* GL_INVALID_VALUE */
    return result;
}
