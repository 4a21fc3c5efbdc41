#pragma once

// The names new seaters get: the base name ("Seater" unless one is given),
// else the base with the smallest number from 1 that no seater of the event
// uses, letter case ignored.

#include <string>
#include <unordered_set>

class CAEvent;

class CASeaterNamer
{
public:
    // The default base name of a new seater.
    static constexpr int kDefaultNameId = 553;
    // Numbers tried to make a name unique.
    static constexpr int kMaxNumber = 9999;

    CASeaterNamer(const CAEvent& event, std::string base);

    // A name no seater of the event has, nor any name handed out before by
    // this namer (for a run of new seaters at once). Names only get added
    // while it is used, so the smallest free number never goes down. When
    // every number is taken the base is given as it is.
    std::string Next();

private:
    std::string m_base;
    std::string m_foldedBase;
    std::unordered_set<std::string> m_taken;
    int m_number = 1;
};
