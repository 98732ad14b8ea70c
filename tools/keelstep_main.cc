// Placeholder main until keelstep is written.
#include <cstdio>

int main() {
  std::puts("keelstep: not built yet");
  return 1;
}
