// The benchmark's floor: the least a FreeGLUT + GLEW program can do that looks like
// trebolix from outside. It opens the same 640 x 400 double-buffered window titled
// "Untitled", loads OpenGL through GLEW, goes full screen, and on each key press changes
// its colour; an 8 ms timer notices the change and asks for the frame, as trebolix's
// window did, so its figures are what the libraries cost before any of our code runs.
#include <GL/glew.h>
// GLEW must come before any other GL header.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr unsigned kTimerMilliseconds = 8;

// Written and read on the one thread FreeGLUT runs on.
int colour = 0;       // which of the two colours the next frame shows
bool changed = true;  // a frame is due

void display() {
  if (colour == 0) {
    glClearColor(0.0F, 0.0F, 0.66F, 1.0F);
  } else {
    glClearColor(0.66F, 0.33F, 0.0F, 1.0F);
  }
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
}

void reshape(int width, int height) {
  glViewport(0, 0, width, height);
  changed = true;
}

void timer(int /*value*/) {
  if (changed) {
    changed = false;
    glutPostRedisplay();
  }
  glutTimerFunc(kTimerMilliseconds, timer, 0);
}

void keyDown(unsigned char /*key*/, int /*x*/, int /*y*/) {
  colour = 1 - colour;
  changed = true;
}

void specialDown(int /*key*/, int /*x*/, int /*y*/) {
  colour = 1 - colour;
  changed = true;
}

}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
  glutInitWindowPosition(0, 0);
  glutInitWindowSize(640, 400);
  glutCreateWindow("Untitled");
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
  glutTimerFunc(kTimerMilliseconds, timer, 0);
  glutFullScreen();
  glutMainLoop();
  return EXIT_SUCCESS;
}
