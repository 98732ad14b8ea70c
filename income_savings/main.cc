// PURSEREP: income, savings and the income-versus-expenses report. Placeholder main.
#include <cstdio>

int main() {
  std::puts("purserep: not built yet");
  return 0;
}
