// The game executable. Headless until the engine's host loop lands.
#include <cstdio>

int main() {
    std::puts("nimbo: runtime ready");
    return 0;
}
