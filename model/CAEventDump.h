#pragma once
#include <string>

class CAEvent;

// Every stored member of an event as plain text, one item per line: the
// description, persons, courses, meals, activities, custom values, seater
// types, reports, card types and prints, the floor-plan settings and
// counters, the field definitions, the column lists, the guests, groups
// and seaters with their values by field name, the display orders and the
// sheets. Maps are listed by key, so two events with the same contents give
// the same text whatever order their maps happen to iterate in. Texts are
// quoted with C escapes (bytes from 0x80 as \xNN), numbers are written the
// same way in every locale.
std::string DumpEvent(const CAEvent& event);
