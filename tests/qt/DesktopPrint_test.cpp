// Printing U from the desktop program onto paper: the Qt print device, the
// preview, and the command line's --print-pdf, read back with pdftotext.

#include <QCoreApplication>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "QtTestSupport.h"
#include "document/DocumentFile.h"
#include "ui/PrintLayout.h"
#include "ui/qt/PrintCommands.h"

namespace {

// The text of every page of a PDF file, or nothing when pdftotext is missing.
std::vector<std::string> PdfPages(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    std::vector<std::string> pages;
    for (const QString& page :
         QString::fromUtf8(process.readAllStandardOutput()).split(QChar('\f')))
        pages.push_back(page.toStdString());
    if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos)
        pages.pop_back();
    return pages;
}

bool HavePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Non-blank lines of page from the one holding first up to the one holding end.
int LinesBetween(const std::string& page, const std::string& first, const std::string& end) {
    const std::size_t from = page.find(first);
    const std::size_t to = page.find(end, from);
    if (from == std::string::npos || to == std::string::npos) return -1;
    int lines = 0;
    std::size_t at = page.find('\n', from);
    while (at != std::string::npos && at < to) {
        const std::size_t next = page.find('\n', at + 1);
        const std::string line = page.substr(at + 1, next - at - 1);
        if (line.find_first_not_of(' ') != std::string::npos && next != std::string::npos &&
            next <= to)
            ++lines;
        at = next;
    }
    return lines;
}

// A matrix file of rows x cols with element (i, j) = (i+1)*1000 + j+1, imaginary part its negative.
std::string WriteMatrixFile(const QTemporaryDir& folder, const char* name, std::uint32_t rows,
                            std::uint32_t cols, bool complex) {
    CSilentMessageBox quiet;
    CKorvDoc doc(quiet);
    doc.U() = CMatrix(rows, cols);
    for (std::uint32_t i = 0; i < rows; ++i)
        for (std::uint32_t j = 0; j < cols; ++j) {
            const double value = (i + 1) * 1000.0 + (j + 1);
            doc.U().SetElement(i, j, CComplex(value, complex ? -value : 0.0));
        }
    doc.U().m_caption = "Printed Matrix";
    const std::string path = folder.filePath(QString::fromUtf8(name)).toStdString();
    std::string error;
    EXPECT_TRUE(SaveDocumentFile(doc, path, error)) << error;
    return path;
}

TEST(DesktopPrintPdfLines, TwelveColumnsPrintThreeElementLinesPerRow) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir folder;
    const std::string file = WriteMatrixFile(folder, "wide.mtx", 3, 12, false);
    const QString pdf = folder.filePath(QStringLiteral("wide.pdf"));
    std::string error;
    ASSERT_TRUE(PrintFileToPdf(file, pdf.toStdString(), error)) << error;
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(LinesBetween(pages[0], "row 1:", "row 2:"), 3) << pages[0];
    EXPECT_TRUE(Contains(pages[0], "1011")) << pages[0];
}

class DesktopPrint : public DesktopFixture {
protected:
    // The active document printed through the Qt device into a PDF; its pages' text.
    std::vector<std::string> PrintActive(const QPageRanges& ranges = {}) {
        const QString pdf = folder.filePath(QStringLiteral("job.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageRanges(ranges);
        std::string error;
        EXPECT_TRUE(PrintOn(printer, MakePrintLayout(Doc(), document->View()), error)) << error;
        return PdfPages(pdf);
    }

    QTemporaryDir folder;
};

TEST_F(DesktopPrint, DeterminantLineReachesThePaper) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TypeCommand(QStringLiteral("init(\"x+y^x\",3,3)"));
    TypeCommand(QStringLiteral("det(U)"));
    ASSERT_TRUE(Doc().U().m_bDetValid);
    const std::vector<std::string> pages = PrintActive();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Contains(pages[0], "Determinant ,")) << pages[0];
    EXPECT_TRUE(Contains(pages[0], "det(U)")) << pages[0];
}

TEST_F(DesktopPrint, ChosenPageRangePrintsThosePagesFromTheirOwnFirstRow) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TypeCommand(QStringLiteral("init(\"x\",80,1)"));
    QPageRanges ranges;
    ranges.addPage(3);
    const std::vector<std::string> pages = PrintActive(ranges);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Contains(pages[0], "row 55:")) << pages[0];
    EXPECT_FALSE(Contains(pages[0], "row 1:"));
}

TEST_F(DesktopPrint, PreviewReachesEveryPage) {
    TypeCommand(QStringLiteral("init(\"x\",80,1)"));
    const CPrintLayout layout = MakePrintLayout(Doc(), document->View());
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewWidget preview(&printer);
    int renders = 0;
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, &preview,
                     [&](QPrinter* target) {
                         std::string error;
                         EXPECT_TRUE(PrintOn(*target, layout, error)) << error;
                         ++renders;
                     });
    preview.updatePreview();
    EXPECT_GE(renders, 1);
    EXPECT_EQ(preview.pageCount(), 3);
    preview.setCurrentPage(3);
    EXPECT_EQ(preview.currentPage(), 3);
}

} // namespace
