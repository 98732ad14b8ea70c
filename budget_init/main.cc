// TALLYSET: builds the budget. Placeholder main until the terminal session is written.
#include <cstdio>

int main() {
  std::puts("tallyset: not built yet");
  return 0;
}
