// Matrix files by name: formats by extension, imports and exports through
// the file system.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "exchange/MatrixExchange.h"
#include "exchange/NumberText.h"
#include "support/Approx.h"
#include "support/ScratchFolderTest.h"

namespace {

class MatrixFiles : public CScratchFolderTest {
protected:
    MatrixFiles() : CScratchFolderTest("exchange") {}
};

TEST_F(MatrixFiles, ExportChoosesTheFormatByExtension) {
    struct Row {
        const char* name;
        bool bMarket;
        bool bOk;
        EMatrixFormat format;
    };
    // A name ending in ".mm" needs no flag, while ".mtx" is refused unless Matrix Market is asked
    // for. In "dir.csv/a" the dot belongs to the folder, so the file has no extension. The format
    // of a refused row is not compared.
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
    // One complex element is enough to make the files complex. The tolerance of zero below means
    // that 1/3 must come back exactly, which the digits of kExactDigits allow.
    const CMatrix m = FromRows({{1.0 / 3.0, {2, -1}}, {0, 5}});
    for (const char* name : {"m.csv", "m.tsv", "m.txt", "m.mm"}) {
        const std::string path = Path(name);
        std::string error;
        ASSERT_TRUE(
            ExportMatrixFile(m, path, FormatOfPath(path), SWriteOptions{kExactDigits}, error))
            << error;
        const CMatrixReadResult read = ReadMatrixFile(path, FormatOfPath(path));
        ASSERT_TRUE(read.m_bOk) << name << ": " << read.m_error;
        EXPECT_TRUE(
            approx::RowsNear(read.m_matrix, {{1.0 / 3.0, {2, -1}}, {0, 5}}, approx::Relative(0.0)))
            << name;
        // The caption is the file name without its folder.
        EXPECT_EQ(read.m_matrix.Caption(), name);
    }
    // With one complex element in the matrix, all are written in complex form: 0 becomes "0+0i"
    // and 5 becomes "5+0i".
    EXPECT_EQ(Read(Path("m.tsv")), "0.33333333333333331+0i\t2-1i\n0+0i\t5+0i\n");
}

TEST_F(MatrixFiles, ImportRefusesWhatIsNoMatrixFile) {
    const std::string missing = Path("none.csv");
    EXPECT_EQ(ReadMatrixFile(missing, FormatOfPath(missing)).m_error,
              "Cannot open \"" + missing + "\": No such file or directory.");
    // The folder is named like a matrix file on purpose: it passes the choice of format by
    // extension, and the refusal has to come from looking at what the path is.
    const std::string folder = Path("sub.csv");
    std::filesystem::create_directories(folder);
    EXPECT_EQ(ReadMatrixFile(folder, FormatOfPath(folder)).m_error,
              "Cannot open \"" + folder + "\": it is a folder, not a matrix file.");
    // The error counts elements against the first row and names the line, here the second one with
    // one element instead of two.
    const std::string ragged = Write("r.csv", "1,2\n3\n");
    EXPECT_EQ(ReadMatrixFile(ragged, FormatOfPath(ragged)).m_error,
              "Cannot read \"" + ragged + "\": line 2 has 1 elements where line 1 has 2.");
}

} // namespace
