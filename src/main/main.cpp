#include <cstdio>

int main(int, char**) {
    std::puts("linerunner: usage: linerunner run|play|prefs ...");
    return 2;
}
