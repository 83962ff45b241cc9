// The benchmark's peer screen, run inside xterm: it draws a static 80 x 25 screen of text
// once, then waits for keys and on each one rewrites row 16 with a press count, so every
// key changes pixels in that row. It blocks in read() between keys: no timer, no polling.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

void writeAll(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (wrote <= 0) {
      return;
    }
    done += static_cast<std::size_t>(wrote);
  }
}

std::string row(int number) {
  char text[81];
  std::snprintf(text, sizeof text, "%02d %-77.77s", number,
                "PANTALLA DE REFERENCIA: 25 FILAS DE 80 COLUMNAS, UNA FILA CAMBIA CON CADA "
                "TECLA");
  return text;
}

std::string pressRow(long presses) {
  char text[81];
  std::snprintf(text, sizeof text, "16 TECLAS PULSADAS: %-60ld", presses);
  return text;
}

}  // namespace

int main() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    return 1;
  }
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);

  // Cursor hidden, screen cleared, 25 rows written in one go; the last row without a line
  // end, so nothing scrolls.
  std::string screen = "\x1b[?25l\x1b[2J\x1b[H";
  for (int number = 1; number <= 25; ++number) {
    screen += number == 16 ? pressRow(0) : row(number);
    if (number < 25) {
      screen += "\r\n";
    }
  }
  writeAll(screen);

  long presses = 0;
  char key = 0;
  while (read(STDIN_FILENO, &key, 1) == 1) {
    ++presses;
    writeAll("\x1b[16;1H" + pressRow(presses));
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
