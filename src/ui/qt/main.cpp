// The desktop program: korvanel [--new-instance] [FILE.mtx]
//                      korvanel --print-pdf OUT.pdf FILE.mtx
//                      korvanel --picture pattern|eigenvalues OUT.png|OUT.svg FILE.mtx

#include <QtGlobal>

#include "ui/qt/DesktopApp.h"
#include "ui/qt/PictureExport.h"
#include "ui/qt/PrintCommands.h"

// An entry point other programs may look up by name; it does nothing.
extern "C" Q_DECL_EXPORT void Evalm_xp(char*) {}

int main(int argc, char* argv[]) {
    // Printing a file needs no window: it runs before any application object is made.
    if (IsPrintPdfCommand(argc, argv)) return RunPrintPdfCommand(argc, argv);
    if (IsPictureCommand(argc, argv)) return RunPictureCommand(argc, argv);
    return RunDesktop(argc, argv);
}
