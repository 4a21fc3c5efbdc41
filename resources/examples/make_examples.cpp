// Writes the example events into the folder named on the command line; the
// build runs it so that a build folder, and an installation, have them.

#include <cstdio>
#include <exception>
#include <string>

#include "resources/examples/CAExampleEvents.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_examples FOLDER\n", stderr);
        return 2;
    }
    try {
        std::string error;
        if (CAExampleEvents::WriteAll(argv[1], &error)) return 0;
        std::fprintf(stderr, "make_examples: %s\n", error.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_examples: %s\n", e.what());
    }
    return 1;
}
