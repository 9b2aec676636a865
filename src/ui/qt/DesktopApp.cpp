/*
 * Starts the desktop program: parses the command line, then answers it, hands the file to a
 * running instance, or opens the main window and runs the event loop. ParseStartOptions only fills
 * an SStartOptions, and RunDesktop acts on it, testing error first, then answer, then the file.
 * The exit code is 2 for a bad command line and 0 after an answer or a hand-off.
 */
#include "ui/qt/DesktopApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QScreen>
#include <cstdio>

#include "ui/qt/AboutBox.h"
#include "ui/qt/FileChooser.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtMessageBox.h"
#include "ui/qt/SingleInstance.h"
#include "ui/qt/StartUsage.h"

SStartOptions ParseStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Calculator for real and complex matrices"));
    const QCommandLineOption newInstance(
        QStringLiteral("new-instance"),
        QStringLiteral("Start a program of its own instead of handing FILE to the running one."));
    parser.addOption(newInstance);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The matrix file to open."),
                                 QStringLiteral("[FILE]"));
    SStartOptions options;
    // parse() reports a bad argument through its result, whereas process() would end the program
    // itself.
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    // Help and version come before the file count, so asking for help succeeds even with two files
    // given; help wins if both are set.
    if (parser.isSet(help) || parser.isSet(version)) {
        options.answer =
            QString::fromStdString(parser.isSet(help) ? StartUsageText() : StartVersionText());
        return options;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        options.error = QStringLiteral("Only one FILE can be opened at start-up.");
        return options;
    }
    options.newInstance = parser.isSet(newInstance);
    if (!files.isEmpty()) options.file = files.constFirst();
    return options;
}

namespace {

void ShowMaximizedOnScreen(CMainWindow& window) {
    // The window manager may maximize later (or never): take the screen's size
    // now, so the spreadsheet window is placed within a maximized client area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    // Pending events run now, so a maximize that has already arrived takes effect before a
    // document window is placed.
    QCoreApplication::processEvents();
}

} // namespace

int RunDesktop(int argc, char** argv) {
    // Must exist before the icon is set and before the arguments are read; it also removes the
    // options Qt handles itself.
    QApplication application(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    const SStartOptions options = ParseStartOptions(QApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "korvanel: %s\n", qPrintable(options.error));
        return 2;
    }
    if (!options.answer.isEmpty()) {
        std::fputs(qPrintable(options.answer), stdout);
        return 0;
    }
    // The running instance may have another working directory, so a relative path is made absolute
    // before it is handed over.
    const QString file =
        options.file.isEmpty() ? QString() : QFileInfo(options.file).absoluteFilePath();
    if (!options.newInstance && !file.isEmpty() && CSingleInstance::HandOff(file)) return 0;

    // The message box and file chooser are declared before the window, so they outlive it; they
    // get it as parent once it exists.
    CQtMessageBox messages;
    CQtFileChooser files;
    CMainWindow window(messages, &files);
    messages.SetParent(&window);
    files.SetParent(&window);
    CSingleInstance instance;
    QObject::connect(&instance, &CSingleInstance::filesReceived, &window,
                     &CMainWindow::OpenHandedOver);
    // Listening starts after the connection is made, so a file received early still reaches the
    // window.
    instance.Listen();
    ShowMaximizedOnScreen(window);
    if (file.isEmpty())
        window.FileNew();
    else
        window.OpenDocument(options.file.toStdString());
    return QApplication::exec();
}
