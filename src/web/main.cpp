// The web page's entry point: brings up the devices and the page, then runs the program
// on the page's one thread. The program never returns; its waits for keys hand the thread
// back to the browser.
#include "console/devices.hpp"
#include "program/program.hpp"
#include "web/browser_clock.hpp"
#include "web/page.hpp"

int main() {
  using namespace trebolix;

  // The browser's clocks serve as the system's: performance.now() for the counter, and
  // the local time of the browser's time zone.
  BrowserClock clock;
  Devices devices(clock);
  Page page(devices.screen, devices.keys);
  Program(devices, page).runProgram();
}
