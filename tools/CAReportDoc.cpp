/*
 * Holds a report page as raw bytes that pass to and from an archive unchanged, and opens each
 * generated page in a new untitled document.
 */
#include "tools/CAReportDoc.h"

#include <utility>

#include "common/TextUtil.h"
#include "platform/core/Archive.h"

void CAReportDoc::SetPage(std::string page) {
    m_page = std::move(page);
    // Sent after the member is replaced, so views calling GetPage on this hint get the new page.
    UpdateAllViews(nullptr, kPageChangedHint);
}

void CAReportDoc::Serialize(bq::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteRaw(m_page.data(), m_page.size());
        return;
    }
    // With nothing left in the archive the page becomes empty and the read is skipped.
    m_page.resize(ar.Remaining());
    if (!m_page.empty()) ar.ReadRaw(m_page.data(), m_page.size());
}

const char CAReportDocTemplate::kDocStrings[] = "\nReport\n\nEvent Report Files (*.htm)\n.htm\n\n";

CAReportDocTemplate::CAReportDocTemplate(FrameFactory createFrame)
    : bq::DocTemplate(kResourceId, kDocStrings, [] { return new CAReportDoc; }, std::move(createFrame)) {}

CAReportDoc* CAReportDocTemplate::ShowGeneratedPage(const std::string& reportName, std::string page) {
    auto* doc = static_cast<CAReportDoc*>(OpenDocumentFile(std::string(), true));
    if (!doc) return nullptr;
    if (doc->GetViews().empty()) {
        // No window to show it in: the page would be lost in a document
        // nobody can reach.
        RemoveDocument(doc);
        doc->SetAutoDelete(true);
        doc->OnCloseDocument();
        return nullptr;
    }
    doc->SetPage(std::move(page));
    doc->SetModifiedFlag(true);
    std::string number;
    // A report named Guests with a count of 3 is titled Guests3.
    doc->SetTitle(reportName + FormatLong(number, GetUntitledCount()));
    return doc;
}
