// The benchmark's floor: the least a FreeGLUT + GLEW program can do that looks like
// trebolix from outside. It opens the same 640 x 400 double-buffered window titled
// "Untitled", loads OpenGL through GLEW, goes full screen, and on each key press changes
// its colour and asks for a frame there and then, from the key's callback: no timer, no
// thread of its own, FreeGLUT's event loop asleep between keys. Its figures are what the
// libraries cost before any of our code runs.
//
//   floor_window [--picture]
//
// With --picture each frame shows a 640 x 400 grid of 80 x 25 cells in its colour as an
// RGB texture drawn on a quad over the window, the way trebolix draws its screen, instead
// of clearing the window: what drawing any picture costs with the same libraries.
#include <GL/glew.h>
// GLEW must come before any other GL header.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;

// Written and read on the one thread FreeGLUT runs on.
int colour = 0;        // which of the two colours the next frame shows
bool picture = false;  // --picture
GLuint texture = 0;    // the picture's texture, made on the first frame
std::vector<GLubyte> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);

void drawPicture(const GLubyte rgb[3]) {
  if (texture == 0) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, kWidth, kHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  }
  // The cells' edges in the colour, their insides black.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool edge = x % 8 == 0 || y % 16 == 0;
      const GLubyte black[3] = {0, 0, 0};
      std::memcpy(&pixels[(static_cast<std::size_t>(y) * kWidth + x) * 3], edge ? rgb : black, 3);
    }
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0F, 1.0F);
  glVertex2f(-1.0F, -1.0F);
  glTexCoord2f(1.0F, 1.0F);
  glVertex2f(1.0F, -1.0F);
  glTexCoord2f(1.0F, 0.0F);
  glVertex2f(1.0F, 1.0F);
  glTexCoord2f(0.0F, 0.0F);
  glVertex2f(-1.0F, 1.0F);
  glEnd();
}

void display() {
  const GLubyte blue[3] = {0, 0, 170};
  const GLubyte brown[3] = {170, 85, 0};
  const GLubyte* rgb = colour == 0 ? blue : brown;
  if (picture) {
    drawPicture(rgb);
  } else {
    glClearColor(rgb[0] / 255.0F, rgb[1] / 255.0F, rgb[2] / 255.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glutSwapBuffers();
}

void reshape(int width, int height) {
  glViewport(0, 0, width, height);
  glutPostRedisplay();
}

void swapColour() {
  colour = 1 - colour;
  glutPostRedisplay();
}

void keyDown(unsigned char /*key*/, int /*x*/, int /*y*/) {
  swapColour();
}

void specialDown(int /*key*/, int /*x*/, int /*y*/) {
  swapColour();
}

}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
  glutInitWindowPosition(0, 0);
  glutInitWindowSize(kWidth, kHeight);
  glutCreateWindow("Untitled");
  picture = argc > 1 && std::strcmp(argv[1], "--picture") == 0;
  glewExperimental = GL_TRUE;
  if (const GLenum status = glewInit(); status != GLEW_OK) {
    std::fprintf(stderr, "floor_window: cannot load OpenGL: %s\n",
                 reinterpret_cast<const char*>(glewGetErrorString(status)));
    return EXIT_FAILURE;
  }
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyDown);
  glutSpecialFunc(specialDown);
  glutFullScreen();
  glutMainLoop();
  return EXIT_SUCCESS;
}
