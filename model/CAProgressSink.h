#pragma once

// Progress of the long seating runs, passed synchronously to whoever started
// them (the Auto Seater and Insert Seaters dialogs). Each notice is a
// string-table id of a status text with one "%i" and the number for it; the
// receiver updates its status line and progress bar inside the call, before
// the run goes on.
//
// The event holds its receiver through a CAProgressLink. A receiver that is
// destroyed detaches itself from every link that still names it, so an event
// never calls a receiver that is gone; a link can also be cleared at any
// time by setting it to null.

#include <algorithm>
#include <vector>

class CAProgressLink;

class CAProgressSink
{
public:
    CAProgressSink() = default;
    // A copy is a new receiver: no link names it yet.
    CAProgressSink(const CAProgressSink&) {}
    CAProgressSink& operator=(const CAProgressSink&) { return *this; }
    virtual ~CAProgressSink();

    // One step of the run. The answer is handed back to the code that sent
    // the notice (a dialog answers 1 when it showed the step, 0 when it had
    // nothing to show it in); the runs themselves do not depend on it.
    virtual int OnProgress(int stringId, int value) = 0;

private:
    friend class CAProgressLink;
    std::vector<CAProgressLink*> m_links;
};

// A weak reference from an event to its receiver. It belongs to the object
// that holds it, not to that object's contents: a copy starts without a
// receiver and an assignment keeps the target's.
class CAProgressLink
{
public:
    CAProgressLink() = default;
    CAProgressLink(const CAProgressLink&) {}
    CAProgressLink& operator=(const CAProgressLink&) { return *this; }
    ~CAProgressLink() { Set(nullptr); }

    CAProgressSink* Get() const { return m_sink; }
    // Names a new receiver (null clears the link).
    void Set(CAProgressSink* sink)
    {
        if (sink == m_sink)
            return;
        if (m_sink)
        {
            auto& links = m_sink->m_links;
            links.erase(std::remove(links.begin(), links.end(), this), links.end());
        }
        m_sink = sink;
        if (m_sink)
            m_sink->m_links.push_back(this);
    }
    // Passes a notice to the receiver and returns its answer; 0 without one.
    int Notify(int stringId, int value) const
    {
        CAProgressSink* sink = m_sink;
        return sink ? sink->OnProgress(stringId, value) : 0;
    }

private:
    friend class CAProgressSink;
    CAProgressSink* m_sink = nullptr;
};

inline CAProgressSink::~CAProgressSink()
{
    // Each link forgets this receiver; the list is taken first because
    // clearing a link edits it.
    std::vector<CAProgressLink*> links;
    links.swap(m_links);
    for (CAProgressLink* link : links)
        link->m_sink = nullptr;
}
