#pragma once

// The view of a report document: a browser that shows the document's page.
// It runs no script, loads nothing from outside the page and follows no
// link out of the program; a link to a place inside the page scrolls there.

#include <QTextBrowser>

#include <string>

#include "platform/core/Document.h"

class CAReportDoc;
class QPrinter;

class CAReportView : public QTextBrowser, public bq::View {
    Q_OBJECT
public:
    explicit CAReportView(bq::Frame* frame, QWidget* parent = nullptr);

    CAReportDoc* GetReportDoc() const;

    bq::Frame* GetParentFrame() const override { return m_frame; }
    bool IsVisible() const override { return isVisible(); }
    // Shows the document's page.
    void OnInitialUpdate() override;
    void OnUpdate(bq::View* sender, long hint, void* hintObject) override;

    // Shows a whole page given as the file holds it: in the charset it
    // declares, else UTF-8, else Windows-1252.
    void ShowPage(const std::string& page);
    // Whether the last page was laid out by the report builder rather than
    // read by the general HTML reader.
    bool WasBuiltDirectly() const { return m_builtDirectly; }

    // Prints the page as shown, one document over as many pages as it takes.
    void Print(QPrinter& printer);
    // With the print dialog; with the print preview.
    void PrintWithDialog();
    void PrintPreview();

protected:
    // Pictures, style sheets and other files a page names are not loaded.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void OnAnchorClicked(const QUrl& link);

    bq::Frame* m_frame;
    bool m_builtDirectly = false;
};
