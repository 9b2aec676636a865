#pragma once
// Printing the display register from the desktop program: File Print, Print
// Preview and Print Setup on one printer kept while the main window lives, and
// the command line's --print-pdf. All of them print through one page layout.

#include <QObject>
#include <memory>
#include <string>

class CDocumentWindow;
class CKorvDoc;
class CMainWindow;
class CPrintLayout;
class CcmplxMatViewLong;
class IMessageBox;
class QPrinter;
class QWidget;

inline constexpr const char* kPrintStartFailed = "Could not start print job.";
inline constexpr const char* kPrintPdfOption = "--print-pdf";

// The job of a document as view shows it (U, the view's last command and
// whether the document displays U as real), its pages as many rows as fit on
// printer's paper.
CPrintLayout MakePrintLayout(const CKorvDoc& doc, const CcmplxMatViewLong& view,
                             const QPrinter& printer);

// Prints the page ranges chosen on printer (every page when none is chosen)
// as one job; false with a message when the printer cannot print.
bool PrintOn(QPrinter& printer, const CPrintLayout& layout, std::string& error);

// Opens the matrix file at filePath as File Open does and prints its U into a
// PDF file at pdfPath; false with a one-line message when either fails.
bool PrintFileToPdf(const std::string& filePath, const std::string& pdfPath, std::string& error);

// True when the command line asks for --print-pdf (it must then be the first argument).
bool IsPrintPdfCommand(int argc, char** argv);
// korvanel --print-pdf OUT.pdf FILE.mtx: no window, no display needed; runs
// its own application object, so call it before any other is made. Returns
// the exit status: 0, or 1 with a one-line message on the error stream.
int RunPrintPdfCommand(int argc, char** argv);

class CPrintCommands : public QObject {
    Q_OBJECT

public:
    // Boxes go to messages; the dialogs are centred on parent.
    CPrintCommands(IMessageBox& messages, QWidget* parent);
    ~CPrintCommands() override;

    // File Print: the print dialog with the job's page range, then the job.
    void Print(CDocumentWindow& window);
    // Print Preview: the preview window, every page reachable in any order.
    void Preview(CDocumentWindow& window);
    // Print Setup: the page setup dialog of the printer the commands share.
    void PageSetup();

private:
    IMessageBox& m_messages;
    QWidget* m_pParent;
    std::unique_ptr<QPrinter> m_pPrinter;
};

// Binds File Print, Print Preview and Print Setup of window to one set of
// print commands owned by the window; print goes to its active document.
void ConnectPrintCommands(CMainWindow& window, IMessageBox& messages);
