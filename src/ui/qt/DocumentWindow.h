#pragma once
// The child window of one document: it owns the document and shows its
// spreadsheet view in a scrolled form. Commands routed here from the main
// window go to the view.

#include <QScrollArea>
#include <memory>
#include <string>

#include "document/DocumentView.h"

class CKorvDoc;
class CcmplxMatViewLong;
class CSpreadsheetForm;
struct CSpreadsheetShared;
class IMessageBox;

class CDocumentWindow : public QScrollArea {
    Q_OBJECT

public:
    CDocumentWindow(IMessageBox& messages, CSpreadsheetShared& shared, QWidget* parent = nullptr);
    ~CDocumentWindow() override;

    // A new calculator: the document's starting state, then the first display.
    void StartNew();
    // The calculator of a matrix file; false with a message for the user (and
    // nothing shown) when the file cannot be opened.
    bool StartFromFile(const std::string& path, std::string& error);
    // Writes U to path and keeps it as the document's file; false with a message.
    bool SaveToFile(const std::string& path, std::string& error);
    // The file the document was opened from or last saved to ("" for none).
    const std::string& Path() const { return m_path; }

    CKorvDoc& Document() { return *m_pDoc; }
    CcmplxMatViewLong& View() { return *m_pView; }
    CSpreadsheetForm& Form() { return *m_pForm; }

    void Evaluate();
    void Save();
    void ToggleForceComplex();
    void ToggleLongDisplay();
    bool ForceComplex() const;
    bool LongDisplay() const;

signals:
    // A display toggle changed, so the menu check marks must follow.
    void displayFlagsChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The document's first view is the calculator bar, which the store direction
    // skips. Until that bar exists this stands in its place, so the spreadsheet
    // is the second view and receives both directions.
    class CCalculatorBarPlace : public IDocumentView {
    public:
        void UpdateData(bool) override {}
    };

    void ShowView();

    IMessageBox& m_messages;
    CSpreadsheetShared& m_shared;
    std::unique_ptr<CKorvDoc> m_pDoc;
    CCalculatorBarPlace m_calculatorBarPlace;
    CSpreadsheetForm* m_pForm; // owned by the scroll area
    std::unique_ptr<CcmplxMatViewLong> m_pView;
    std::string m_path;
};
