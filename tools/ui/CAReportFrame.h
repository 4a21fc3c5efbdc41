#pragma once

// The window of a report: a widget holding the report view, titled with the
// document's title, for the application to put into a workbook child. It
// takes the document's file and print commands and closes as a document
// frame does (a modified report asks to be saved first).

#include <QWidget>

#include <string>

#include "platform/core/Document.h"

class CAReportDoc;
class CAReportView;

class CAReportFrame : public QWidget, public bq::Frame {
    Q_OBJECT
public:
    // Command ids the frame answers.
    static constexpr int kFileSave = 57603;
    static constexpr int kFileSaveAs = 57604;
    static constexpr int kFilePrint = 57607;
    static constexpr int kFilePrintPreview = 57609;

    // A frame with a view of the document; it deletes itself when closed.
    explicit CAReportFrame(CAReportDoc& doc, QWidget* parent = nullptr);
    ~CAReportFrame() override;

    CAReportView* GetReportView() const { return m_view; }

    bq::View* GetActiveView() const override;
    void CloseFrame() override;
    void OnUpdateFrameTitle() override;

    // Save (under the report's file, asking for one the first time), Save
    // As, Print and Print Preview; true when the command was taken.
    bool OnCommand(int commandId);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void LeaveDocument();

    CAReportView* m_view;
    bool m_closing = false;
};

// Asks where to save a report: the save dialog with the report files'
// filter, starting from `path` (a document's path or its title with the
// extension; only its file name is offered when it names no folder of its
// own). For the application's save-path hook. False when cancelled.
bool AskReportSavePath(QWidget* parent, bq::Document& doc, std::string& path);
