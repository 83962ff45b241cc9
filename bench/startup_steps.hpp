// Where a FreeGLUT program's start-up goes: one run of it with startup_step_probe
// preloaded, the probe's log read into the steps below (milliseconds; NAN for a step the
// program does not take).
#pragma once

#include <filesystem>
#include <string>

#include "measurement.hpp"

namespace trebolix::bench {

struct StartupSteps {
  double libraries = NAN;           // fork + exec and the shared libraries, up to the probe
  double beforeWindowSystem = NAN;  // from there to glutInit (trebolix: its own connection)
  double ownConnection = NAN;       // XOpenDisplay calls before glutInit
  double glutInit = NAN;            // FreeGLUT's connection and the GL driver loaded
  double createWindow = NAN;        // glutCreateWindow: the window and its GL context
  double glewInit = NAN;            // OpenGL's entry points
  double toFirstDrawing = NAN;      // glewInit's end to the first glClear
  double inputMethod = NAN;         // XOpenIM within that
  double earlierFrames = NAN;       // frames drawn before the one that fills the screen
  double fullFrameDrawn = NAN;      // the full-screen frame: its glClear to its swap
  double fullFrameShown = NAN;      // its glXSwapBuffers
  double total = NAN;               // launch to the end of that swap
};

// Reads a probe's log; throws when it lacks a step every program takes.
StartupSteps readStartupSteps(const std::filesystem::path& log);

// Runs `subject` once on `display` with the probe (`probeLibrary`) preloaded, until its
// first full-screen frame is out, and reads its steps. Throws when none comes within 10 s.
StartupSteps traceStartUp(const Subject& subject, const std::string& display,
                          const std::filesystem::path& probeLibrary,
                          const std::filesystem::path& logDir, int run);

}  // namespace trebolix::bench
