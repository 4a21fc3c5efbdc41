#include "tools/ui/CAReportView.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringDecoder>
#include <QTextDocument>

#include "platform/core/Document.h"
#include "platform/ui/QtText.h"
#include "tools/CAReportDoc.h"
#include "tools/ui/CAReportDocumentBuilder.h"

namespace {

// The page's text: by its declared charset where Qt knows it, else UTF-8
// when the bytes are valid UTF-8, else Windows-1252 (what an old report of
// this kind was written in).
QString DecodePage(const std::string& page) {
    const QByteArrayView bytes(page.data(), static_cast<qsizetype>(page.size()));
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (decoder.isValid()) {
        QString text = decoder.decode(bytes);
        if (!decoder.hasError()) return text;
    }
    return bq::ToQString(page);
}

}  // namespace

CAReportView::CAReportView(bq::Frame* frame, QWidget* parent) : QTextBrowser(parent), m_frame(frame) {
    setObjectName("CAReportView");
    // Links never leave the program: QTextBrowser then only reports them.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &CAReportView::OnAnchorClicked);
    document()->setUndoRedoEnabled(false);
    setWordWrapMode(CAReportDocumentBuilder::kWrapMode);
    // A scroll bar that comes and goes with the page's length would lay a
    // long page out twice, once for each width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

CAReportDoc* CAReportView::GetReportDoc() const { return static_cast<CAReportDoc*>(GetDocument()); }

void CAReportView::OnInitialUpdate() {
    if (const CAReportDoc* doc = GetReportDoc()) ShowPage(doc->GetPage());
}

void CAReportView::OnUpdate(bq::View* /*sender*/, long hint, void* /*hintObject*/) {
    if (hint != CAReportDoc::kPageChangedHint) return;
    if (const CAReportDoc* doc = GetReportDoc()) ShowPage(doc->GetPage());
}

void CAReportView::ShowPage(const std::string& page) {
    if (page.empty() && document()->isEmpty()) return;
    bq::WaitCursor wait;
    const QString html = DecodePage(page);
    auto* built = new QTextDocument(this);
    CAReportDocumentBuilder::PrepareDocument(*built, font());
    m_builtDirectly = CAReportDocumentBuilder::Build(html, *built, palette());
    if (!m_builtDirectly) built->setHtml(CAReportDocumentBuilder::DisplayCopy(html, palette()));
    // The page shown before, when it was ours (the browser deletes its own
    // first document itself).
    QTextDocument* old = document();
    if (old && old->parent() != this) old = nullptr;
    setDocument(built);
    delete old;
}

void CAReportView::Print(QPrinter& printer) { document()->print(&printer); }

void CAReportView::PrintWithDialog() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (textCursor().hasSelection()) dialog.setOption(QAbstractPrintDialog::PrintSelection);
    if (dialog.exec() != QDialog::Accepted) return;
    bq::WaitCursor wait;
    Print(printer);
}

void CAReportView::PrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { Print(*p); });
    preview.exec();
}

QVariant CAReportView::loadResource(int /*type*/, const QUrl& /*name*/) { return QVariant(); }

void CAReportView::OnAnchorClicked(const QUrl& link) {
    // Only a place in this page: "#name".
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) scrollToAnchor(link.fragment());
}
