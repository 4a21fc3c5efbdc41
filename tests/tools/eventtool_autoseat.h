#pragma once

// eventtool autoseat IN OUT: runs the Auto Seater on the event file IN with
// the dialog's default choices (the first seater sheet, leave seated guests
// and add if possible, create new seaters when required, the first listed
// seater type, split only groups larger than seaters), as one undo step with
// every notice sent, and writes the event to OUT. Prints the figures the
// dialog shows after the run on stdout and the time the run took on stderr.
// argv[0] is "autoseat". Returns 0 when OUT was written; 1 when IN was
// refused, the event has no seater sheet or seater type to use, or OUT
// cannot be written (a message on stderr); 2 for wrong usage.
int EventToolAutoSeat(int argc, char** argv);
