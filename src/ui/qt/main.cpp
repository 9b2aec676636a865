// The desktop program: korvanel [FILE.mtx]

#include <QApplication>

#include "ui/qt/MainWindow.h"
#include "ui/qt/QtMessageBox.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    CQtMessageBox messages;
    CMainWindow window(messages);
    messages.SetParent(&window);
    window.showMaximized();
    window.NewDocument();
    return QApplication::exec();
}
