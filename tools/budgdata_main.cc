// Placeholder main until budgdata is written.
#include <cstdio>

int main() {
  std::puts("budgdata: not built yet");
  return 1;
}
