#pragma once

// eventtool report IN N OUT: generates report definition N (0 for the first
// of the event's list) of the event file IN and writes the page to OUT as a
// UTF-8 HTML document. argv[0] is "report". Returns 0 when the page was
// written; 1 when the file was refused, the event has no such report, the
// report's filter does not compile or OUT cannot be written (a message on
// stderr); 2 for wrong usage.
int EventToolReport(int argc, char** argv);
