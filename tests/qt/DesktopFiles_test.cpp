// Opening a matrix file in the desktop program.

#include <QMdiArea>
#include <QTemporaryDir>

#include "QtTestSupport.h"
#include "document/DocumentFile.h"

namespace {

using DesktopFiles = DesktopFixture;

TEST_F(DesktopFiles, OpenShowsTheFileMatrixInANewWindow) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath(QStringLiteral("four.mtx")).toStdString();
    CRecordingMessageBox quiet;
    CKorvDoc source(quiet);
    source.U() = CMatrix(4, 4);
    for (std::uint32_t i = 0; i < 4; ++i)
        source.U().SetElement(i, i, CComplex(i + 0.5));
    source.U().m_caption = "from file";
    std::string error;
    ASSERT_TRUE(SaveDocumentFile(source, path, error)) << error;

    CDocumentWindow* opened = window->OpenDocument(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(window->ActiveDocumentWindow(), opened);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("four.mtx"));
    EXPECT_EQ(opened->Form().Cell(3, 3)->text().toStdString(), "3.5");
    EXPECT_EQ(opened->Form().Surface().GetText(ctl::kContents), "from file");
    EXPECT_EQ(opened->Document().GetRegister('A')->Rows(), 4u);
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(DesktopFiles, FailedOpenShowsWhyAndAddsNoWindow) {
    const qsizetype windows = window->MdiArea()->subWindowList().size();
    EXPECT_EQ(window->OpenDocument("/nonexistent/folder/none.mtx"), nullptr);
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Texts().back(), "Cannot open the Calculator Form");
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), windows);
}

} // namespace
