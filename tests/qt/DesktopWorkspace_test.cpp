// File Save Workspace... and Open Workspace... on the desktop: every register,
// the scalar and the expression history into another document; File
// Import's column-names choice; the dialogs' filters from the format table.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QTimer>

#include "QtTestSupport.h"
#include "document/KorvDoc.h"
#include "support/MatrixRows.h"
#include "ui/qt/ExchangeActions.h"

namespace {

// Drives the workspace, import and export actions through a scripted file chooser, then checks the
// document, the requests the chooser recorded and the files on disk. Each scripted path or choice
// is queued before the action that takes it, and answers are used up in order, so moving a line
// can hand an answer to the wrong dialog. The last test leaves the script aside and operates the
// real Qt dialog from a timer while the chooser waits in it.
class DesktopWorkspace : public DesktopFixture {
protected:
    CExchangeActions& Exchange() { return *window->findChild<CExchangeActions*>(); }
    // Puts the file in the window's temporary folder and returns its full path. The QFile closes
    // on return, so an action triggered next reads the complete contents.
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        QString path = window->Folder().filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
};

TEST_F(DesktopWorkspace, SavedWorkspaceOpensInAnotherDocument) {
    Doc().EvaluateCommand("init(\"x+i(y)\",40,7)");
    *Doc().GetRegister('K') = FromRows({{-0.0, {1, 1e-300}}});
    Doc().SetScalar({2.5, -1});
    // Typed into the box rather than evaluated directly, because the entries of the expression
    // history are looked for after reopening.
    TypeCommand(QStringLiteral("A*2"));
    TypeCommand(QStringLiteral("A%+A"));
    const CMatrix u = Doc().U();
    const CMatrix k = *Doc().GetRegister('K');
    // Given without an extension, so that the saved file's name shows that .npz was added.
    const QString path = window->Folder().filePath(QStringLiteral("session"));
    window->Files().ScriptAnswer(path);
    Exchange().SaveWorkspaceAction()->trigger();
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".npz"))) << "the extension is added";
    // The fixture clears the requests after making its first document, so the save dialog is the
    // only one recorded.
    ASSERT_EQ(window->Files().Requests().size(), 1u);
    EXPECT_EQ(window->Files().Requests()[0].filters.first(),
              QStringLiteral("NumPy archive (*.npz)"));

    // Has to come before the next answer is queued: making a document queues and uses up a file
    // name of its own. The new document becomes the active one and so receives the workspace.
    CDocumentWindow* other = window->NewDocument();
    ASSERT_NE(other, nullptr);
    window->Files().ScriptAnswer(path + QStringLiteral(".npz"));
    Exchange().OpenWorkspaceAction()->trigger();
    CKorvDoc& reopened = other->Document();
    EXPECT_EQ(reopened.U().Rows(), u.Rows());
    EXPECT_EQ(reopened.U().ElementAt(39, 6).m_im, u.ElementAt(39, 6).m_im);
    EXPECT_EQ(reopened.U().Caption(), u.Caption());
    // A comparison with == could not tell -0.0 from 0.0, so the sign bit is read.
    EXPECT_TRUE(std::signbit(reopened.GetRegister('K')->ElementAt(0, 0).m_re));
    // Compared without a tolerance, as any usual one would accept 0 in place of 1e-300.
    EXPECT_EQ(reopened.GetRegister('K')->ElementAt(0, 1).m_im, k.ElementAt(0, 1).m_im);
    EXPECT_EQ(reopened.Scalar().m_im, -1.0);
    const QComboBox* box = other->Form().Expression();
    QStringList entries;
    for (int row = 0; row < box->count(); ++row)
        entries << box->itemText(row);
    EXPECT_TRUE(entries.contains(QStringLiteral("A*2"))) << entries.join(',').toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("A%+A")));
    // The message text is evaluated only when the check fails, so Shown()[0] is not read from an
    // empty list.
    EXPECT_TRUE(messages.Shown().empty()) << messages.Shown()[0].text;
    // One step takes the whole workspace back.
    EXPECT_EQ(window->Actions().undo->text().toStdString(), "&Undo Open Workspace");
    window->Actions().undo->trigger();
    // The workspace brought a K of one row; undo returns the three rows that the new document had.
    EXPECT_EQ(reopened.GetRegister('K')->Rows(), 3u);
}

TEST_F(DesktopWorkspace, AFileThatIsNoWorkspaceIsRefusedAndChangesNothing) {
    // Has the right extension but holds plain text, so the refusal must come from reading the
    // contents.
    const QString path = WriteFile(QStringLiteral("bad.npz"), "1,2\n");
    const CMatrix u = Doc().U();
    window->Files().ScriptAnswer(path);
    Exchange().OpenWorkspaceAction()->trigger();
    ASSERT_EQ(messages.Shown().size(), 1u);
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // beginning of the message. The reason after the colon is left open.
    EXPECT_EQ(messages.Shown()[0].text.rfind("Cannot read \"" + path.toStdString() + "\": ", 0), 0u)
        << messages.Shown()[0].text;
    EXPECT_EQ(Doc().U().Rows(), u.Rows());
    EXPECT_EQ(Doc().U().Caption(), u.Caption());
}

TEST_F(DesktopWorkspace, ImportOffersTheColumnNamesChoiceAndKeepsIt) {
    const QString path = WriteFile(QStringLiteral("frame.csv"), "0,1\n1.5,2.5\n");
    window->Files().ScriptAnswer(path);
    // Paths and choices are separate queues, and a request with a list takes one from each. With
    // None both lines of the file are rows, so U gets 2.
    window->Files().ScriptChoice(2); // None: the first line is a row
    Exchange().ImportAction()->trigger();
    EXPECT_EQ(Doc().U().Rows(), 2u);
    // Refers into the chooser's vector, which grows with each request, so it must not be used
    // after the next import.
    const SFileRequest& request = window->Files().Requests().back();
    ASSERT_NE(request.pChoice, nullptr);
    EXPECT_EQ(request.filters.first().toStdString(),
              "Matrix files (*.csv *.tsv *.txt *.mm *.mtx *.npy *.npz)");
    // The next import starts at the choice made, and the default finds the header.
    window->Files().ScriptAnswer(path);
    // No choice is queued this time, so the scripted chooser leaves the list at the entry it was
    // offered with.
    Exchange().ImportAction()->trigger();
    EXPECT_EQ(Doc().U().Rows(), 2u) << "None was kept";
    window->Files().ScriptAnswer(path);
    window->Files().ScriptChoice(0);
    Exchange().ImportAction()->trigger();
    // Entry 0 takes the line "0,1" for column names, which leaves 1.5,2.5 as the only row.
    EXPECT_EQ(Doc().U().Rows(), 1u);
}

TEST_F(DesktopWorkspace, ExportOffersTheComplexNumberForm) {
    Doc().U() = FromRows({{{1.5, -2}}});
    const QString path = window->Folder().filePath(QStringLiteral("u.csv"));
    window->Files().ScriptAnswer(path);
    // Entry 1 writes a complex value as one field: 1.5 and -2 become 1.5-2j. The whole file is
    // compared below, line end included.
    window->Files().ScriptChoice(1);
    Exchange().ExportAction()->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "1.5-2j\n");
    ASSERT_NE(window->Files().Requests().back().pChoice, nullptr);
}

// The toolkit's own dialog shows the choice as a row of its form, and what
// is chosen there comes back in the request.
TEST(FileChooserChoice, TheDialogShowsTheListAndReturnsTheChoice) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("m.csv"));
    // Creates an empty file, so that the dialog has an existing one to select.
    QFile(path).open(QIODevice::WriteOnly);
    SFileChoice choice{
        QStringLiteral("Column names:"),
        {QStringLiteral("Found"), QStringLiteral("First line"), QStringLiteral("None")},
        0};
    bool bShown = false;
    // Choose does not return while its dialog is open, so the work is queued beforehand and runs
    // in the dialog's own event loop. Capturing by reference is fine because the locals outlive
    // that call.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QComboBox* list = nullptr;
        // The file dialog has combo boxes of its own, so the list is recognized by its accessible
        // name.
        for (QComboBox* box : dialog->findChildren<QComboBox*>())
            if (box->accessibleName() == QStringLiteral("Column names:")) list = box;
        ASSERT_NE(list, nullptr);
        // Recorded now, because the dialog is closed by the time Choose returns.
        bShown = list->isVisible() && list->count() == 3;
        list->setCurrentIndex(2);
        dialog->selectFile(path);
        // QFileDialog declares accept as protected while QDialog has it public, hence the cast.
        // The function is virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    // Should the dialog not be found, the test fails rather than waits.
    QTimer::singleShot(10000, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    CQtFileChooser chooser;
    const QString chosen =
        chooser.Choose({SFileRequest::EMode::Open, QStringLiteral("Import"), {}, {}, &choice});
    EXPECT_TRUE(bShown);
    EXPECT_EQ(chosen, path);
    // The choice comes back through the pointer in the request: it went in as 0 and the timer's
    // function set the list to 2.
    EXPECT_EQ(choice.chosen, 2);
}

} // namespace
