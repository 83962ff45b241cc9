#include <cstdio>

int main() {
  std::puts("trebolix: the window is not built yet.");
  return 0;
}
