/*
 * Turns the display register of a document into pages and sends them to a printer, a preview or a
 * PDF file. Each route builds a layout with MakePrintLayout for the printer at hand and gives it
 * to PrintOn, which wraps one print device around that printer and runs the chosen pages through
 * it. The interactive commands share one QPrinter, so what one dialog sets carries over to the
 * next, while the PDF route makes its own printer and view. A layout fits only the paper it was
 * made for, so printer settings come first.
 */
#include "ui/qt/PrintCommands.h"

#include <QApplication>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <iostream>

#include "document/KorvDoc.h"
#include "platform/ControlSurface.h"
#include "platform/MessageBox.h"
#include "ui/PrintLayout.h"
#include "ui/SpreadsheetView.h"
#include "ui/qt/DocumentWindow.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtPrintDevice.h"
#include "ui/qt/ScriptDocument.h"

namespace {

// Ranges such as 2-3 and 7-7 go one after another to the same device, which begins its painter on
// the first page and asks for a new page after that, so they form one job. The first range that
// fails ends the loop.
bool PrintRanges(CQtPrintDevice& device, const QPrinter& printer, const CPrintLayout& layout) {
    const QPageRanges ranges = printer.pageRanges();
    if (ranges.isEmpty()) return PrintPages(device, layout, 1, layout.PageCount());
    for (const QPageRanges::Range& range : ranges.toRangeList())
        if (!PrintPages(device, layout, static_cast<std::uint32_t>(range.from),
                        static_cast<std::uint32_t>(range.to)))
            return false;
    return true;
}

// Paper keeps a margin a printer can print inside; Page Setup may change it.
void SetPaperMargins(QPrinter& printer) {
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

// Debug, info and warning texts are dropped. Qt still aborts after a fatal message once this
// handler has returned.
void KeepSevereMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << "\n";
}

} // namespace

CPrintLayout MakePrintLayout(const CKorvDoc& doc, const CcmplxMatViewLong& view,
                             const QPrinter& printer) {
    // The page height comes from PrintScaleFor, which the print device also uses for its own
    // scale, so the rows counted for a page match the size they are drawn at.
    return CPrintLayout(doc.U(), view.Expression(), doc.RealDisplay(),
                        PrintScaleFor(printer).m_nPageHeight);
}

bool PrintOn(QPrinter& printer, const CPrintLayout& layout, std::string& error) {
    CQtPrintDevice device(printer);
    const bool printed = PrintRanges(device, printer, layout);
    // Finish also returns false when no page was started, so a job without pages counts as failed.
    // If a range fails, Finish is skipped and the device's destructor ends the painter.
    if (printed && device.Finish()) return true;
    error = kPrintStartFailed;
    return false;
}

bool PrintFileToPdf(const std::string& filePath, const std::string& pdfPath, std::string& error) {
    CScriptDocument job;
    if (!job.Open(filePath, pdfPath, "printed", error)) return false;
    CKorvDoc& doc = job.Doc();
    CTableControlSurface controls;
    CSpreadsheetShared shared;
    // MakePrintLayout takes the expression from a view, so one is made for this job alone and
    // given its initial update before it is read.
    CcmplxMatViewLong view(doc, controls, job.Messages(), shared);
    view.OnInitialUpdate();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdfPath));
    SetPaperMargins(printer);
    // The layout is made only now because the output format and margins decide how many rows fit
    // on a page.
    if (PrintOn(printer, MakePrintLayout(doc, view, printer), error)) return true;
    // Replaces the general text from PrintOn with one that names the file the caller asked for.
    error = "Cannot write \"" + pdfPath + "\".";
    return false;
}

bool IsPrintPdfCommand(int argc, char** argv) {
    return argc > 1 && std::string(argv[1]) == kPrintPdfOption;
}

int RunPrintPdfCommand(int argc, char** argv) {
    // The four are the program name, the option, the output and the matrix file; PrintFileToPdf
    // takes the last two in the opposite order.
    if (argc != 4) {
        std::cerr << "usage: korvanel --print-pdf OUT.pdf FILE.mtx\n";
        return 1;
    }
    // Works without a display, and never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit's own notes (a missing runtime folder, fonts) are not for the
    // script that called: its error stream carries the one line of a failure.
    qInstallMessageHandler(KeepSevereMessages);
    // Qt picks its platform while this object is built, so the environment variable and the
    // message handler must be set before it.
    QApplication application(argc, argv);
    std::string error;
    if (PrintFileToPdf(argv[3], argv[2], error)) return 0;
    std::cerr << error << "\n";
    return 1;
}

// The parent both owns this object, deleting it along with its other children, and carries the
// dialogs.
CPrintCommands::CPrintCommands(IMessageBox& messages, QWidget* parent)
    : QObject(parent), m_messages(messages), m_pParent(parent),
      m_pPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    SetPaperMargins(*m_pPrinter);
}

// Defined here, where QPrinter is a complete type; the header only declares it, which is not
// enough for unique_ptr to delete it.
CPrintCommands::~CPrintCommands() = default;

// The pages follow the paper: the dialog offers the pages of the paper chosen
// so far, and the job is laid out again for the paper the dialog ends with.
void CPrintCommands::Print(CDocumentWindow& window) {
    const CPrintLayout offered = MakePrintLayout(window.Document(), window.View(), *m_pPrinter);
    QPrintDialog dialog(m_pPrinter.get(), m_pParent);
    dialog.setMinMax(1, static_cast<int>(offered.PageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return;
    const CPrintLayout layout = MakePrintLayout(window.Document(), window.View(), *m_pPrinter);
    std::string error;
    if (!PrintOn(*m_pPrinter, layout, error)) m_messages.Show(error, EButtons::OK);
}

// Each paint lays the pages out for the paper and orientation the preview shows.
void CPrintCommands::Preview(CDocumentWindow& window) {
    QPrintPreviewDialog dialog(m_pPrinter.get(), m_pParent);
    // The dialog is local and asks for paints only while it exists, so the captured reference to
    // window is not used after this method returns.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&window](QPrinter* printer) {
        printer->setPageRanges(QPageRanges()); // the preview shows every page
        std::string error;
        PrintOn(*printer, MakePrintLayout(window.Document(), window.View(), *printer), error);
    });
    dialog.exec();
}

// The dialog writes its choices into the shared printer, where the next MakePrintLayout finds
// them.
void CPrintCommands::PageSetup() {
    QPageSetupDialog dialog(m_pPrinter.get(), m_pParent);
    dialog.exec();
}

// The active document is looked up at each trigger, and with none active Print and Preview do
// nothing. The commands object is also the context of the connections, so they end when it is
// deleted.
void ConnectPrintCommands(CMainWindow& window, IMessageBox& messages) {
    auto* commands = new CPrintCommands(messages, &window);
    QObject::connect(window.PrintAction(), &QAction::triggered, commands, [&window, commands] {
        if (CDocumentWindow* document = window.ActiveDocumentWindow()) commands->Print(*document);
    });
    QObject::connect(window.PrintPreviewAction(), &QAction::triggered, commands,
                     [&window, commands] {
                         if (CDocumentWindow* document = window.ActiveDocumentWindow())
                             commands->Preview(*document);
                     });
    QObject::connect(window.PrintSetupAction(), &QAction::triggered, commands,
                     &CPrintCommands::PageSetup);
}
