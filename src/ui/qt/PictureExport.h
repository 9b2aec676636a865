#pragma once
// Pictures of U as files and as windows: File Export Picture writes the
// pattern or the eigenvalues of U as PNG or SVG, the View menu opens the two
// picture windows of the active document, and korvanel --picture draws U of
// a matrix file without any window. Every route draws with the same code.

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <string>

#include "ui/EigenvaluePlot.h"
#include "ui/PatternGrid.h"

class CDesktopDocument;
class CEigenvalueView;
class CMainWindow;
class CMatrix;
class CPatternView;
class IFileChooser;
class IMessageBox;
class QAction;
class QMdiSubWindow;

inline constexpr const char* kPictureOption = "--picture";
inline constexpr const char* kExportPictureTitle = "Export Picture";
inline constexpr int kPictureWidth = 800;
inline constexpr int kPictureHeight = 700;

enum class EPicture { Pattern, Eigenvalues };

// The pictures as files, PNG or SVG by the extension of path; false with a
// one-line reason when the name has neither extension or cannot be written.
bool WritePatternPicture(const CPatternGrid& grid, const std::string& path, std::string& error);
bool WriteEigenvaluePicture(const SEigenvaluePlot& plot, const QString& message,
                            const std::string& path, std::string& error);
// The picture of u: for eigenvalues U's diagonal after qr_alg, else qr_alg run
// on a copy; false when u is not square.
bool WritePicture(EPicture kind, const CMatrix& u, const std::string& path, std::string& error);

// True when the command line asks for --picture (it must then be the first argument).
bool IsPictureCommand(int argc, char** argv);
// korvanel --picture pattern|eigenvalues OUT.png|OUT.svg FILE.mtx: opens FILE
// as File Open does and writes the picture, with no window and no display.
// Runs its own application object, so call it before any other is made.
// Returns 0, or 1 with a one-line message on the error stream.
int RunPictureCommand(int argc, char** argv);

// The View menu's "Pattern of U" and "Eigenvalues of U" and File "Export
// Picture..." of a main window.
class CPictureCommands : public QObject {
    Q_OBJECT

public:
    CPictureCommands(CMainWindow& window, IFileChooser& files, IMessageBox& messages);

    // Opens (or brings up) the picture window of the active document; nullptr
    // when no document is active.
    CPatternView* ShowPattern();
    CEigenvalueView* ShowEigenvalues();
    // File Export Picture: the active picture window's picture, else the pattern.
    void ExportPicture();

    QAction* ExportAction() const { return m_pExport; }

private:
    struct SWindows {
        QPointer<QMdiSubWindow> pattern;
        QPointer<QMdiSubWindow> eigenvalues;
    };
    QMdiSubWindow* AddWindow(CDesktopDocument& document, QWidget* view);
    void AddToMenus();
    void OnDocumentGone(CDesktopDocument* document);

    CMainWindow& m_window;
    IFileChooser& m_files;
    IMessageBox& m_messages;
    QAction* m_pPattern;
    QAction* m_pEigenvalues;
    QAction* m_pExport;
    std::map<CDesktopDocument*, SWindows> m_windows;
};
