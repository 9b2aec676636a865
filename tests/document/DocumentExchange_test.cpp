// Matrix files meeting a document: File Open of a Matrix Market file, and a
// .mtx import that is a Korv document.

#include <gtest/gtest.h>

#include <string>

#include "document/DocumentExchange.h"
#include "document/DocumentFile.h"
#include "document/KorvDoc.h"
#include "document/Workspace.h"
#include "exchange/NumpyArray.h"
#include "language/InterpreterMatrices.h"
#include "platform/MessageBox.h"
#include "support/ScratchFolderTest.h"

namespace {

class MatrixFiles : public CScratchFolderTest {
protected:
    MatrixFiles() : CScratchFolderTest("doc-exchange") {}

    // Declared before m_doc because members are built in this order and the document's constructor
    // is given the message box.
    CRecordingMessageBox m_messages;
    CKorvDoc m_doc{m_messages};
};

// The header says symmetric, so two entries describe three elements: (1,1) is 4, and (2,1) is -1
// and also stands for (1,2). The element (2,2) is not listed and reads as 0, which gives {{4, -1},
// {-1, 0}}.
constexpr const char* kMarket =
    "%%MatrixMarket matrix coordinate real symmetric\n2 2 2\n1 1 4\n2 1 -1\n";

TEST_F(MatrixFiles, OpenImportsAMatrixMarketFileIntoU) {
    const std::string path = Write("collection.mtx", kMarket);
    std::string error;
    // Starts as the opposite of what is expected, so the later check proves that the call wrote
    // the flag.
    bool bImported = false;
    ASSERT_TRUE(OpenDocumentFile(m_doc, path, error, &bImported)) << error;
    EXPECT_TRUE(bImported);
    EXPECT_TRUE(approx::RowsNear(m_doc.U(), {{4, -1}, {-1, 0}}, approx::Relative(0.0)));
    EXPECT_EQ(m_doc.U().Caption(), "collection.mtx");
    // Register A equals U only if the open also set the calculator's starting values after the
    // import.
    EXPECT_TRUE(
        approx::RowsNear(*m_doc.GetRegister('A'), {{4, -1}, {-1, 0}}, approx::Relative(0.0)))
        << "InitCalculator ran";
    EXPECT_TRUE(m_messages.Shown().empty());
}

TEST_F(MatrixFiles, OpenOfAKorvFileIsNoImport) {
    m_doc.OnNewDocument();
    m_doc.U() = FromRows({{1, 2}});
    std::string error;
    // A Korv document under the extension of a Matrix Market file: the name cannot tell the two
    // apart, so the contents must.
    const std::string path = Path("own.mtx");
    ASSERT_TRUE(SaveDocumentFile(m_doc, path, error)) << error;
    CKorvDoc opened(m_messages);
    bool bImported = true;
    ASSERT_TRUE(OpenDocumentFile(opened, path, error, &bImported)) << error;
    EXPECT_FALSE(bImported);
    // :import of the same name reads the Korv document's U.
    const CMatrixReadResult read = ImportMatrixFile(path);
    ASSERT_TRUE(read.m_bOk) << read.m_error;
    EXPECT_TRUE(approx::RowsNear(read.m_matrix, {{1, 2}}, approx::Relative(0.0)));
}

TEST_F(MatrixFiles, ARefusedMatrixMarketFileLeavesTheDocumentAlone) {
    m_doc.OnNewDocument();
    m_doc.U() = FromRows({{7}});
    // The header promises a full 2 x 2 array, which is 4 numbers, and only one follows; these are
    // the counts in the message.
    const std::string path = Write("bad.mtx", "%%MatrixMarket matrix array real general\n2 2\n1\n");
    std::string error;
    EXPECT_FALSE(OpenDocumentFile(m_doc, path, error));
    EXPECT_EQ(error, "Cannot read \"" + path + "\": the file ends after 1 of the 4 entries.");
    EXPECT_TRUE(approx::RowsNear(m_doc.U(), {{7}}, approx::Relative(0.0)));
    // A successful import sets the caption to the file name, so an empty one shows that nothing of
    // the refused file reached U.
    EXPECT_EQ(m_doc.U().Caption(), "");
}

// numpy's files are no Korv documents: File Open imports an array into U and
// opens an archive as a workspace, in a document that starts unmodified.
TEST_F(MatrixFiles, OpenImportsNumpyFiles) {
    const std::string array = Write("a.npy", WriteNpy(FromRows({{1.5, -2}})));
    std::string error;
    bool bImported = false;
    ASSERT_TRUE(OpenDocumentFile(m_doc, array, error, &bImported)) << error;
    EXPECT_TRUE(bImported);
    EXPECT_TRUE(approx::RowsNear(m_doc.U(), {{1.5, -2}}, approx::Relative(0.0)));
    EXPECT_EQ(m_doc.U().Caption(), "a.npy");

    CKorvDoc source(m_messages);
    source.OnNewDocument();
    *source.GetRegister('Q') = FromRows({{{0, 3}}});
    source.U() = FromRows({{9, 8, 7}});
    source.SetScalar({4, 0});
    const std::string archive = Path("ws.npz");
    ASSERT_TRUE(SaveWorkspace(source, {}, archive, error)) << error;
    CKorvDoc opened(m_messages);
    ASSERT_TRUE(OpenDocumentFile(opened, archive, error, &bImported)) << error;
    EXPECT_TRUE(bImported);
    EXPECT_TRUE(approx::RowsNear(*opened.GetRegister('Q'), {{{0, 3}}}, approx::Relative(0.0)));
    EXPECT_TRUE(approx::RowsNear(opened.U(), {{9, 8, 7}}, approx::Relative(0.0)));
    EXPECT_EQ(opened.Scalar().m_re, 4.0);
    EXPECT_FALSE(opened.Modified());

    CKorvDoc refused(m_messages);
    // The numpy magic with one byte after it ends inside the header, where two version bytes and a
    // length belong.
    EXPECT_FALSE(
        OpenDocumentFile(refused, Write("bad.npy", std::string(kNpyMagic) + "\x05"), error));
    // With position 0, rfind can match only at the very start, so the rest of the message is left
    // open.
    EXPECT_EQ(error.rfind("Cannot read \"", 0), 0u) << error;
}

} // namespace
