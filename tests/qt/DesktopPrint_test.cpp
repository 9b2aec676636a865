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
#include "support/RowName.h"
#include "ui/PrintLayout.h"
#include "ui/qt/PrintCommands.h"

namespace {

// The text of every page of a PDF file, or nothing when pdftotext is missing.
std::vector<std::string> PdfPages(const QString& path) {
    // The final "-" sends the text to standard output, and -layout keeps it arranged as on the
    // page, so the elements of one printed line stay on one line.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A program that cannot be started also makes waitForFinished() return false, so a missing
    // tool, a timeout and a failed run all give an empty list.
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    std::vector<std::string> pages;
    for (const QString& page :
         QString::fromUtf8(process.readAllStandardOutput()).split(QChar('\f')))
        pages.push_back(page.toStdString());
    // pdftotext puts a form feed after each page, so the split leaves an empty piece at the end.
    // "a\fb\f" gives "a", "b" and "", and the last is dropped to keep the page count at 2.
    if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos)
        pages.pop_back();
    return pages;
}

// Tests that read a PDF back ask this first and skip themselves when the tool is not installed, so
// its absence is not reported as a printing error.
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
    // If first is missing, the second search starts at npos and finds nothing either. The result
    // -1 keeps a missing heading apart from a true count of 0.
    if (from == std::string::npos || to == std::string::npos) return -1;
    int lines = 0;
    // Counting starts at the end of the line that holds first, so that line is left out.
    std::size_t at = page.find('\n', from);
    while (at != std::string::npos && at < to) {
        const std::size_t next = page.find('\n', at + 1);
        const std::string line = page.substr(at + 1, next - at - 1);
        // A line counts when it is not blank and its newline comes before end, which leaves out
        // the line holding end. For "row 1:\n a\n b\nrow 2:" the count from "row 1:" to "row 2:"
        // is 2.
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
            // The value names its own place, so a number found on paper tells which element was
            // printed: 3012 is row 3, column 12, and 2003 is row 2, column 3. This holds for fewer
            // than 1000 columns.
            const double value = (i + 1) * 1000.0 + (j + 1);
            doc.U().SetElement(i, j, CComplex(value, complex ? -value : 0.0));
        }
    doc.U().SetCaption("Printed Matrix");
    std::string path = folder.filePath(QString::fromUtf8(name)).toStdString();
    std::string error;
    EXPECT_TRUE(SaveDocumentFile(doc, path, error)) << error;
    return path;
}

// A matrix size with the number of pages it must take and the texts that must or must not stand on
// them. If there are more pages than lists, the last list serves for the remaining pages.
struct PdfCase {
    const char* name;
    std::uint32_t rows;
    std::uint32_t cols;
    bool complex;
    std::size_t pages;
    std::vector<std::vector<std::string>> present; // per page
    std::vector<std::vector<std::string>> absent;
};

void PrintTo(const PdfCase& c, std::ostream* os) {
    *os << c.name;
}

// The first row also checks that a real matrix prints no " i " and that no determinant or
// condition number appears when none was computed. In the 80-row case an empty list asks nothing
// beyond the program's heading.
const PdfCase kPdfCases[] = {
    {"Real5x5OnePage",
     5,
     5,
     false,
     1,
     {{"Korvanel Numerical Matrix Algebra calculator", "Printed Matrix", "row 1:", "row 5:", "1001",
       "5005"}},
     {{"row 6:", "Determinant", "Condition number", " i "}}},
    {"Real3x12", 3, 12, false, 1, {{"row 3:", "3012"}}, {{"row 4:"}}},
    {"Complex2x3", 2, 3, true, 1, {{"1001", "-1001 i", "-2003 i"}}, {{}}},
    {"Real80x1ThreePages",
     80,
     1,
     false,
     3,
     {{"row 1:"}, {}, {"row 80:"}},
     {{"row 80:"}, {"row 80:"}, {}}},
};

class DesktopPrintPdf : public ::testing::TestWithParam<PdfCase> {};

TEST_P(DesktopPrintPdf, CommandLinePrintsEveryPageOfTheFile) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const PdfCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string file = WriteMatrixFile(folder, "u.mtx", c.rows, c.cols, c.complex);
    const QString pdf = folder.filePath(QStringLiteral("u.pdf"));
    QProcess program;
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korvanel"),
                  {QStringLiteral("--print-pdf"), pdf, QString::fromStdString(file)});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const std::vector<std::string> pages = PdfPages(pdf);
    // This is fatal because the loop below indexes pages up to the expected count.
    ASSERT_EQ(pages.size(), c.pages);
    for (std::size_t p = 0; p < c.pages; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(Contains(pages[p], "Korvanel Numerical Matrix Algebra calculator"));
        // The index is capped at the last list, so a case with one list applies it to all its
        // pages. The outer vectors must therefore never be empty, or size() - 1 would wrap around.
        for (const std::string& text : c.present[std::min(p, c.present.size() - 1)])
            EXPECT_TRUE(Contains(pages[p], text)) << text << " in\n" << pages[p];
        for (const std::string& text : c.absent[std::min(p, c.absent.size() - 1)])
            EXPECT_FALSE(Contains(pages[p], text)) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DesktopPrintPdf, ::testing::ValuesIn(kPdfCases), RowName());

// The PDF's words with their boxes (pdftotext -bbox), in reading order.
struct SPdfWord {
    std::string text;
    // The box is measured from the top left corner of the page, so yMax is the lower edge of the
    // word and xMax its right edge.
    double xMin, yMin, xMax, yMax; // points
};

// Relies on pdftotext writing one tag per line. A page tag opens a new list and the word tags
// after it fill that list; words before any page are ignored.
std::vector<std::vector<SPdfWord>> PdfWords(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    std::vector<std::vector<SPdfWord>> pages;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        if (line.contains(QStringLiteral("<page "))) pages.emplace_back();
        if (!line.contains(QStringLiteral("<word ")) || pages.empty()) continue;
        // Reads one attribute as a number: the key is the name followed by an equals sign and a
        // quote, and the value runs to the next quote. For xMin="56.7" it returns 56.7.
        const auto number = [&line](const char* name) {
            const QString key = QString::fromLatin1(name) + QStringLiteral("=\"");
            const qsizetype at = line.indexOf(key) + key.size();
            return line.mid(at, line.indexOf('"', at) - at).toDouble();
        };
        // The word itself stands between the first '>' of the line and the last '<', that is,
        // between its opening and closing tags.
        const qsizetype start = line.indexOf('>') + 1;
        pages.back().push_back({line.mid(start, line.lastIndexOf('<') - start).toStdString(),
                                number("xMin"), number("yMin"), number("xMax"), number("yMax")});
    }
    return pages;
}

// A 16 x 16 complex U on A4: the text is about 9.5 pt in a face without
// ligatures, the five elements of a line reach across the paper, and every row
// is printed once, in order, on the pages the rows need, none past the paper.
TEST(DesktopPrintPaper, PagesFillThePaperAtAReadableSize) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir folder;
    CSilentMessageBox quiet;
    CKorvDoc doc(quiet);
    doc.U() = CMatrix(16, 16);
    // The values are chosen to need wide fields: thirds fill all printed decimals, and the tiny
    // imaginary parts have three-digit exponents. Row 16 holds -16/3, printed as -5.333333, which
    // is measured below.
    for (std::uint32_t i = 0; i < 16; ++i)
        for (std::uint32_t j = 0; j < 16; ++j)
            doc.U().SetElement(i, j, CComplex(-(i + 1) / 3.0, (j + 1) * -1e-200 / 7.0));
    doc.U().SetCaption("first five fields");
    const std::string file = folder.filePath(QStringLiteral("c.mtx")).toStdString();
    std::string error;
    ASSERT_TRUE(SaveDocumentFile(doc, file, error)) << error;
    const QString pdf = folder.filePath(QStringLiteral("c.pdf"));
    ASSERT_TRUE(PrintFileToPdf(file, pdf.toStdString(), error)) << error;

    const std::vector<std::vector<SPdfWord>> pages = PdfWords(pdf);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_LE(pages.size(), 3u) << "four pages at the old size";
    // nextRow is the 1-based row whose heading must come next. It carries over from page to page,
    // so a skipped, repeated or misplaced row shows up wherever it happens.
    int nextRow = 1;
    bool sawCaption = false;
    for (const std::vector<SPdfWord>& page : pages) {
        double right = 0;
        bool firstHeader = true;
        for (std::size_t k = 0; k < page.size(); ++k) {
            const SPdfWord& word = page[k];
            // A4 paper measures 595 x 842 points, so a word whose lower edge is beyond 842 would
            // have run off the sheet.
            EXPECT_LE(word.yMax, 842.0) << word.text;
            // The letters "fi" are a common ligature. If the font joined them, the caption would
            // not read back as "first" followed by "five".
            if (word.text == "first") sawCaption = page.at(k + 1).text == "five";
            if (word.text == "-5.333333") {
                // A cell of 9 to 10 pt type is 1.1 to 1.45 times as tall.
                EXPECT_GE(word.yMax - word.yMin, 9.0 * 1.1) << word.text;
                EXPECT_LE(word.yMax - word.yMin, 10.0 * 1.45) << word.text;
            }
            right = std::max(right, word.xMax);
            // A row heading such as "row 7:" arrives as two words, "row" and "7:". The colon is
            // cut off before the number is converted.
            if (word.text != "row" || k + 1 >= page.size()) continue;
            const std::string number = page[k + 1].text;
            const int row = std::stoi(number.substr(0, number.size() - 1));
            // A row continued on the next page is headed there again.
            const bool continued = firstHeader && row == nextRow - 1;
            firstHeader = false;
            if (continued) continue;
            EXPECT_EQ(row, nextRow);
            nextRow = row + 1;
        }
        // Three quarters of the paper's width is about 446 points; the rightmost word on each page
        // must reach past that.
        EXPECT_GT(right, 595.0 * 0.75) << "the lines reach across the paper";
    }
    // Sixteen rows in unbroken order leave the counter at 17.
    EXPECT_EQ(nextRow, 17);
    EXPECT_TRUE(sawCaption) << "the caption's \"five\" reads back as it was written";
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
    // With five elements to a line, 12 columns need 5 + 5 + 2, which makes three lines between the
    // headings of rows 1 and 2.
    EXPECT_EQ(LinesBetween(pages[0], "row 1:", "row 2:"), 3) << pages[0];
    EXPECT_TRUE(Contains(pages[0], "1011")) << pages[0];
}

// A way for --print-pdf to fail. When fileExists is false, no matrix file is written and the
// program is given a name with nothing behind it.
struct FailureCase {
    const char* name;
    bool fileExists;
    const char* pdfName; // relative to the scratch folder
    const char* message; // the start of the one-line message
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopPrintPdfFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DesktopPrintPdfFailure, ExitsOneWithALineAndWritesNoPdf) {
    const FailureCase& c = GetParam();
    QTemporaryDir folder;
    const std::string file = c.fileExists
                                 ? WriteMatrixFile(folder, "u.mtx", 2, 2, false)
                                 : folder.filePath(QStringLiteral("none.mtx")).toStdString();
    const QString pdf = folder.filePath(QString::fromUtf8(c.pdfName));
    // This is true just for the row whose PDF name is u.mtx, the name under which the matrix file
    // was written.
    const bool pdfIsTheFile = pdf.toStdString() == file;
    QProcess program;
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korvanel"),
                  {QStringLiteral("--print-pdf"), pdf, QString::fromStdString(file)});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    const std::string err = program.readAllStandardError().toStdString();
    EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
    // One newline in the whole error output means one line, ended properly, with no further
    // messages after it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // When the output names the matrix file itself, the file must exist, so its absence cannot be
    // the test. It has to open as a document instead, which shows it was not overwritten.
    if (pdfIsTheFile) {
        CSilentMessageBox quiet;
        CKorvDoc reopened(quiet);
        std::string error;
        EXPECT_TRUE(OpenDocumentFile(reopened, file, error))
            << "the matrix file is kept: " << error;
    } else {
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// The input can be missing, the folder of the output can be missing, or the output can be the
// input. The message names reading or writing accordingly.
const FailureCase kFailures[] = {
    {"MissingMatrixFile", false, "out.pdf", "Cannot open"},
    {"UnwritablePdf", true, "no/such/folder/out.pdf", "Cannot write"},
    {"PdfOverTheMatrixFile", true, "u.mtx", "Cannot write"},
};

INSTANTIATE_TEST_SUITE_P(CommandLine, DesktopPrintPdfFailure, ::testing::ValuesIn(kFailures),
                         RowName());

class DesktopPrint : public DesktopFixture {
protected:
    // The active document printed through the Qt device into a PDF; its pages' text.
    std::vector<std::string> PrintActive(const QPageRanges& ranges = {}) {
        // The name is the same for every job of a test, so a second print replaces the first PDF;
        // its pages have to be read before that.
        const QString pdf = folder.filePath(QStringLiteral("job.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // An empty set of ranges means the whole document.
        printer.setPageRanges(ranges);
        std::string error;
        // The layout is made for the same printer that prints it, after its format is set, because
        // page breaks depend on the paper and the resolution of the device.
        EXPECT_TRUE(PrintOn(printer, MakePrintLayout(Doc(), document->View(), printer), error))
            << error;
        return PdfPages(pdf);
    }

    QTemporaryDir folder;
};

TEST_F(DesktopPrint, DeterminantLineReachesThePaper) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TypeCommand(QStringLiteral("init(\"x+y^x\",3,3)"));
    TypeCommand(QStringLiteral("det(U)"));
    // Checks that the document holds a determinant before looking on paper, so a failed
    // computation is not taken for a printing error.
    ASSERT_TRUE(Doc().U().HasDeterminant());
    const std::vector<std::string> pages = PrintActive();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Contains(pages[0], "Determinant ,")) << pages[0];
    EXPECT_TRUE(Contains(pages[0], "det(U)")) << pages[0];
}

TEST_F(DesktopPrint, ChosenPageRangePrintsThosePagesFromTheirOwnFirstRow) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TypeCommand(QStringLiteral("init(\"x\",80,1)"));
    QPrinter paper(QPrinter::HighResolution);
    // m_nRow is 0-based, while the printed headings count from 1. If page 3 starts at index 60,
    // its first heading is "row 61:", and "row 60:" belongs to page 2.
    const std::uint32_t third = MakePrintLayout(Doc(), document->View(), paper).PageStart(3).m_nRow;
    ASSERT_GT(third, 40u);
    QPageRanges ranges;
    ranges.addPage(3);
    const std::vector<std::string> pages = PrintActive(ranges);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Contains(pages[0], "row " + std::to_string(third + 1) + ":")) << pages[0];
    // The row before must not appear, which shows that printing began at the start of page 3 and
    // not earlier. The colon in the search text keeps "row 6:" from matching "row 60:".
    EXPECT_FALSE(Contains(pages[0], "row " + std::to_string(third) + ":")) << pages[0];
    EXPECT_FALSE(Contains(pages[0], "row 1:"));
}

TEST_F(DesktopPrint, PrintingTwiceStartsBothJobsAtRowOne) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TypeCommand(QStringLiteral("init(\"x\",80,1)"));
    // The second job must begin at row 1 again; a position left over from the first would show as
    // missing rows or a different page count.
    for (int job = 1; job <= 2; ++job) {
        SCOPED_TRACE(job);
        const std::vector<std::string> pages = PrintActive();
        ASSERT_EQ(pages.size(), 3u);
        EXPECT_TRUE(Contains(pages[0], "row 1:"));
        EXPECT_TRUE(Contains(pages[2], "row 80:"));
    }
}

TEST_F(DesktopPrint, PreviewReachesEveryPage) {
    TypeCommand(QStringLiteral("init(\"x\",80,1)"));
    QPrinter printer(QPrinter::HighResolution);
    const CPrintLayout layout = MakePrintLayout(Doc(), document->View(), printer);
    // The preview keeps using the printer it is given. The printer is declared first and is
    // therefore destroyed after the preview.
    QPrintPreviewWidget preview(&printer);
    int renders = 0;
    // The preview asks for its pages through this signal and the same PrintOn draws them, so
    // preview and paper share one layout. The captured locals outlive the connection, which ends
    // with the preview.
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, &preview,
                     [&](QPrinter* target) {
                         std::string error;
                         EXPECT_TRUE(PrintOn(*target, layout, error)) << error;
                         ++renders;
                     });
    // This makes the preview ask for its pages now, without the widget being shown; the page count
    // is known after that.
    preview.updatePreview();
    EXPECT_GE(renders, 1);
    EXPECT_EQ(preview.pageCount(), 3);
    // Pages are numbered from 1, so 3 is the last one.
    preview.setCurrentPage(3);
    EXPECT_EQ(preview.currentPage(), 3);
}

} // namespace
