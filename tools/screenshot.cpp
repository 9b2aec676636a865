// korvanel-screenshot OUT.png: the desktop program with a complex matrix in
// its grid, drawn offscreen and saved as a small PNG (tools/screenshot.sh).

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/MessageBox.h"
#include "ui/qt/DocumentWindow.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/SpreadsheetForm.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvanel-screenshot OUT.png\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    CSilentMessageBox messages;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("complex.mtx"));
    QFile(path).open(QIODevice::WriteOnly); // an empty file opens as a new calculator
    CMainWindow window(messages);
    window.resize(1180, 760);
    window.show();
    CDocumentWindow* document = window.OpenDocument(path.toStdString());
    if (document == nullptr) return 1;
    document->Form().Expression()->setEditText(QStringLiteral("init(\"x+i(y^x)\",5,5)"));
    document->Evaluate();
    QApplication::processEvents();
    const QImage shot = window.grab().toImage().convertToFormat(
        QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
