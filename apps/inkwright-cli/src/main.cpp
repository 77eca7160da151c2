// quillet-cli: the console program's process entry.
#include <cstdio>

int main() {
  std::fputs("quillet-cli 1.0.0\n", stdout);
  return 0;
}
