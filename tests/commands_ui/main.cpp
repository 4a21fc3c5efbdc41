// The same start as the other tests of the whole program: offscreen, with
// message boxes answered as they are without a screen.
#include "tests/support/UiTestMain.h"

int main(int argc, char** argv) { return RunUiTests(argc, argv, UiTestBoxes::AnswerAsWithoutAScreen); }
