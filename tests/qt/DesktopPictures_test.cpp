// The pictures of U, rendered offscreen: the marks land where they belong, the
// windows follow U, a click moves the grid, and the files are written by the
// menu and by korvanel --picture.

#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "QtTestSupport.h"
#include "document/DocumentFile.h"
#include "ui/qt/EigenvalueView.h"
#include "ui/qt/PatternView.h"
#include "ui/qt/PictureExport.h"

namespace {

// A ColorRef keeps red in the lowest byte, then green, then blue. For example 0x0000FF gives red
// 255 with green and blue 0; reading it the other way round would swap red and blue.
QColor ToQColor(ColorRef colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

CMatrix Diagonal(const std::vector<double>& values) {
    const auto n = static_cast<std::uint32_t>(values.size());
    CMatrix m(n, n);
    for (std::uint32_t k = 0; k < n; ++k)
        m.SetElement(k, k, CComplex(values[k], 0.0));
    return m;
}

// The picture of grid in a 500 x 400 image, and where its cells landed.
struct SRenderedPattern {
    // A new QImage holds uninitialised pixels, so white found by a test has been painted by
    // DrawPattern and is not a leftover of an empty image.
    QImage image{500, 400, QImage::Format_RGB32};
    QRect plot;
    // Samples the middle of cell (i, j), away from its borders. In a plot 400 pixels wide with 4
    // columns, column 1 is read at 1.5 * 400 / 4 = 150 pixels from the left edge.
    QColor At(const CPatternGrid& grid, std::uint32_t i, std::uint32_t j) const {
        const int x = plot.left() + static_cast<int>((j + 0.5) * plot.width() / grid.MatrixCols());
        const int y = plot.top() + static_cast<int>((i + 0.5) * plot.height() / grid.MatrixRows());
        return image.pixelColor(x, y);
    }
};

SRenderedPattern Render(const CPatternGrid& grid) {
    SRenderedPattern rendered;
    QPainter painter(&rendered.image);
    DrawPattern(painter, rendered.image.rect(), grid);
    // The plot rectangle depends on the font, so it is worked out with the metrics of the painter
    // that drew the picture; other metrics could shift the cells that At() reads.
    rendered.plot = PatternPlotRect(rendered.image.rect(), grid, painter.fontMetrics());
    return rendered;
}

TEST(PatternPictureTest, ADiagonalWithAKnownSpectrumColoursItsDiagonalByMagnitude) {
    // The colour scale is logarithmic. From 1 to 1000 there are three decades, so 10 lies one
    // third of the way up, which is the 1.0 / 3.0 expected for element (1, 1). Zeros are off the
    // scale and stay white.
    const CPatternGrid grid = CPatternGrid::Of(Diagonal({1.0, 10.0, 100.0, 1000.0}));
    const SRenderedPattern picture = Render(grid);
    EXPECT_EQ(picture.At(grid, 0, 0), ToQColor(kPatternSmallest));
    EXPECT_EQ(picture.At(grid, 3, 3), ToQColor(kPatternLargest));
    EXPECT_EQ(picture.At(grid, 1, 1), ToQColor(CPatternGrid::ScaleColour(1.0 / 3.0)));
    EXPECT_EQ(picture.At(grid, 0, 3), QColor(Qt::white));
    EXPECT_EQ(picture.At(grid, 2, 1), QColor(Qt::white));
}

TEST(PatternPictureTest, ABandedMatrixIsWhiteBeyondItsBandAtAnySize) {
    CMatrix band(40, 40);
    // Fills a band of three diagonals with 4 in the middle and -1 beside it. Row 0 starts at
    // column 0 by a special case, since i - 1 would wrap around in an unsigned type.
    for (std::uint32_t i = 0; i < 40; ++i)
        for (std::uint32_t j = i == 0 ? 0 : i - 1; j <= i + 1 && j < 40; ++j)
            band.SetElement(i, j, CComplex(i == j ? 4.0 : -1.0, 0.0));
    // One NaN is placed outside the band. It must get its own colour and must not disturb the
    // scale, where 4 stays the largest magnitude and 1 the smallest.
    band.SetElement(20, 30, CComplex(std::nan(""), 0.0));
    const CPatternGrid grid = CPatternGrid::Of(band);
    const SRenderedPattern picture = Render(grid);
    for (std::uint32_t i : {0u, 13u, 39u}) {
        EXPECT_EQ(picture.At(grid, i, i), ToQColor(kPatternLargest)) << i;
        // Column (i + 20) % 40 is 20, 33 and 19 for the three rows, so it lies 20 columns from the
        // diagonal and never on the NaN.
        EXPECT_EQ(picture.At(grid, i, (i + 20) % 40), QColor(Qt::white)) << i;
    }
    EXPECT_EQ(picture.At(grid, 14, 13), ToQColor(kPatternSmallest));
    EXPECT_EQ(picture.At(grid, 20, 30), ToQColor(kPatternNaN));
}

class DesktopPictures : public DesktopFixture {
protected:
    // The command object is looked up as a child of the main window and must exist, because the
    // pointer is dereferenced at once.
    CPictureCommands& Pictures() { return *window->findChild<CPictureCommands*>(); }
    // Assigning U directly goes past the command evaluator, so the views have to be reloaded by
    // hand to show the new matrix.
    void SetU(const CMatrix& u) {
        Doc().U() = u;
        Doc().LoadAllViews();
    }
};

// The matrix is a quarter turn, whose eigenvalues are i and -i. Both have magnitude 1 and neither
// is real, so the plot must handle complex values.
TEST_F(DesktopPictures, TheEigenvaluesOfARotationAreTwoPointsOnTheUnitCircle) {
    CMatrix rotation(2, 2);
    rotation.SetElement(0, 1, CComplex(-1.0, 0.0));
    rotation.SetElement(1, 0, CComplex(1.0, 0.0));
    SetU(rotation);
    CEigenvalueView* view = Pictures().ShowEigenvalues();
    ASSERT_NE(view, nullptr);
    // Opening the view computes nothing; until the button is pressed it holds no values and shows
    // a message.
    EXPECT_TRUE(view->Plot().values.empty());
    EXPECT_EQ(view->Message().toStdString(), kEigenNotYet);
    QTest::mouseClick(view->ComputeButton(), Qt::LeftButton);
    ASSERT_EQ(view->Plot().values.size(), 2u);
    EXPECT_EQ(view->Table()->rowCount(), 2);
    // The registers stay as they were.
    EXPECT_EQ(Doc().U().ElementAt(0, 1).m_re, -1.0);

    // The size is fixed before the grab, so the image and the plot rectangle worked out below
    // describe the same canvas.
    view->Canvas()->resize(420, 420);
    const QImage image = view->Canvas()->grab().toImage();
    const QRect plot = EigenPlotRect(view->Canvas()->rect(), view->Canvas()->fontMetrics());
    const QPointF centre = EigenPlotPoint(plot, view->Plot(), CComplex(0.0, 0.0));
    // The length of 1 is measured in pixels along the x axis. The distances below mix x and y, so
    // they match it only if both axes have the same scale.
    const double unit = EigenPlotPoint(plot, view->Plot(), CComplex(1.0, 0.0)).x() - centre.x();
    for (const CComplex& z : view->Plot().values) {
        const QPointF p = EigenPlotPoint(plot, view->Plot(), z);
        EXPECT_NEAR(std::hypot(p.x() - centre.x(), p.y() - centre.y()), unit, 1e-6);
        // EigenPlotPoint answers in logical pixels while the grabbed image is in device pixels. At
        // a ratio of 2, the point (100, 50) is found at (200, 100).
        const qreal ratio = view->Canvas()->devicePixelRatioF();
        EXPECT_EQ(image.pixelColor(
                      QPoint(static_cast<int>(p.x() * ratio), static_cast<int>(p.y() * ratio))),
                  ToQColor(kEigenPointColour));
    }
    // The values stay while U does, and go when U changes.
    TypeCommand(QStringLiteral("2*U"));
    EXPECT_TRUE(view->Plot().values.empty());
}

// A picture opened beside windows that are not maximized is large enough to read.
TEST_F(DesktopPictures, PictureWindowOpensAtHalfTheAreaAtLeast) {
    CPatternView* pattern = Pictures().ShowPattern();
    ASSERT_NE(pattern, nullptr);
    const QWidget* frame = pattern->parentWidget();
    // A maximized frame would meet the size checks without proving anything, so that case is ruled
    // out first.
    ASSERT_FALSE(frame->isMaximized());
    const QSize area = window->MdiArea()->viewport()->size();
    EXPECT_GE(frame->width(), area.width() / 2);
    EXPECT_GE(frame->height(), area.height() / 2);
    EXPECT_TRUE(window->MdiArea()->viewport()->rect().contains(frame->geometry()));
}

TEST_F(DesktopPictures, AfterQrAlgTheDiagonalShowsAndThePatternFollowsU) {
    TypeCommand(QStringLiteral("init(\"1/(x+y-1)\",4,4)"));
    CPatternView* pattern = Pictures().ShowPattern();
    CEigenvalueView* eigen = Pictures().ShowEigenvalues();
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->Grid().MatrixRows(), 4u);
    TypeCommand(QStringLiteral("qr_alg(U)"));
    // The button was not pressed here: after qr_alg the view takes the four values from the
    // diagonal, and source records that.
    EXPECT_EQ(eigen->Plot().values.size(), 4u);
    EXPECT_EQ(eigen->Plot().source, kEigenFromDiagonal);
    TypeCommand(QStringLiteral("init(\"x\",7,3)"));
    EXPECT_EQ(pattern->Grid().MatrixRows(), 7u);
    // The table is brought to the front and must have the 7 rows of the current U. The next
    // command changes U while the table is showing, so following is tested as well as filling.
    pattern->setCurrentWidget(pattern->Table());
    EXPECT_EQ(pattern->Table()->rowCount(), 7);
    TypeCommand(QStringLiteral("init(\"x\",9,3)"));
    EXPECT_EQ(pattern->Table()->rowCount(), 9);
    // A 9 x 3 matrix has no eigenvalues, so the button is disabled and the message gives the
    // reason.
    EXPECT_FALSE(eigen->ComputeButton()->isEnabled());
    EXPECT_EQ(eigen->Message().toStdString(), kEigenNotSquare);
    EXPECT_FALSE(pattern->accessibleName().isEmpty());
    EXPECT_FALSE(eigen->ComputeButton()->accessibleName().isEmpty());
}

TEST_F(DesktopPictures, ClickingAnElementMovesTheGridToItsBlock) {
    TypeCommand(QStringLiteral("init(\"x+y\",60,16)"));
    CPatternView* pattern = Pictures().ShowPattern();
    pattern->Canvas()->resize(400, 400);
    const QRect plot = PatternPlotRect(pattern->Canvas()->rect(), pattern->Grid(),
                                       pattern->Canvas()->fontMetrics());
    // Element (45, 12), 0-based (44, 11): block row 3, block column 2.
    const QPoint at(plot.left() + static_cast<int>(11.5 * plot.width() / 16),
                    plot.top() + static_cast<int>(44.5 * plot.height() / 60));
    std::uint32_t i = 0, j = 0;
    // The hit test is checked apart from the click, so a failure shows whether the mapping from
    // pixel to element or the move of the grid is wrong.
    ASSERT_TRUE(pattern->ElementAt(at, i, j));
    EXPECT_EQ(i, 44u);
    EXPECT_EQ(j, 11u);
    QTest::mouseClick(pattern->Canvas(), Qt::LeftButton, {}, at);
    EXPECT_EQ(document->View().BlockRow(), 3u);
    EXPECT_EQ(document->View().BlockCol(), 2u);
}

TEST_F(DesktopPictures, ExportPictureWritesPngAndSvg) {
    TypeCommand(QStringLiteral("init(\"x+y\",5,5)"));
    for (const char* name : {"u.png", "u.svg"}) {
        const QString path = window->Folder().filePath(QString::fromLatin1(name));
        window->Files().ScriptAnswer(path);
        Pictures().ExportPicture();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray head = file.read(200);
        // A PNG has the letters PNG in its first bytes, and an SVG is text that opens with an XML
        // declaration or the svg tag; 200 bytes are enough to see either.
        EXPECT_TRUE(head.contains("PNG") || head.contains("<svg") || head.contains("<?xml"))
            << name;
    }
    EXPECT_TRUE(messages.Texts().empty());
    // A name ending in .gif must lead to exactly one message; the two exports before it gave none.
    window->Files().ScriptAnswer(window->Folder().filePath(QStringLiteral("u.gif")));
    Pictures().ExportPicture();
    ASSERT_EQ(messages.Texts().size(), 1u);
}

TEST(PictureCommandTest, DrawsAFileWithoutAWindowAndFailsWithOneLine) {
    QTemporaryDir folder;
    CSilentMessageBox silent;
    CKorvDoc doc(silent);
    doc.OnNewDocument();
    // The last two arguments limit y to x-1 through x+1, so the saved matrix is a band.
    doc.EvaluateCommand("init(\"x+y\",6,6,\"x-1\",\"x+1\")");
    const std::string matrixFile = folder.filePath(QStringLiteral("band.mtx")).toStdString();
    std::string error;
    ASSERT_TRUE(SaveDocumentFile(doc, matrixFile, error)) << error;

    // The program is expected in the same folder as the test executable.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/korvanel");
    struct SRun {
        QStringList arguments;
        int status;
    };
    const QString png = folder.filePath(QStringLiteral("p.png"));
    const QString svg = folder.filePath(QStringLiteral("e.svg"));
    const QString file = QString::fromStdString(matrixFile);
    // Two runs succeed. The others fail for an unknown kind of picture, a matrix file that does
    // not exist, and an output name equal to the input.
    for (const SRun& run : {SRun{{"--picture", "pattern", png, file}, 0},
                            SRun{{"--picture", "eigenvalues", svg, file}, 0},
                            SRun{{"--picture", "colours", png, file}, 1},
                            SRun{{"--picture", "pattern", png, file + "x"}, 1},
                            SRun{{"--picture", "pattern", file, file}, 1}}) {
        QProcess process;
        process.start(program, run.arguments);
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), run.status) << run.arguments.join(' ').toStdString();
        const QByteArray said = process.readAllStandardError();
        // A failing run must explain itself in a single line on standard error, counted by its
        // newline.
        if (run.status != 0) {
            EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
        }
    }
    // The image is loaded after all runs. Two of the failing runs named the same PNG, so this also
    // shows that they did not spoil the earlier result.
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), kPictureWidth);
    EXPECT_TRUE(QFile::exists(svg));
    // The matrix file named as the output is left alone.
    CKorvDoc again(silent);
    EXPECT_TRUE(OpenDocumentFile(again, matrixFile, error)) << error;
}

} // namespace
