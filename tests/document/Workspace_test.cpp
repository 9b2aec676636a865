// Whole workspaces in a numpy archive: every register at its size, the
// scalar and the expression history back as they were, bit for bit; an
// archive numpy wrote gives the registers it names; a damaged file changes
// nothing.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "document/KorvDoc.h"
#include "document/Workspace.h"
#include "exchange/NumpyArchive.h"
#include "exchange/NumpyArray.h"
#include "exchange/ZipArchive.h"
#include "platform/MessageBox.h"
#include "support/MatrixRows.h"
#include "support/ScratchFolder.h"
#include "words/RegisterLetters.h"

namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Everything a workspace keeps of a register, compared field by field (the
// 2-norm and maximum norm only when they hold: their stale values are not kept).
testing::AssertionResult SameRegister(const CMatrix& a, const CMatrix& b) {
    // Sizes come first: the loops below run over a's rows and columns and read b at the same
    // places.
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols())
        return testing::AssertionFailure() << "size " << a.Rows() << "x" << a.Cols();
    for (std::uint32_t r = 0; r < a.Rows(); ++r)
        for (std::uint32_t c = 0; c < a.Cols(); ++c)
            if (!SameBits(a.ElementAt(r, c).m_re, b.ElementAt(r, c).m_re) ||
                !SameBits(a.ElementAt(r, c).m_im, b.ElementAt(r, c).m_im))
                return testing::AssertionFailure() << "element " << r + 1 << "," << c + 1;
    // Each result is compared twice, as a number and as the flag that says whether it holds. A
    // kept number that came back marked as valid, or a valid one that came back unmarked, fails
    // even when its bits are right.
    const bool bSame = a.Caption() == b.Caption() && a.IsReal() == b.IsReal() &&
                       a.IsRealKnown() == b.IsRealKnown() &&
                       SameBits(a.Determinant().m_re, b.Determinant().m_re) &&
                       SameBits(a.Determinant().m_im, b.Determinant().m_im) &&
                       a.HasDeterminant() == b.HasDeterminant() &&
                       SameBits(a.Condition(), b.Condition()) &&
                       a.HasCondition() == b.HasCondition() && SameBits(a.Norm1(), b.Norm1()) &&
                       a.HasNorm1() == b.HasNorm1() && SameBits(a.Norm2(), b.Norm2()) &&
                       a.HasNorm2() == b.HasNorm2() && SameBits(a.NormMax(), b.NormMax()) &&
                       a.HasNormMax() == b.HasNormMax();
    if (!bSame) return testing::AssertionFailure() << "caption, realness or results differ";
    return testing::AssertionSuccess();
}

// Register k: a size of its own (one at the element limit, one without
// elements), real or complex, with the values text loses.
CMatrix MixedRegister(int k) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 2048 x 2048 is 4194304 elements, the most a matrix may hold.
    if (k == 0) return CMatrix(2048, 2048);
    // Returns before the lines below, which write to element (0, 0) and so need a matrix with at
    // least one element.
    if (k == 1) return CMatrix(4, 0);
    // Gives 1 to 7 rows and 2 to 6 columns, so element (0, 0) exists. Register 7, for example, is
    // 1 x 4 and register 12 is 6 x 4.
    CMatrix m(static_cast<std::uint32_t>(k % 7 + 1), static_cast<std::uint32_t>(k % 5 + 2));
    for (std::uint32_t r = 0; r < m.Rows(); ++r)
        for (std::uint32_t c = 0; c < m.Cols(); ++c)
            m.SetElement(r, c, CComplex(r * 0.1 - c / 3.0 + k, k % 2 == 0 ? 0.0 : -1.0 / (c + 1)));
    // Odd registers are complex and get the smallest subnormal as an imaginary part here; even
    // ones keep zero. The real part is -0.0 for multiples of three and NaN otherwise.
    m.SetElement(0, 0, CComplex(k % 3 == 0 ? -0.0 : nan, k % 2 == 0 ? 0.0 : 5e-324));
    // Register 7 gets a caption with bytes above ASCII, so text that is not plain ASCII has to
    // come back too.
    m.SetCaption("register " + std::to_string(k) + (k == 7 ? " \xC3\xA9t\xC3\xA9" : ""));
    // Some realness scans made, some flags kept unverified as a file gives them.
    if (k % 4 != 3)
        m.ScanReal();
    else
        m.KeepUnverifiedRealness(k % 2 == 0);
    // Values that hold and values kept from a file that do not.
    m.KeepUnverifiedResults({k * 1.5, -0.0},
                            k == 5 ? std::numeric_limits<double>::infinity() : 1e300, 1.0 / 3.0);
    // These setters repeat the numbers just kept as unverified, so what varies between registers
    // is whether a value holds. Register 3 holds both determinant and condition, register 4 holds
    // neither and has just the kept numbers.
    if (k % 3 == 0) m.SetDeterminant({k * 1.5, -0.0});
    if (k % 2 == 1) m.SetCondition(k == 5 ? std::numeric_limits<double>::infinity() : 1e300);
    m.SetNorm1(1.0 / 3.0);
    if (k > 10) m.SetNormMax(k);
    if (k == 12) m.SetNorm2(-0.0);
    return m;
}

// The messages are declared before the two documents because both take them in their constructors;
// members are destroyed in reverse, so they also outlive the documents. m_doc writes and
// m_reopened reads, so nothing can match merely because it was still in memory.
class Workspaces : public testing::Test {
protected:
    CScratchFolder m_folder{"workspace"};
    CRecordingMessageBox m_messages;
    CKorvDoc m_doc{m_messages};
    CKorvDoc m_reopened{m_messages};
};

TEST_F(Workspaces, EveryRegisterTheScalarAndHistoryComeBackBitForBit) {
    m_doc.OnNewDocument();
    for (int k = 0; k < registers::kCount; ++k)
        *m_doc.GetRegister(registers::Letter(k)) = MixedRegister(k);
    // A is register 0, the one of 2048 x 2048, so this is its very last element. A value there
    // shows that the large array is read to its end.
    m_doc.GetRegister('A')->SetElement(2047, 2047, CComplex(-1.25, 0));
    m_doc.SetScalar({std::numeric_limits<double>::quiet_NaN(), -0.0});
    // The second command holds quotes and commas, which the stored history must bring back
    // unchanged.
    const std::vector<std::string> history = {"inv(A)", "init(\"x+y\",3,3)", "A%+B"};
    const std::string path = m_folder.Path("ws.npz");
    std::string error;
    ASSERT_TRUE(SaveWorkspace(m_doc, history, path, error)) << error;

    m_reopened.OnNewDocument();
    std::vector<std::string> readHistory;
    std::string note;
    ASSERT_TRUE(OpenWorkspace(m_reopened, path, readHistory, note, error)) << error;
    for (const char letter : std::string_view(registers::kAllLetters.data()))
        EXPECT_TRUE(SameRegister(*m_reopened.GetRegister(letter), *m_doc.GetRegister(letter)))
            << letter;
    EXPECT_TRUE(SameBits(m_reopened.Scalar().m_re, m_doc.Scalar().m_re));
    EXPECT_TRUE(SameBits(m_reopened.Scalar().m_im, -0.0));
    EXPECT_EQ(readHistory, history);
    EXPECT_EQ(note, "");
}

// The archive holds plain arrays and no workspace record. A and Q are register letters and are
// read, weights is not and ends up in the note, and C is not in the archive and must stay as it
// was.
TEST_F(Workspaces, AnArchiveNumpyWroteGivesTheRegistersItNames) {
    m_doc.OnNewDocument();
    const CMatrix before = *m_doc.GetRegister('C');
    std::string archive, error;
    ASSERT_TRUE(WriteZipArchive({{"A.npy", WriteNpy(FromRows({{1, 2}, {3, 4}}))},
                                 {"weights.npy", WriteNpy(FromRows({{9}}))},
                                 {"Q.npy", WriteNpy(FromRows({{{0, 1}}}))}},
                                archive, error));
    const std::string path = m_folder.Write("numpy.npz", archive);
    // Starts with an entry to show that a successful open replaces the list: without a record in
    // the archive it comes back empty.
    std::vector<std::string> history = {"left alone?"};
    std::string note;
    ASSERT_TRUE(OpenWorkspace(m_doc, path, history, note, error)) << error;
    EXPECT_TRUE(SameBits(m_doc.GetRegister('A')->ElementAt(1, 0).m_re, 3.0));
    EXPECT_EQ(m_doc.GetRegister('A')->Caption(), "numpy.npz");
    EXPECT_EQ(m_doc.GetRegister('Q')->ElementAt(0, 0).m_im, 1.0);
    EXPECT_TRUE(SameRegister(*m_doc.GetRegister('C'), before));
    EXPECT_EQ(note, "Not registers, so not read: weights.npy.");
    EXPECT_TRUE(history.empty());
}

TEST_F(Workspaces, ABadArchiveChangesNothing) {
    m_doc.OnNewDocument();
    std::string good;
    std::string error;
    ASSERT_TRUE(SaveWorkspace(m_doc, {}, m_folder.Path("good.npz"), error));
    // A zip archive keeps its directory at the end, so the first half of a valid file, used below
    // as "cut.npz", cannot be opened.
    good = CScratchFolder::Read(m_folder.Path("good.npz"));
    std::string badText, brokenText, badArray, noRegisters, newer;
    // Four of the archives carry a valid A.npy holding 7 beside the faulty part. A reader that
    // stored A before it had checked the rest would be caught by the comparison of register A.
    ASSERT_TRUE(WriteZipArchive({{"A.npy", WriteNpy(FromRows({{7}}))},
                                 {kWorkspaceMember, R"({"version": 1, "scalar": 5})"}},
                                badText, error));
    ASSERT_TRUE(WriteZipArchive(
        {{"A.npy", WriteNpy(FromRows({{7}}))}, {"B.npy", "\x93NUMPY broken"}}, badArray, error));
    ASSERT_TRUE(WriteZipArchive({{"A.npy", WriteNpy(FromRows({{7}}))}, {kWorkspaceMember, "{"}},
                                brokenText, error));
    ASSERT_TRUE(WriteZipArchive({{"x.npy", WriteNpy(FromRows({{7}}))}}, noRegisters, error));
    // The scalar is well formed here, so the version number is the one reason to refuse this
    // record.
    ASSERT_TRUE(WriteZipArchive({{"A.npy", WriteNpy(FromRows({{7}}))},
                                 {kWorkspaceMember, R"({"version": 2, "scalar": ["1", "0"]})"}},
                                newer, error));
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"cut.npz", good.substr(0, good.size() / 2), "the zip archive cannot be read"},
        {"text.npz", badText, "workspace.json is not a workspace record"},
        {"broken.npz", brokenText, "workspace.json is not a workspace record"},
        {"array.npz", badArray, "B.npy: "},
        {"none.npz", noRegisters, "holds no array named by a register letter"},
        {"newer.npz", newer, "a workspace version this program does not know"},
        {"plain.npz", "1,2\n", "the zip archive cannot be read"},
    };
    m_doc.EvaluateCommand("A*2");
    // Snapshots taken after the command and before the loop; as no case may change the document,
    // the same two serve all of them.
    const CMatrix a = *m_doc.GetRegister('A');
    const CMatrix u = m_doc.U();
    for (const auto& bad : cases) {
        const std::string path = m_folder.Write(bad.name, bad.bytes);
        std::vector<std::string> history = {"kept"};
        std::string note;
        EXPECT_FALSE(OpenWorkspace(m_doc, path, history, note, error)) << bad.name;
        EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.name << ": " << error;
        // rfind with position 0 can match at the start alone, so this checks that the message
        // begins with the path; the reason may stand anywhere in it.
        EXPECT_EQ(error.rfind("Cannot read \"" + path + "\": ", 0), 0u) << error;
        EXPECT_TRUE(SameRegister(*m_doc.GetRegister('A'), a)) << bad.name;
        EXPECT_TRUE(SameRegister(m_doc.U(), u)) << bad.name;
        // On failure the caller's history is left alone, unlike a successful open.
        EXPECT_EQ(history, std::vector<std::string>{"kept"});
    }
}

} // namespace
