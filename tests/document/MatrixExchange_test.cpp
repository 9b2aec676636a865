// Matrix files by name: formats by extension, File Open of a Matrix Market
// file, imports and exports through the file system.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "document/DocumentFile.h"
#include "document/KorvDoc.h"
#include "document/MatrixExchange.h"
#include "document/NumberText.h"
#include "language/InterpreterMatrices.h"
#include "platform/MessageBox.h"

namespace fs = std::filesystem;

namespace {

// Fixture for tests that go through real files. GoogleTest builds a new instance per test, so each
// starts with its own document, message box and folder, and the destructor removes the folder with
// what was written. The process id in the name keeps test programs running at the same time apart.
class MatrixFiles : public testing::Test {
protected:
    MatrixFiles()
        : m_folder(fs::temp_directory_path() / ("korv-exchange-" + std::to_string(::getpid()))) {
        fs::create_directories(m_folder);
    }
    ~MatrixFiles() override { fs::remove_all(m_folder); }

    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (m_folder / name).string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed out. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path m_folder;
    // Declared before m_doc, which is constructed from it: members are built in this order and
    // destroyed in reverse.
    CRecordingMessageBox m_messages;
    CKorvDoc m_doc{m_messages};
};

// Stores (1,1) = 4 and (2,1) = -1 of a 2 x 2 matrix. The symmetric kind mirrors -1 to (1,2), and
// the unlisted (2,2) stays 0, which gives {{4, -1}, {-1, 0}}.
constexpr const char* kMarket =
    "%%MatrixMarket matrix coordinate real symmetric\n2 2 2\n1 1 4\n2 1 -1\n";

TEST_F(MatrixFiles, OpenImportsAMatrixMarketFileIntoU) {
    const std::string path = Write("collection.mtx", kMarket);
    std::string error;
    // Starts as the opposite of the expected answer, so the call has to write it.
    bool bImported = false;
    ASSERT_TRUE(OpenDocumentFile(m_doc, path, error, &bImported)) << error;
    EXPECT_TRUE(bImported);
    EXPECT_TRUE(approx::RowsNear(m_doc.U(), {{4, -1}, {-1, 0}}, approx::Relative(0.0)));
    EXPECT_EQ(m_doc.U().Caption(), "collection.mtx");
    EXPECT_TRUE(
        approx::RowsNear(*m_doc.GetRegister('A'), {{4, -1}, {-1, 0}}, approx::Relative(0.0)))
        << "InitCalculator ran";
    EXPECT_TRUE(m_messages.Shown().empty());
}

TEST_F(MatrixFiles, OpenOfAKorvFileIsNoImport) {
    m_doc.OnNewDocument();
    m_doc.U() = FromRows({{1, 2}});
    std::string error;
    // The name says Matrix Market but the content is a Korv document, so opening has to go by the
    // content.
    const std::string path = (m_folder / "own.mtx").string();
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
    // A 2 x 2 array needs four values and the file has one, hence "1 of the 4" in the message.
    const std::string path = Write("bad.mtx", "%%MatrixMarket matrix array real general\n2 2\n1\n");
    std::string error;
    EXPECT_FALSE(OpenDocumentFile(m_doc, path, error));
    EXPECT_EQ(error, "Cannot read \"" + path + "\": the file ends after 1 of the 4 entries.");
    // The old matrix and its empty caption survive, so U may be replaced only once the text has
    // been read in full.
    EXPECT_TRUE(approx::RowsNear(m_doc.U(), {{7}}, approx::Relative(0.0)));
    EXPECT_EQ(m_doc.U().Caption(), "");
}

TEST_F(MatrixFiles, ExportChoosesTheFormatByExtension) {
    struct Row {
        const char* name;
        bool bMarket;
        bool bOk;
        EMatrixFormat format;
    };
    // Upper case extensions count, and "-" gives Csv. The name a.mtx is accepted only with bMarket
    // set. In "dir.csv/a" the dot belongs to the folder, so the file has no extension. Sniffed in
    // the refused rows is a filler that is not compared.
    const Row rows[] = {
        {"a.csv", false, true, EMatrixFormat::Csv},
        {"a.TSV", false, true, EMatrixFormat::Tsv},
        {"a.txt", false, true, EMatrixFormat::BlankText},
        {"a.mm", false, true, EMatrixFormat::MatrixMarket},
        {"a.mtx", true, true, EMatrixFormat::MatrixMarket},
        {"-", false, true, EMatrixFormat::Csv},
        {"a.mtx", false, false, EMatrixFormat::Sniffed},
        {"a.dat", false, false, EMatrixFormat::Sniffed},
        {"dir.csv/a", false, false, EMatrixFormat::Sniffed},
    };
    for (const Row& row : rows) {
        // No accepted row expects Sniffed, so a call that succeeds without setting the format is
        // noticed.
        EMatrixFormat format = EMatrixFormat::Sniffed;
        std::string error;
        EXPECT_EQ(ExportFormat(row.name, row.bMarket, format, error), row.bOk) << row.name;
        if (row.bOk) {
            EXPECT_EQ(format, row.format) << row.name;
        } else {
            EXPECT_FALSE(error.empty()) << row.name;
        }
    }
}

TEST_F(MatrixFiles, ExportAndImportThroughFiles) {
    // One third has no short decimal form, so it comes back exactly only if enough digits are
    // written.
    const CMatrix m = FromRows({{1.0 / 3.0, {2, -1}}, {0, 5}});
    for (const char* name : {"m.csv", "m.tsv", "m.txt", "m.mm"}) {
        const std::string path = (m_folder / name).string();
        std::string error;
        ASSERT_TRUE(ExportMatrixFile(m, path, FormatOfPath(path), kExactDigits, error)) << error;
        const CMatrixReadResult read = ImportMatrixFile(path);
        ASSERT_TRUE(read.m_bOk) << name << ": " << read.m_error;
        EXPECT_TRUE(
            approx::RowsNear(read.m_matrix, {{1.0 / 3.0, {2, -1}}, {0, 5}}, approx::Relative(0.0)))
            << name;
        EXPECT_EQ(read.m_matrix.Caption(), name);
    }
    // One complex element puts the whole matrix into re+imi form, so the real 0 and 5 are written
    // with +0i.
    EXPECT_EQ(Read((m_folder / "m.tsv").string()), "0.33333333333333331+0i\t2-1i\n0+0i\t5+0i\n");
}

TEST_F(MatrixFiles, ImportRefusesWhatIsNoMatrixFile) {
    const std::string missing = (m_folder / "none.csv").string();
    EXPECT_EQ(ImportMatrixFile(missing).m_error,
              "Cannot open \"" + missing + "\": No such file or directory.");
    const std::string folder = (m_folder / "sub.csv").string();
    // A folder with a matrix extension passes a check by name and must be refused for what it is.
    fs::create_directories(folder);
    EXPECT_EQ(ImportMatrixFile(folder).m_error,
              "Cannot read \"" + folder + "\": it is not a regular file.");
    const std::string ragged = Write("r.csv", "1,2\n3\n");
    EXPECT_EQ(ImportMatrixFile(ragged).m_error,
              "Cannot read \"" + ragged + "\": line 2 has 1 elements where line 1 has 2.");
}

} // namespace
