// Files in the desktop program: opening, Save As, the recent-file list,
// dropped files, the command line and the hand-off to a running program.

#include <QCoreApplication>
#include <QDataStream>
#include <QDropEvent>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

#include <unistd.h>

#include "QtTestSupport.h"
#include "document/DocumentFile.h"
#include "support/RowName.h"
#include "ui/qt/DesktopApp.h"
#include "ui/qt/DesktopDocument.h"
#include "ui/qt/ExchangeActions.h"
#include "ui/qt/SingleInstance.h"

namespace {

using DesktopFiles = DesktopFixture;

// A matrix file of a 4 x 4 diagonal, element (i, i) = i + 0.5.
std::string WriteDiagonalFile(const QTemporaryDir& folder, const QString& name) {
    // The file lies in the caller's temporary folder and disappears with it.
    std::string path = folder.filePath(name).toStdString();
    // A box of its own keeps messages of this helper document out of the fixture's record, whose
    // size the tests count.
    CRecordingMessageBox quiet;
    CKorvDoc source(quiet);
    source.U() = CMatrix(4, 4);
    for (std::uint32_t i = 0; i < 4; ++i)
        source.U().SetElement(i, i, CComplex(i + 0.5));
    // The caption travels with the file; the test that opens it looks for this text on the form.
    source.U().SetCaption("from file");
    std::string error;
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // function that returns a string.
    EXPECT_TRUE(SaveDocumentFile(source, path, error)) << error;
    return path;
}

TEST_F(DesktopFiles, OpenShowsTheFileMatrixInANewWindow) {
    const std::string path = WriteDiagonalFile(window->Folder(), QStringLiteral("four.mtx"));
    CDocumentWindow* opened = window->OpenDocument(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(window->ActiveDocumentWindow(), opened);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("four.mtx:2"));
    // The last diagonal element, 3 + 0.5.
    EXPECT_EQ(opened->Form().Cell(3, 3)->text().toStdString(), "3.5");
    EXPECT_EQ(opened->Form().Surface().GetText(ctl::kContents), "from file");
    // Register A has four rows after opening as well, although the helper set U alone.
    EXPECT_EQ(opened->Document().GetRegister('A')->Rows(), 4u);
    EXPECT_TRUE(messages.Shown().empty());
    // Opening it again shows the same document rather than a second copy.
    EXPECT_EQ(window->OpenDocument(path), opened);
    // The fixture's first document and the opened one; the second call added none.
    EXPECT_EQ(window->Documents().size(), 2u);
}

TEST_F(DesktopFiles, FailedOpenShowsWhyAndAddsNoWindow) {
    // Counted before the attempt, so that a window left behind by the failed open would show even
    // if it is not in the list of documents.
    const qsizetype windows = window->MdiArea()->subWindowList().size();
    EXPECT_EQ(window->OpenDocument("/nonexistent/folder/none.mtx"), nullptr);
    // Two boxes appear for one failure, and the general one comes last.
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Texts().back(), "Cannot open the Calculator Form");
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), windows);
    EXPECT_EQ(window->Documents().size(), 1u);
}

TEST_F(DesktopFiles, SaveAsAddsTheExtensionAndAsksBeforeReplacing) {
    TypeCommand(QStringLiteral("init(\"x+y\",2,3)"));
    const QString folder = window->Folder().path();
    // Typed without an extension; the file is expected under result.mtx.
    window->Files().ScriptAnswer(folder + QStringLiteral("/result"));
    window->Actions().saveAs->trigger();
    const QString saved = folder + QStringLiteral("/result.mtx");
    ASSERT_TRUE(QFileInfo(saved).isFile());
    EXPECT_EQ(window->Files().Requests().back().mode, SFileRequest::EMode::Save);
    EXPECT_EQ(document->windowTitle(), QStringLiteral("result.mtx:2"));
    // After Save As the document takes over the new path, which a later plain Save would write to.
    EXPECT_EQ(window->Documents().front()->Path(), saved.toStdString());
    // Reads the file into a separate document, so the check rests on what was written and not on
    // what is still in memory.
    CRecordingMessageBox quiet;
    CKorvDoc reread(quiet);
    std::string error;
    ASSERT_TRUE(OpenDocumentFile(reread, saved.toStdString(), error)) << error;
    EXPECT_EQ(reread.U().Cols(), 3u);

    // Another existing file is replaced only after a Yes.
    const std::string other = WriteDiagonalFile(window->Folder(), QStringLiteral("other.mtx"));
    // The size before the attempt stands for the content: a 2 x 3 matrix written over the 4 x 4
    // one would be expected to change it.
    const qint64 size = QFileInfo(QString::fromStdString(other)).size();
    window->Files().ScriptAnswer(QString::fromStdString(other));
    messages.ScriptAnswer(EAnswer::No);
    window->Actions().saveAs->trigger();
    // One box in total also shows that the first Save As, to a new name, asked nothing.
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown().back().buttons, EButtons::YesNo);
    EXPECT_EQ(QFileInfo(QString::fromStdString(other)).size(), size);
    // A refused replacement must not change the document's path either; it still belongs to
    // result.mtx.
    EXPECT_EQ(window->Documents().front()->Path(), saved.toStdString());
}

// Gives an empty array for a file that cannot be opened as well as for an empty one, so two equal
// results prove something only while the file exists.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Root may write any file: a read-only one is named as such and replaced only
// after a Yes, by Save As, Save and File Export alike, and stays read-only.
TEST_F(DesktopFiles, ReadOnlyFileIsReplacedAsRootOnlyAfterAYes) {
    // For other users the system itself refuses the write, so the question this test is about
    // would not decide the outcome.
    if (::geteuid() != 0) GTEST_SKIP() << "only root may write a read-only file";
    TypeCommand(QStringLiteral("init(\"x+y\",2,3)"));
    const QString target =
        QString::fromStdString(WriteDiagonalFile(window->Folder(), QStringLiteral("locked.mtx")));
    const QString csv = window->Folder().filePath(QStringLiteral("locked.csv"));
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1,2\n");
    }
    // Set once both files have their content. The write bits are a separate mask, because each
    // step checks that none of them has come back.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    const auto writeBits =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    ASSERT_TRUE(QFile::setPermissions(target, readOnly));
    ASSERT_TRUE(QFile::setPermissions(csv, readOnly));
    // The bytes before the first step, compared at the end over the whole sequence; the loop takes
    // its own copy for each step.
    const QByteArray before = FileBytes(target);
    auto* exchange = window->findChild<CExchangeActions*>();
    ASSERT_NE(exchange, nullptr);
    // One step: the command to run, the file it would replace and the scripted answer to the
    // question.
    struct SStep {
        const char* name;
        QString path;
        bool bChoosesName; // plain Save writes the document's own file unasked
        EAnswer answer;
        std::function<void()> run;
    };
    // The order matters. "Save, No" reaches the target only because "Save As, Yes" has made it the
    // document's own file, and each No comes before the Yes on the same file name choice, while
    // the old content is still there.
    const std::vector<SStep> steps{
        {"Save As, No", target, true, EAnswer::No, [&] { window->Actions().saveAs->trigger(); }},
        {"Save As, Yes", target, true, EAnswer::Yes, [&] { window->Actions().saveAs->trigger(); }},
        {"Save, No", target, false, EAnswer::No, [&] { window->Actions().save->trigger(); }},
        {"Export, No", csv, true, EAnswer::No, [&] { exchange->ExportAction()->trigger(); }},
        {"Export, Yes", csv, true, EAnswer::Yes, [&] { exchange->ExportAction()->trigger(); }}};
    for (const SStep& step : steps) {
        // Adds the step's name to any failure message, since the steps share the same checks.
        SCOPED_TRACE(step.name);
        // Without this the boxes of earlier steps would add up and the count of one below would
        // fail from the second step on.
        messages.Clear();
        const QByteArray old = FileBytes(step.path);
        // Plain Save opens no dialog here; a name scripted for it would stay unused and could be
        // taken by a later step.
        if (step.bChoosesName) window->Files().ScriptAnswer(step.path);
        messages.ScriptAnswer(step.answer);
        step.run();
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text, QFileInfo(step.path).fileName().toStdString() +
                                                " is read-only.\nDo you want to replace it?");
        EXPECT_EQ(messages.Shown()[0].buttons, EButtons::YesNo);
        // The bytes stay the same exactly when the answer is No. This works because a Yes step
        // writes content the file did not hold yet; a second Yes on the same file could write
        // equal bytes and fail here.
        EXPECT_EQ(FileBytes(step.path) == old, step.answer == EAnswer::No);
        EXPECT_FALSE(QFile::permissions(step.path) & writeBits);
    }
    EXPECT_NE(FileBytes(target), before);
    // x+y on 2 x 3, counted from 1: the first row is 1+1, 1+2, 1+3 and the second 2+1, 2+2, 2+3.
    EXPECT_EQ(FileBytes(csv), QByteArray("2,3,4\n3,4,5\n"));
    EXPECT_EQ(window->Documents().front()->Path(), target.toStdString());
}

TEST_F(DesktopFiles, RecentFilesKeepTheTwoLastOpenedBetweenRuns) {
    const QString first = QString::fromStdString(window->Documents().front()->Path());
    const std::string second = WriteDiagonalFile(window->Folder(), QStringLiteral("second.mtx"));
    const std::string third = WriteDiagonalFile(window->Folder(), QStringLiteral("third.mtx"));
    ASSERT_NE(window->OpenDocument(second), nullptr);
    ASSERT_NE(window->OpenDocument(third), nullptr);
    // The file opened last comes first.
    const QStringList expected = {QString::fromStdString(third), QString::fromStdString(second)};
    EXPECT_EQ(window->RecentFiles().Files(), expected);
    // A newly made list has nothing but the stored entries to show, so this checks that they were
    // written and not just held by the window.
    EXPECT_EQ(CRecentFiles().Files(), expected); // as the next run reads them
    EXPECT_FALSE(CRecentFiles().Files().contains(first));

    // An entry opens its file again once it is closed.
    window->Documents().at(1)->Close();
    // Carries out the deferred deletion of the closed window now; until then the document could
    // still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window->Documents().size(), 2u);
    // Entry 1 is second.mtx, since third.mtx was opened after it. The reopened document goes to
    // the end of the list of documents.
    window->RecentFiles().Actions()[1]->trigger();
    ASSERT_EQ(window->Documents().size(), 3u);
    EXPECT_EQ(window->Documents().back()->Path(), second);
    // The ampersand makes the digit the entry's mnemonic key in the menu.
    EXPECT_EQ(window->RecentFiles().Actions()[0]->text().left(3), QStringLiteral("&1 "));
}

// Only local regular files are opened, each as a document.
TEST_F(DesktopFiles, DroppedLocalFilesOpenAsDocuments) {
    const std::string dropped = WriteDiagonalFile(window->Folder(), QStringLiteral("dropped.mtx"));
    QMimeData data;
    // A regular file, a folder and a web address in one drop; the final count of three documents
    // leaves room for the first of them only.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped)),
                  QUrl::fromLocalFile(window->Folder().path()),
                  QUrl(QStringLiteral("https://example.org/remote.mtx"))});
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/remote.mtx"))});
    // With nothing local among the addresses, the drag is turned down on entering, before any
    // drop.
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &remote, Qt::LeftButton,
                            Qt::NoModifier);
    // sendEvent delivers at once, so the accepted flag can be read on the next line.
    QCoreApplication::sendEvent(window.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());

    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);
    // Dropped on a cell, the file opens too instead of its name going into the cell.
    const std::string onCell = WriteDiagonalFile(window->Folder(), QStringLiteral("cell.mtx"));
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(onCell))});
    // A QLineEdit takes dropped text. Offering the path as text too gives the cell something it
    // could insert; without it the check below would pass for lack of text.
    data.setText(QString::fromStdString(onCell));
    QDragEnterEvent overCell(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent to the cell and not to the window, to show that the file is still opened when the
    // pointer is over a child widget.
    QCoreApplication::sendEvent(Cell(0, 0), &overCell);
    QDropEvent dropOnCell(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Cell(0, 0), &dropOnCell);
    EXPECT_FALSE(Cell(0, 0)->text().contains(QStringLiteral("cell.mtx")));
    // The fixture's document plus one for each of the two dropped files; the folder and the web
    // address added none.
    ASSERT_EQ(window->Documents().size(), 3u);
    EXPECT_EQ(window->Documents().at(1)->Path(), dropped);
    EXPECT_EQ(window->Documents().at(2)->Path(), onCell);
    EXPECT_TRUE(messages.Shown().empty());
}

// One command line and what it should yield. The expected file is empty for a refused or answered
// line, even if a file was named, as in the rows TwoFiles and Help.
struct SCommandLineCase {
    // Found by googletest through argument-dependent lookup, so that a failure prints the row's
    // name and not its bytes.
    friend void PrintTo(const SCommandLineCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    QStringList arguments;
    bool newInstance;
    QString file;
    bool refused;
    bool answered = false; // printed help or the version instead of starting
};

class DesktopCommandLine : public ::testing::TestWithParam<SCommandLineCase> {};

TEST_P(DesktopCommandLine, ReadsTheStartOptions) {
    const SCommandLineCase& row = GetParam();
    // The list starts with the program's name, as argv does; the row's arguments follow it.
    const SStartOptions options = ParseStartOptions(QStringList{"korvanel"} + row.arguments);
    EXPECT_EQ(options.newInstance, row.newInstance);
    EXPECT_EQ(options.file, row.file);
    // A non-empty error marks a refusal and a non-empty answer a printed reply; the two are
    // separate, so asking for help is not an error.
    EXPECT_EQ(!options.error.isEmpty(), row.refused) << options.error.toStdString();
    EXPECT_EQ(!options.answer.isEmpty(), row.answered);
}

INSTANTIATE_TEST_SUITE_P(
    Options, DesktopCommandLine,
    ::testing::Values(SCommandLineCase{"Nothing", {}, false, "", false},
                      SCommandLineCase{"File", {"a.mtx"}, false, "a.mtx", false},
                      SCommandLineCase{
                          "NewInstance", {"--new-instance", "a.mtx"}, true, "a.mtx", false},
                      SCommandLineCase{"TwoFiles", {"a.mtx", "b.mtx"}, false, "", true},
                      SCommandLineCase{"UnknownOption", {"--frobnicate"}, false, "", true},
                      SCommandLineCase{"Help", {"--help", "a.mtx"}, false, "", false, true},
                      SCommandLineCase{"Version", {"--version"}, false, "", false, true}),
    RowName());

// The running program's side of the hand-off, with a socket name of the test's own.
class DesktopInstance : public DesktopFixture {
protected:
    // The variable must be set before Listen, so that the server, the senders and a started
    // program agree on the socket's name. The window has to exist before the connection is made to
    // it.
    void SetUp() override {
        ASSERT_TRUE(sockets.isValid());
        qputenv(kInstanceNameVariable, sockets.filePath(QStringLiteral("instance")).toUtf8());
        DesktopFixture::SetUp();
        ASSERT_TRUE(instance.Listen());
        QObject::connect(&instance, &CSingleInstance::filesReceived, window.get(),
                         &CMainWindow::OpenHandedOver);
    }
    // The window goes first and ends the connection to it. The variable is then removed, so later
    // tests do not inherit the name of a socket in a deleted folder.
    void TearDown() override {
        DesktopFixture::TearDown();
        qunsetenv(kInstanceNameVariable);
    }

    // Declared before instance and so destroyed after it: the folder outlives the server whose
    // socket is named inside it.
    QTemporaryDir sockets;
    CSingleInstance instance;
};

// A second program started with a file hands it over and ends with 0; the
// running one opens it.
TEST_F(DesktopInstance, SecondProgramHandsItsFileToTheRunningOne) {
    const std::string path = WriteDiagonalFile(window->Folder(), QStringLiteral("handed.mtx"));
    QProcess second;
    // The copy includes the socket name that SetUp put into this process's environment, which is
    // how the second program finds this server.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The second program needs no display, and its settings go to the temporary folder instead of
    // the user's own.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), sockets.path());
    second.setProcessEnvironment(environment);
    second.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korvanel"),
                 {QString::fromStdString(path)});
    ASSERT_TRUE(second.waitForStarted(5000));
    // qWaitFor runs this process's events while it waits, so the server can take the message.
    // QProcess::waitForFinished would block them, and the second program would be left without an
    // answer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    ASSERT_EQ(window->Documents().size(), 2u);
    EXPECT_EQ(window->Documents().back()->Path(), path);
}

// A message longer than a path is cut off unread.
TEST_F(DesktopInstance, OverlongMessageIsRefused) {
    QSignalSpy received(&instance, &CSingleInstance::filesReceived);
    QLocalSocket sender;
    sender.connectToServer(CSingleInstance::ServerName());
    ASSERT_TRUE(sender.waitForConnected(2000));
    // The message starts with its length as a quint32. Here the length alone is one over the
    // limit; just 64 bytes follow, so the refusal has to come from the announced number and not
    // from the amount received.
    QByteArray message;
    QDataStream(&message, QIODevice::WriteOnly)
        << static_cast<quint32>(CSingleInstance::kMaxMessage + 1);
    sender.write(message + QByteArray(64, 'x'));
    sender.flush();
    // The sender does not close the connection itself, so the unconnected state shows that the
    // server ended it.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return sender.state() == QLocalSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(received.count(), 0);
    EXPECT_EQ(window->Documents().size(), 1u);
}

// Sends one hand-off message without waiting for the answer.
void SendPath(QLocalSocket& sender, const QString& path) {
    sender.connectToServer(CSingleInstance::ServerName());
    // The length counts UTF-8 bytes, not characters: a path with an é is one byte longer than its
    // character count. The header must match the bytes that follow it.
    const QByteArray bytes = path.toUtf8();
    QByteArray message;
    QDataStream(&message, QIODevice::WriteOnly) << static_cast<quint32>(bytes.size());
    sender.write(message + bytes);
    sender.flush();
}

// Paths that arrive while a batch is being opened (an error box runs events)
// wait for it: batches never nest, and every path arrives once, in order.
TEST_F(DesktopInstance, HandOffsWhileABatchOpensWaitForIt) {
    // Takes off the fixture's connection to OpenHandedOver, so that the handler below is the one
    // that receives the paths and no boxes appear.
    QObject::disconnect(&instance, &CSingleInstance::filesReceived, nullptr, nullptr);
    // depth is the number of handler calls running at the moment and deepest its highest value; a
    // batch delivered inside another would raise it to 2.
    int depth = 0, deepest = 0;
    QStringList arrived;
    QObject::connect(&instance, &CSingleInstance::filesReceived, window.get(),
                     [&](const QStringList& paths) {
                         deepest = std::max(deepest, ++depth);
                         arrived += paths;
                         QTest::qWait(20); // as a modal box would, run events meanwhile
                         --depth;
                     });
    constexpr int kSenders = 40;
    // Keeps the sockets alive until the end of the test; a socket destroyed early could take its
    // message with it. QLocalSocket cannot be copied, hence the pointers.
    std::vector<std::unique_ptr<QLocalSocket>> senders;
    for (int k = 0; k < kSenders; ++k) {
        senders.push_back(std::make_unique<QLocalSocket>());
        SendPath(*senders.back(), QStringLiteral("/missing/%1.mtx").arg(k));
        // Runs events for a moment after every fourth sender, k = 3, 7, 11 and so on, so that some
        // paths arrive while a batch is being handled and others are still to be sent.
        if (k % 4 == 3) QTest::qWait(5);
    }
    // Waits for the number of paths and not of signals, since one signal may carry several paths.
    EXPECT_TRUE(QTest::qWaitFor([&] { return arrived.size() == kSenders; }, 20000));
    EXPECT_EQ(deepest, 1);
    for (int k = 0; k < arrived.size(); ++k)
        EXPECT_EQ(arrived[k], QStringLiteral("/missing/%1.mtx").arg(k));
}

// A batch of paths that cannot be opened gives one box naming each of them.
TEST_F(DesktopInstance, FailuresOfABatchAreNamedInOneBox) {
    messages.Clear();
    // Calls the receiving slot directly, without a socket, so that both paths are certain to be in
    // the same batch.
    window->OpenHandedOver({QStringLiteral("/missing/a.mtx"), QStringLiteral("/missing/b.mtx")});
    ASSERT_EQ(messages.Texts().size(), 1u);
    const std::string text = messages.Texts()[0];
    // rfind with position 0 can match at the very start only, so this checks that the text begins
    // with kCannotOpen.
    EXPECT_EQ(text.rfind(kCannotOpen, 0), 0u) << text;
    EXPECT_NE(text.find("/missing/a.mtx"), std::string::npos) << text;
    EXPECT_NE(text.find("/missing/b.mtx"), std::string::npos) << text;
    EXPECT_EQ(window->Documents().size(), 1u);
}

// A sender that announces more than it sends is dropped after the timeout, and
// no more than the cap of connections is served at once.
TEST_F(DesktopInstance, SlowAndSurplusConnectionsAreDropped) {
    QLocalSocket slow;
    slow.connectToServer(CSingleInstance::ServerName());
    ASSERT_TRUE(slow.waitForConnected(2000));
    QByteArray header;
    // Announces 100 bytes, of which 10 are sent; the server is left waiting for the other 90.
    QDataStream(&header, QIODevice::WriteOnly) << static_cast<quint32>(100);
    slow.write(header + QByteArray(10, 'x'));
    slow.flush();
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    // Eight more than the cap, besides the slow sender, so some connections must be turned away.
    for (int k = 0; k < CSingleInstance::kMaxConnections + 8; ++k) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(CSingleInstance::ServerName());
    }
    // Gives the server time to accept and drop connections; its events run in this same thread.
    QTest::qWait(300);
    EXPECT_LE(instance.OpenConnections(), CSingleInstance::kMaxConnections);
    // The server's own timeout plus three seconds of slack for a busy machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return slow.state() == QLocalSocket::UnconnectedState; },
                                CSingleInstance::kMessageTimeoutMs + 3000));
    // The idle sockets sent nothing and are still held here, so the count can reach 0 only if the
    // server drops them too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return instance.OpenConnections() == 0; }, 5000));
    EXPECT_TRUE(instance.IsListening());
}

// A server that stopped (as after an error accepting a connection) listens
// again, and hand-offs reach it.
TEST_F(DesktopInstance, AServerThatStoppedListensAgain) {
    instance.StopListeningForTest();
    ASSERT_FALSE(instance.IsListening());
    // Nobody calls Listen again; the server has to come back by itself while events run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return instance.IsListening(); }, 5000));
    QSignalSpy received(&instance, &CSingleInstance::filesReceived);
    QLocalSocket sender;
    // The file does not exist, which does not matter: the signal is counted when the path arrives,
    // whether or not it can be opened.
    SendPath(sender, QStringLiteral("/missing/again.mtx"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.count() == 1; }, 5000));
}

} // namespace
