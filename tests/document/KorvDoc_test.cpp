/*
 * Checks the document's life cycle: what a new or opened document holds, how letters map to
 * registers, and how a refresh reaches the attached views. The two starting-state tests share one
 * checker, which takes the expected contents of U and its caption as arguments. The refresh tests
 * read the counters kept by the fixture's two views, where the order of attachment matters because
 * a store passes over the first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "document/ByteArchive.h"
#include "document/KorvDocFixture.h"

namespace {

// Registers InitCalculator turns into 3 x 1 zero columns; the rest keep their size.
constexpr const char* kColumnRegisters = "RCDEFGHIJKQVWXYZ";

// Walks the letters up to a terminating zero, so kAllLetters must end in one. U, A and B must all
// hold the given matrix and caption.
void ExpectStartingState(CKorvDoc& doc, const MatrixRows& u, const std::string& caption) {
    for (const char* letter = registers::kAllLetters.data(); *letter; ++letter) {
        SCOPED_TRACE(std::string("register ") + *letter);
        const CMatrix& m = *doc.GetRegister(*letter);
        if (std::string(kColumnRegisters).find(*letter) != std::string::npos) {
            EXPECT_TRUE(approx::RowsNear(m, {{0}, {0}, {0}}, approx::Relative(0.0)));
            EXPECT_EQ(m.Caption(), "");
        } else if (std::string("UAB").find(*letter) != std::string::npos) {
            EXPECT_TRUE(approx::RowsNear(m, u, approx::Relative(0.0)));
            EXPECT_EQ(m.Caption(), caption);
        } else {
            // Left for this branch are L, M, N, P, S and T, each a single zero; their captions are
            // not checked.
            EXPECT_TRUE(approx::RowsNear(m, {{0}}, approx::Relative(0.0)));
        }
    }
    EXPECT_EQ(doc.Scalar(), CComplex(0, 0));
    EXPECT_EQ(doc.Command(), "");
    EXPECT_EQ(doc.DisplayCaption(), caption);
}

TEST_F(DocumentTest, NewDocumentHasTheStartingRegisters) {
    // Leaves a scalar of 0.2 and a command text behind, so the checks below show that
    // OnNewDocument clears both.
    m_doc.EvaluateCommand("@1/5");
    m_doc.OnNewDocument();
    ExpectStartingState(m_doc, {{0}}, "");
    EXPECT_EQ(m_first.m_nLoads, 2); // the command and InitCalculator
}

TEST_F(DocumentTest, OpenLoadsUThenResetsTheOtherRegisters) {
    const MatrixRows four = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 17}};
    Set('U', four);
    Reg('U').SetCaption("four");
    CByteArchive saved;
    std::string error;
    ASSERT_TRUE(m_doc.Serialize(saved, true, error)) << error;

    // A separate document, so the matrix and caption can reach it only through the archive's
    // bytes.
    CRecordingMessageBox otherMessages;
    CKorvDoc opened(otherMessages);
    CByteArchive archive(saved.Buffer());
    ASSERT_TRUE(opened.OnOpenDocument(archive, error)) << error;
    ExpectStartingState(opened, four, "four");
}

TEST_F(DocumentTest, RegistersAreLookedUpByLetterWithoutO) {
    // Collects addresses: 25 different ones mean that no two letters share a register.
    std::set<const CMatrix*> distinct;
    for (int i = 0; i < CKorvDoc::kRegisters; ++i) {
        const char letter = registers::Letter(static_cast<int>(i));
        EXPECT_EQ(m_doc.GetRegister(letter), &m_doc.Registers()[static_cast<std::size_t>(i)]);
        distinct.insert(m_doc.GetRegister(letter));
    }
    EXPECT_EQ(distinct.size(), 25u);
    // '@' and '[' are the ASCII neighbours of 'A' and 'Z', which tests both ends of the range.
    for (char other : {'O', 'a', 'u', '@', '[', '\0', '>'})
        EXPECT_EQ(m_doc.GetRegister(other), nullptr);
    const auto table = m_doc.RegisterTable();
    EXPECT_EQ(table[0], m_doc.GetRegister('A'));
    // Letters after the missing O move down one place: R is 17 letters past A but sits at index
    // 16.
    EXPECT_EQ(table[13], m_doc.GetRegister('N'));
    EXPECT_EQ(table[14], m_doc.GetRegister('P'));
    EXPECT_EQ(table[16], m_doc.GetRegister('R'));
    EXPECT_EQ(table[24], m_doc.GetRegister('Z'));
}

TEST_F(DocumentTest, StoreRefreshSkipsTheFirstView) {
    m_doc.StoreAllViews();
    EXPECT_EQ(m_first.m_nLoads + m_first.m_nStores, 0);
    EXPECT_EQ(m_second.m_nStores, 1);
    EXPECT_TRUE(m_doc.SaveAndValidate()) << "the refresh leaves the direction to its caller";

    m_doc.LoadAllViews();
    EXPECT_EQ(m_first.m_nLoads, 1);
    EXPECT_EQ(m_second.m_nLoads, 1);
}

TEST_F(DocumentTest, RefreshResetsTheWarningCountInsideTheDocumentScope) {
    m_doc.Reporter().Report(EWarning::AddNonconformal);
    m_doc.Reporter().Report(EWarning::AddNonconformal);
    ASSERT_EQ(m_doc.Reporter().Count(), 2u);
    m_doc.UpdateAllViewsData();
    // One entry of zero: the view was refreshed once, and the two earlier reports were already
    // cleared by then.
    EXPECT_EQ(m_second.m_countsSeen, std::vector<unsigned>{0});
    EXPECT_TRUE(m_second.m_bScopeInstalled);
}

TEST_F(DocumentTest, RemovedViewIsNoLongerRefreshed) {
    m_doc.RemoveView(m_first);
    m_doc.UpdateAllViewsData();
    EXPECT_EQ(m_first.m_nLoads, 0);
    EXPECT_EQ(m_second.m_nLoads, 1);
}

} // namespace
