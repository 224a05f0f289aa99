#include <cstdio>

int main() {
    std::puts("vorek: the calculation is built; the window comes with the next step.");
    return 0;
}
