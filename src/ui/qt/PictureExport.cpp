/*
 * Draws the pattern or the eigenvalues of a matrix U into a PNG or SVG file, and shows the same
 * two pictures as windows of a document. The menu export and the command line both end in
 * WriteDrawing, which picks the format from the file's suffix and hands a painter to the drawing
 * function. The command line loads a matrix file and draws without a display; the menu commands
 * work on the main window's active document. Failures travel up as false with a text in error, and
 * the outermost caller reports it.
 */
#include "ui/qt/PictureExport.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <iostream>

#include "document/KorvDoc.h"
#include "platform/MessageBox.h"
#include "ui/SpreadsheetView.h"
#include "ui/qt/DesktopDocument.h"
#include "ui/qt/DocumentWindow.h"
#include "ui/qt/EigenvalueView.h"
#include "ui/qt/FileChooser.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/PatternView.h"
#include "ui/qt/ReplaceQuestion.h"
#include "ui/qt/ScriptDocument.h"

namespace {

enum class EFileKind { Png, Svg, Other };

// The suffix is compared in lower case and only its last part counts: "U.PNG" and "u.svg.png" are
// both Png, and a name without a suffix is Other.
EFileKind KindOf(const std::string& path) {
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    if (suffix == QStringLiteral("png")) return EFileKind::Png;
    if (suffix == QStringLiteral("svg")) return EFileKind::Svg;
    return EFileKind::Other;
}

// Draws with draw into a PNG or SVG file at path.
template <typename Draw>
bool WriteDrawing(const std::string& path, const QString& title, Draw draw, std::string& error) {
    const QString name = QString::fromStdString(path);
    // Both formats draw into the same fixed area, so the layout does not depend on any window's
    // size.
    const QRect area(0, 0, kPictureWidth, kPictureHeight);
    switch (KindOf(path)) {
    case EFileKind::Png: {
        // A new QImage has undefined pixels, so draw has to paint the whole area, background
        // included.
        QImage image(area.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        draw(painter, area);
        // The painter has to be finished before the image is saved. A failed save breaks out to
        // the common error at the end.
        painter.end();
        if (image.save(name, "PNG")) return true;
        break;
    }
    case EFileKind::Svg: {
        QSvgGenerator svg;
        svg.setFileName(name);
        svg.setSize(area.size());
        // The view box equals the size, so one unit of the painter is one unit of the picture.
        // Name, size and view box have to be set before the painter begins.
        svg.setViewBox(area);
        svg.setTitle(title);
        QPainter painter;
        // Beginning fails when the output cannot be opened; the SVG text is written out when the
        // painter ends, so both results are checked.
        if (painter.begin(&svg)) {
            draw(painter, area);
            if (painter.end()) return true;
        }
        break;
    }
    case EFileKind::Other:
        error = "A picture is written as .png or .svg, not \"" + path + "\".";
        return false;
    }
    error = "Cannot write \"" + path + "\".";
    return false;
}

// Drops Qt's debug, info and warning messages, leaving standard error to serious Qt messages and
// the command's own errors.
void KeepSevereMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << "\n";
}

// Accepts the two words exactly, in lower case, and leaves kind unchanged when it returns false.
bool ParseKind(const std::string& text, EPicture& kind) {
    if (text == "pattern")
        kind = EPicture::Pattern;
    else if (text == "eigenvalues")
        kind = EPicture::Eigenvalues;
    else
        return false;
    return true;
}

} // namespace

bool WritePatternPicture(const CPatternGrid& grid, const std::string& path, std::string& error) {
    return WriteDrawing(
        path, QString::fromLatin1(kPatternTitle),
        [&grid](QPainter& painter, const QRect& area) { DrawPattern(painter, area, grid); }, error);
}

bool WriteEigenvaluePicture(const SEigenvaluePlot& plot, const QString& message,
                            const std::string& path, std::string& error) {
    return WriteDrawing(
        path, QString::fromLatin1(kEigenvalueTitle),
        [&](QPainter& painter, const QRect& area) {
            DrawEigenvalues(painter, area, plot, message);
        },
        error);
}

// The pattern is built directly from u. For the eigenvalues, a plot already available from
// EigenvaluesShownBy is used first, and they are computed only if that one is empty.
bool WritePicture(EPicture kind, const CMatrix& u, const std::string& path, std::string& error) {
    if (kind == EPicture::Pattern) return WritePatternPicture(CPatternGrid::Of(u), path, error);
    SEigenvaluePlot plot = EigenvaluesShownBy(u);
    if (plot.values.empty()) {
        std::vector<CComplex> values;
        // The error text comes from ComputeEigenvalues, and no file has been written at this
        // point.
        if (!ComputeEigenvalues(u, values, error)) return false;
        plot = MakeEigenvaluePlot(std::move(values), kEigenComputed);
    }
    return WriteEigenvaluePicture(plot, QString(), path, error);
}

bool IsPictureCommand(int argc, char** argv) {
    // The option counts only as the first argument; argc is tested first so that argv[1] is there
    // to read.
    return argc > 1 && std::string(argv[1]) == kPictureOption;
}

namespace {

// Checks both words of the command before loading the matrix, so a mistyped kind or suffix is
// reported without reading the file or computing anything.
bool PictureOfFile(const std::string& kindText, const std::string& outPath,
                   const std::string& filePath, std::string& error) {
    EPicture kind = EPicture::Pattern;
    if (!ParseKind(kindText, kind)) {
        error = "The picture is pattern or eigenvalues, not \"" + kindText + "\".";
        return false;
    }
    // WriteDrawing makes the same check, but only after the matrix has been loaded and any
    // eigenvalues computed.
    if (KindOf(outPath) == EFileKind::Other) {
        error = "A picture is written as .png or .svg, not \"" + outPath + "\".";
        return false;
    }
    CScriptDocument job;
    if (!job.Open(filePath, outPath, "drawn", error)) return false;
    return WritePicture(kind, job.Doc().U(), outPath, error);
}

} // namespace

int RunPictureCommand(int argc, char** argv) {
    // Five counts the program name, the option, the kind, the output and the input.
    if (argc != 5) {
        std::cerr << "usage: korvanel --picture pattern|eigenvalues OUT.png|OUT.svg FILE.mtx\n";
        return 1;
    }
    // Works without a display, and never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The handler and the platform setting above both come before QApplication, which chooses its
    // platform and may print messages while it is constructed.
    qInstallMessageHandler(KeepSevereMessages);
    QApplication application(argc, argv);
    std::string error;
    if (PictureOfFile(argv[2], argv[3], argv[4], error)) return 0;
    std::cerr << error << "\n";
    return 1;
}

// The window is the Qt parent of this object and of the three actions, so it deletes them.
// AddToMenus comes last because it puts the finished actions into menus.
CPictureCommands::CPictureCommands(CMainWindow& window, IFileChooser& files, IMessageBox& messages)
    : QObject(&window), m_window(window), m_files(files), m_messages(messages),
      m_pPattern(new QAction(QStringLiteral("&Pattern of U"), &window)),
      m_pEigenvalues(new QAction(QStringLiteral("&Eigenvalues of U"), &window)),
      m_pExport(new QAction(QStringLiteral("Export &Picture..."), &window)) {
    m_pPattern->setStatusTip(QStringLiteral("Show the pattern of large and small elements of U"));
    m_pEigenvalues->setStatusTip(QStringLiteral("Show the eigenvalues of U in the complex plane"));
    m_pExport->setStatusTip(QStringLiteral("Write a picture of U as PNG or SVG"));
    connect(m_pPattern, &QAction::triggered, this, [this] { ShowPattern(); });
    connect(m_pEigenvalues, &QAction::triggered, this, [this] { ShowEigenvalues(); });
    connect(m_pExport, &QAction::triggered, this, &CPictureCommands::ExportPicture);
    AddToMenus();
}

// Finds the menus through the actions they already hold, so the window's menus have to be filled
// before this runs. A menu without the expected actions is left as it is.
void CPictureCommands::AddToMenus() {
    const SMainActions& a = m_window.Actions();
    // The full View menu is the one with Long Display; the full File menu the
    // one with Print Preview right after Print.
    for (QObject* object : a.longDisplay->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(object)) {
            menu->addSeparator();
            menu->addActions({m_pPattern, m_pEigenvalues});
        }
    for (QObject* object : a.print->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(object);
        // An action's associated objects can also be toolbars or other widgets, which get no
        // export entry.
        if (menu == nullptr) continue;
        const QList<QAction*> items = menu->actions();
        const qsizetype at = items.indexOf(a.print);
        // Needs Print Preview directly after Print. A menu reading Print, Print Preview qualifies;
        // one where Print is the last item is ruled out by the range test before items[at + 1] is
        // read.
        if (at < 0 || at + 1 >= items.size() || items[at + 1] != a.printPreview) continue;
        menu->insertAction(a.print, m_pExport);
    }
}

QMdiSubWindow* CPictureCommands::AddWindow(CDesktopDocument& document, QWidget* view) {
    const QString title = view->windowTitle();
    QMdiSubWindow* frame = document.AddWindow(view);
    view->setWindowTitle(title + QStringLiteral(" - ") + document.FileName());
    if (!m_windows.contains(&document))
        connect(&document, &CDesktopDocument::closed, this, &CPictureCommands::OnDocumentGone);
    // Shown before the test below because the area may maximize a new window when the active one
    // is maximized.
    frame->show();
    // Not maximized, it opens at a size a picture can be read at: half the
    // area each way at least, inside the area.
    if (!frame->isMaximized()) {
        const QSize area = m_window.MdiArea()->viewport()->size();
        // In an area of 1000 by 600, a frame of 300 by 200 grows to 500 by 300; if it stood at x =
        // 700 it moves to 500, the last place where it fits. Bounding the size by the area also
        // keeps the upper limits of the clamps from going below 0.
        const QSize size = frame->size().expandedTo(area / 2).boundedTo(area);
        const QPoint place(std::clamp(frame->x(), 0, area.width() - size.width()),
                           std::clamp(frame->y(), 0, area.height() - size.height()));
        frame->setGeometry(QRect(place, size));
    }
    return frame;
}

// Opens a pattern window on first use and afterwards activates the one the document has. Returns
// null when no document is active.
CPatternView* CPictureCommands::ShowPattern() {
    CDesktopDocument* document = m_window.ActiveDocument();
    if (document == nullptr) return nullptr;
    SWindows& windows = m_windows[document];
    if (windows.pattern.isNull()) {
        auto* view = new CPatternView(document->Document());
        // A click in the picture moves the spreadsheet to the block holding that element. The rows
        // per element are read at the click, so the block matches the spreadsheet's display at
        // that moment.
        connect(view, &CPatternView::elementClicked, this, [document](quint32 i, quint32 j) {
            CDocumentWindow* sheet = document->Spreadsheet();
            if (sheet == nullptr) return;
            std::uint32_t blockRow = 0, blockCol = 0;
            // When the element has no block to go to, the spreadsheet stays where it is.
            if (GridBlockOfElement(i, j, sheet->View().RowsPerElement(), blockRow, blockCol))
                sheet->View().OnBlock(blockRow, blockCol);
        });
        windows.pattern = AddWindow(*document, view);
    }
    m_window.MdiArea()->setActiveSubWindow(windows.pattern);
    return qobject_cast<CPatternView*>(windows.pattern->widget());
}

// Works like ShowPattern with its own window for each document, but without a link from clicks to
// the spreadsheet.
CEigenvalueView* CPictureCommands::ShowEigenvalues() {
    CDesktopDocument* document = m_window.ActiveDocument();
    if (document == nullptr) return nullptr;
    SWindows& windows = m_windows[document];
    if (windows.eigenvalues.isNull())
        windows.eigenvalues = AddWindow(*document, new CEigenvalueView(document->Document()));
    m_window.MdiArea()->setActiveSubWindow(windows.eigenvalues);
    return qobject_cast<CEigenvalueView*>(windows.eigenvalues->widget());
}

void CPictureCommands::OnDocumentGone(CDesktopDocument* document) {
    // Its windows closed with it.
    m_windows.erase(document);
}

void CPictureCommands::ExportPicture() {
    CDesktopDocument* document = m_window.ActiveDocument();
    if (document == nullptr) return;
    QMdiSubWindow* active = m_window.MdiArea()->activeSubWindow();
    // The active window decides what is exported: an eigenvalue window exports its eigenvalues,
    // and any other window, the spreadsheet included, exports the pattern.
    auto* eigen = active != nullptr ? qobject_cast<CEigenvalueView*>(active->widget()) : nullptr;
    const QString path = m_files.Choose(
        {SFileRequest::EMode::Save,
         QString::fromLatin1(kExportPictureTitle),
         {QStringLiteral("PNG picture (*.png)"), QStringLiteral("SVG picture (*.svg)")},
         {}});
    if (path.isEmpty()) return;
    // Asked before anything is drawn, so declining leaves an existing file untouched.
    if (!AskBeforeReplacing(m_messages, path, ExistsQuestion(path)).bGoOn) return;
    std::string error;
    // The eigenvalue picture takes the plot and message its window holds, without computing again.
    // The pattern is built afresh from U, so it needs no open pattern window.
    const bool written =
        eigen != nullptr
            ? WriteEigenvaluePicture(eigen->Plot(), eigen->Message(), path.toStdString(), error)
            : WritePatternPicture(CPatternGrid::Of(document->Document().U()), path.toStdString(),
                                  error);
    // A path that ends in neither .png nor .svg is also reported here, with the text from
    // WriteDrawing.
    if (!written) m_messages.Show(error, EButtons::OK);
}
