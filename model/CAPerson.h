#pragma once
#include <cstddef>
#include <string>

namespace bq {
class Archive;
}

// A person's name in four parts.
class CAPersonName {
public:
    // Four texts.
    static constexpr std::size_t kMinRecordBytes = 4;

    // All four texts, exact and case-sensitive.
    bool operator==(const CAPersonName&) const = default;

    // Title, first, middle initial, last.
    void Serialize(bq::Archive& ar);

    std::string m_title;
    std::string m_first;
    std::string m_middleInitial;
    std::string m_last;
};

// A host, a contact or a guest of honour; the event keeps one per role
// (1 to 9 the guests of honour, 10 the RSVP contact, 20 the host).
class CAPerson {
public:
    // Twelve texts.
    static constexpr std::size_t kMinRecordBytes = 12;

    // The name and all eight texts, exact.
    bool operator==(const CAPerson&) const = default;

    // The name's record, then company, department, job title, phone, fax,
    // e-mail, address, notes.
    void Serialize(bq::Archive& ar);

    CAPersonName m_name;
    std::string m_company;
    std::string m_department;
    std::string m_jobTitle;
    std::string m_phone;
    std::string m_fax;
    std::string m_email;
    std::string m_address;
    std::string m_notes;
};
