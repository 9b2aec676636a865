// The desktop program: korvanel [FILE.mtx]

#include <QApplication>
#include <QScreen>

#include "ui/qt/MainWindow.h"
#include "ui/qt/QtMessageBox.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    CQtMessageBox messages;
    CMainWindow window(messages);
    messages.SetParent(&window);
    // The window manager may maximize later (or never): take the screen's size
    // now, so the spreadsheet window is placed within a maximized client area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    // The file named on the command line, or a new calculator.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        window.OpenDocument(arguments.at(1).toStdString());
    else
        window.NewDocument();
    return QApplication::exec();
}
