#pragma once
// The spreadsheet window of one document: it shows the document's spreadsheet
// view in a scrolled form. Commands routed here from the main window go to the
// view. The document belongs to the CDesktopDocument that made this window.

#include <QScrollArea>
#include <QString>
#include <memory>

#include "ui/GridKeys.h"

class CKorvDoc;
class CcmplxMatViewLong;
class CSpreadsheetForm;
struct CSpreadsheetShared;
class IMessageBox;

class CDocumentWindow : public QScrollArea {
    Q_OBJECT

public:
    // doc, messages and shared must outlive the window.
    CDocumentWindow(CKorvDoc& doc, IMessageBox& messages, CSpreadsheetShared& shared,
                    QWidget* parent = nullptr);
    ~CDocumentWindow() override;

    // Adds the spreadsheet view to the document's views and runs its first display.
    void Start();

    CKorvDoc& Document() { return m_doc; }
    CcmplxMatViewLong& View() { return *m_pView; }
    CSpreadsheetForm& Form() { return *m_pForm; }

    void Evaluate();
    void Save();
    // A key that moves in the grid: to another cell, or to another block
    // (asking first about typed cells, as a block button does).
    void MoveInGrid(EGridKey key, SGridCell from);
    void ToggleForceComplex();
    void ToggleLongDisplay();
    bool ForceComplex() const;
    bool LongDisplay() const;
    // What the view last had to say about a command (a refusal, a failure, a
    // typed text that does not read); empty when nothing.
    const QString& Status() const { return m_status; }

signals:
    // A display toggle changed, so the menu check marks must follow.
    void displayFlagsChanged();
    // Status() changed.
    void statusChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CKorvDoc& m_doc;
    IMessageBox& m_messages;
    CSpreadsheetShared& m_shared;
    CSpreadsheetForm* m_pForm; // owned by the scroll area
    std::unique_ptr<CcmplxMatViewLong> m_pView;
    QString m_status;
};
