#pragma once
// One QApplication for the Qt tests, offscreen, made before the first test and
// destroyed after the last, and a main window whose boxes are recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>
#include <string>

#include "document/KorvDoc.h"
#include "platform/MessageBox.h"
#include "ui/ControlIds.h"
#include "ui/SpreadsheetView.h"
#include "ui/qt/DocumentWindow.h"
#include "ui/qt/FileChooser.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/RecentFiles.h"
#include "ui/qt/SpreadsheetForm.h"

// The width the edit has for text: its contents rectangle less the frame, the
// text margins and the edit's margin of two pixels on either side.
inline int TextArea(const QLineEdit* edit) {
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const QMargins margins = edit->textMargins();
    return edit->contentsRect().width() - 2 * frame - margins.left() - margins.right() - 4;
}

class CQtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Run by hand as under the test script: no display needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Settings such as the recent-file list go to a test folder, not the user's.
        QStandardPaths::setTestModeEnabled(true);
        m_pApplication = std::make_unique<QApplication>(m_argc, m_argv);
        // ctest runs every test in a process of its own, several at a time: each
        // process keeps its settings in a folder of its own, so no test reads
        // what a concurrent one wrote.
        m_pSettingsFolder = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_pSettingsFolder->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_pSettingsFolder->path());
    }
    void TearDown() override {
        m_pApplication.reset();
        m_pSettingsFolder.reset();
    }

private:
    int m_argc = 1;
    char m_name[16] = "korv_qt_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_pApplication;
    std::unique_ptr<QTemporaryDir> m_pSettingsFolder;
};

// Answers the file dialogs from a script ("" cancels, as does an empty script)
// and keeps every request.
class CScriptedFileChooser : public IFileChooser {
public:
    QString Choose(const SFileRequest& request) override {
        m_requests.push_back(request);
        if (request.pChoice != nullptr && !m_choices.empty()) {
            request.pChoice->chosen = m_choices.front();
            m_choices.pop_front();
        }
        if (m_script.empty()) return QString();
        QString answer = m_script.front();
        m_script.pop_front();
        return answer;
    }
    void ScriptAnswer(const QString& path) { m_script.push_back(path); }
    // The entry the next request's drop-down list is left at.
    void ScriptChoice(int chosen) { m_choices.push_back(chosen); }
    const std::vector<SFileRequest>& Requests() const { return m_requests; }
    void Clear() { m_requests.clear(); }

private:
    std::deque<QString> m_script;
    std::deque<int> m_choices;
    std::vector<SFileRequest> m_requests;
};

// Creates an empty matrix file name in folder and opens it in window, as a
// new calculator; its spreadsheet window.
inline CDocumentWindow* OpenEmptyFile(CMainWindow& window, const QTemporaryDir& folder,
                                      const QString& name) {
    const QString path = folder.filePath(name);
    QFile(path).open(QIODevice::WriteOnly);
    return window.OpenDocument(path.toStdString());
}

// What a test main window holds before the window itself is made.
struct STestFiles {
    CScriptedFileChooser chooser;
    QTemporaryDir folder;
};

// A main window whose file dialogs are answered by a script, with a folder of
// its own for the files it makes.
class CTestMainWindow : private STestFiles, public CMainWindow {
public:
    explicit CTestMainWindow(IMessageBox& messages) : CMainWindow(messages, &chooser) {}
    // Forgets the recent files earlier windows left in the test settings.
    static void ForgetRecentFiles() { ProgramSettings().clear(); }

    // File New with a new name: an empty file RadivN.mtx in the window's folder,
    // made first so that no question is asked. Its spreadsheet window.
    CDocumentWindow* NewDocument() {
        const QString path = folder.filePath(QStringLiteral("Radiv%1.mtx").arg(++m_nNew));
        QFile(path).open(QIODevice::WriteOnly);
        chooser.ScriptAnswer(path);
        return FileNew();
    }
    CScriptedFileChooser& Files() { return chooser; }
    const QTemporaryDir& Folder() const { return folder; }

private:
    int m_nNew = 0;
};

// A main window with one new document, its boxes answered by a recording
// message box and its file dialogs by a script.
class DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CTestMainWindow::ForgetRecentFiles();
        window = std::make_unique<CTestMainWindow>(messages);
        window->resize(1200, 800);
        window->show();
        document = window->NewDocument();
        ASSERT_NE(document, nullptr);
        window->Files().Clear();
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
    std::unique_ptr<CTestMainWindow> window;
    CDocumentWindow* document = nullptr;
};
