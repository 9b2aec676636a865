// A long command in the desktop program: a modal progress dialog shows (after
// half a second in the program); its Cancel button, or Esc, abandons the
// command and every register stays as it was.

#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "QtTestSupport.h"
#include "document/CommandTransaction.h"
#include "platform/CommandAbandoned.h"
#include "support/RowName.h"
#include "ui/qt/CommandProgressDialog.h"

namespace {

struct SCancelCase {
    const char* name;
    bool bEscape; // Esc instead of the Cancel button
};

void PrintTo(const SCancelCase& row, std::ostream* os) {
    *os << row.name;
}

class DesktopCancel : public testing::TestWithParam<SCancelCase> {};

std::vector<std::string> Images(const CKorvDoc& doc) {
    std::vector<std::string> images;
    for (const CMatrix& reg : doc.Registers()) {
        std::string image = std::to_string(reg.Rows()) + "x" + std::to_string(reg.Cols());
        for (std::uint32_t i = 0; i < reg.Rows(); ++i)
            for (std::uint32_t j = 0; j < reg.Cols(); ++j)
                image += " " + std::to_string(reg.ElementAt(i, j).m_re) + "," +
                         std::to_string(reg.ElementAt(i, j).m_im);
        images.push_back(image + reg.Caption());
    }
    return images;
}

TEST_P(DesktopCancel, ProgressDialogCancelsEigenvectorsAndKeepsEveryRegister) {
    CRecordingMessageBox messages; // answers Yes: eigenvectors are wanted
    CKorvDoc doc(messages);
    // Shown at once, so the test does not depend on how fast the machine is.
    CCommandProgressDialog progress(nullptr, 0);
    doc.SetProgress(&progress);
    doc.OnNewDocument();
    doc.EvaluateCommand(R"t(init("1/(x+y-1)+x/(y+2)",300,300))t");
    doc.EvaluateCommand(">>A");
    doc.EvaluateCommand("inv(U)");
    const std::vector<std::string> before = Images(doc);
    messages.Clear();

    bool bSeen = false;
    QTimer press;
    press.setInterval(50);
    QObject::connect(&press, &QTimer::timeout, [&] {
        QProgressDialog* dialog = progress.Dialog();
        if (dialog == nullptr || !dialog->isVisible()) return;
        bSeen = true;
        press.stop();
        if (GetParam().bEscape) {
            dialog->activateWindow();
            QApplication::setActiveWindow(dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else
            dialog->findChild<QPushButton*>()->click();
    });
    press.start();
    doc.EvaluateCommand("qr_alg(U)");

    EXPECT_TRUE(bSeen);
    EXPECT_EQ(progress.Dialog(), nullptr); // gone with the command
    ASSERT_FALSE(messages.Texts().empty());
    EXPECT_EQ(messages.Texts().back(), kCancelledMessage);
    EXPECT_TRUE(Images(doc) == before); // the texts are too long to print
}

const SCancelCase kCancelCases[] = {{"CancelButton", false}, {"EscapeKey", true}};
INSTANTIATE_TEST_SUITE_P(Cancel, DesktopCancel, testing::ValuesIn(kCancelCases), RowName());

// Through the desktop program itself: the command typed into the expression
// box of a document window, the dialog found as the active modal window.
class DesktopProgramCancel : public DesktopFixture {};

// The eigenvalues of a matrix of order 300, and a product and a generation
// of order 1000: each long enough to be cancelled while it runs.
TEST_F(DesktopProgramCancel, TheDialogOfATypedCommandCancelsIt) {
    struct SCase {
        const char* setup;
        const char* command;
    };
    const SCase cases[] = {
        {R"t(init("1/(x+y-1)+x/(y+2)",300,300))t", "qr_alg(U)"},
        {R"t(init("1/(x+y-1)+x/(y+2)",1000,1000))t", "A*A"},
        {R"t(init("x",1,1))t", R"t(init("sin(x)*cos(y)+exp(x/y)+sqrt(x*y)+ln(x+y)",1000,1000))t"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.command);
        Doc().EvaluateCommand(c.setup);
        Doc().EvaluateCommand(">>A");
        const std::vector<std::string> before = Images(Doc());
        messages.Clear();
        // The program's own dialog, shown at once instead of after half a second,
        // so the test does not depend on how fast the machine finishes the command.
        CCommandProgressDialog atOnce(window.get(), 0);
        Doc().SetProgress(&atOnce);
        bool bSeen = false;
        QTimer press;
        press.setInterval(50);
        QObject::connect(&press, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            bSeen = true;
            press.stop();
            dialog->findChild<QPushButton*>()->click();
        });
        press.start();
        TypeCommand(QString::fromLatin1(c.command));
        EXPECT_TRUE(bSeen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_NE(std::find(messages.Texts().begin(), messages.Texts().end(), kCancelledMessage),
                  messages.Texts().end());
        EXPECT_TRUE(Images(Doc()) == before);
        Doc().SetProgress(nullptr);
    }
}

TEST(DesktopCancel, AShortCommandShowsNoDialog) {
    CRecordingMessageBox messages;
    CKorvDoc doc(messages);
    CCommandProgressDialog progress(nullptr);
    doc.SetProgress(&progress);
    doc.OnNewDocument();
    doc.EvaluateCommand(R"t(init("1/(x+y-1)",20,20))t");
    doc.EvaluateCommand("qr_alg(U)");
    EXPECT_EQ(progress.Dialog(), nullptr);
    EXPECT_EQ(doc.GetRegister('X')->Rows(), 20u);
}

} // namespace
