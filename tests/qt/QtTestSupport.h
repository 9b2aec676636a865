#pragma once
// One QApplication for the Qt tests, offscreen, made before the first test and
// destroyed after the last, and a main window whose boxes are recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "document/KorvDoc.h"
#include "platform/MessageBox.h"
#include "ui/ControlIds.h"
#include "ui/SpreadsheetView.h"
#include "ui/qt/DocumentWindow.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/SpreadsheetForm.h"

class CQtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Run by hand as under the test script: no display needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        m_pApplication = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_pApplication.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "korv_qt_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_pApplication;
};

// A main window with one new document, its boxes answered by a recording message box.
class DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<CMainWindow>(messages);
        window->resize(1200, 800);
        window->show();
        document = window->NewDocument();
    }
    void TearDown() override { window.reset(); }

    CSpreadsheetForm& Form() { return document->Form(); }
    CKorvDoc& Doc() { return document->Document(); }
    QLineEdit* Cell(int gridRow, int gridCol) { return Form().Cell(gridRow, gridCol); }
    std::string CellText(int gridRow, int gridCol) {
        return Cell(gridRow, gridCol)->text().toStdString();
    }
    std::string Text(int id) { return document->Form().Surface().GetText(id); }
    QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(Form().Control(id)); }

    // Types text into the expression box (replacing what it holds) and presses Enter.
    void TypeCommand(const QString& text) {
        QComboBox* box = Form().Expression();
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Replaces the text of an edit control by typing.
    static void TypeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    CRecordingMessageBox messages;
    std::unique_ptr<CMainWindow> window;
    CDocumentWindow* document = nullptr;
};
