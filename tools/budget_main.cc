// Placeholder main until budget is written.
#include <cstdio>

int main() {
  std::puts("budget: not built yet");
  return 1;
}
