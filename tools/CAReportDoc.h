#pragma once

// A report shown in a window of its own: the document holds the whole page,
// the one that is shown, printed and saved as an ".htm" file. A generated
// page is modified until it is saved, so that closing its window asks; a
// saved report opened again shows the file as it is, unmodified.

#include <string>

#include "platform/core/Document.h"

class CAReportDoc : public bq::Document {
public:
    // The update hint views receive when the page changed.
    static constexpr long kPageChangedHint = 1;

    // The page: a whole HTML document as the file holds it (a generated one
    // is UTF-8 and declares so).
    const std::string& GetPage() const { return m_page; }
    // Takes a page and shows it in every view.
    void SetPage(std::string page);

    // Storing writes the page as it stands, with nothing before or after it;
    // loading takes the whole file as the page.
    void Serialize(bq::Archive& ar) override;
    void DeleteContents() override { m_page.clear(); }

private:
    std::string m_page;
};

// Makes report documents: untitled ones for generated pages, and ones read
// from ".htm" files.
class CAReportDocTemplate : public bq::DocTemplate {
public:
    static constexpr int kResourceId = 153;
    static const char kDocStrings[];

    // The frame factory makes the window that shows a report (the
    // application's workbook child); without one no window is made.
    explicit CAReportDocTemplate(FrameFactory createFrame = nullptr);

    // The number of untitled reports made so far.
    int GetUntitledCount() const { return m_untitledCount; }

    // A new report window showing a generated page, titled with the report's
    // name and the number of untitled reports made so far. Null when no
    // document or window could be made; nothing is then left open.
    CAReportDoc* ShowGeneratedPage(const std::string& reportName, std::string page);
};
