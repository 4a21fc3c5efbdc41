// The same start as the other tests of the whole program: offscreen, with
// message boxes answered as they are without a screen.
#include "tests/integration_ui/main.cpp"
