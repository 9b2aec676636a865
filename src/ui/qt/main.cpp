// The desktop program: korvanel [--new-instance] [FILE.mtx]
//                      korvanel --help | --version
//                      korvanel --print-pdf OUT.pdf FILE.mtx
//                      korvanel --picture pattern|eigenvalues OUT.png|OUT.svg FILE.mtx

#include <QtGlobal>
#include <cstdio>
#include <string>

#include "ui/qt/DesktopApp.h"
#include "ui/qt/PictureExport.h"
#include "ui/qt/PrintCommands.h"
#include "ui/qt/StartUsage.h"

// An entry point other programs may look up by name; it does nothing.
extern "C" Q_DECL_EXPORT void Evalm_xp(char*) {}

int main(int argc, char* argv[]) {
    // --help and --version are answered before any toolkit object exists, so
    // they need no display.
    if (const std::string answer = StartAnswer(argc, argv); !answer.empty()) {
        std::fputs(answer.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // Printing a file needs no window: it runs before any application object is made.
    if (IsPrintPdfCommand(argc, argv)) return RunPrintPdfCommand(argc, argv);
    if (IsPictureCommand(argc, argv)) return RunPictureCommand(argc, argv);
    return RunDesktop(argc, argv);
}
