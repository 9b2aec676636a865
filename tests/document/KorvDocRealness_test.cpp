// Every word and statement over real operands that were on display (their
// realness scanned and recorded) and complex ones: afterwards the recorded
// realness of every register tells the truth, the display shows an imaginary
// row when U has imaginary parts, and a saved file keeps them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "document/ByteArchive.h"
#include "document/KorvDocFixture.h"

namespace {

// Sets the display's realness as the spreadsheet and console views do: from
// the recorded scan when there is one, else by scanning.
class CRealnessView : public IDocumentView {
public:
    explicit CRealnessView(CKorvDoc& doc) : m_doc(doc) {}
    void UpdateData(bool store) override {
        if (store) return;
        CMatrix& u = m_doc.U();
        m_doc.SetRealDisplay(u.IsRealKnown() ? u.IsReal() : u.ScanReal());
    }

private:
    CKorvDoc& m_doc;
};

// True when some element of m, read through the bands, has an imaginary part.
bool HasImaginaryPart(const CMatrix& m) {
    for (std::uint32_t r = 0; r < m.Rows(); ++r)
        for (std::uint32_t c = 0; c < m.Cols(); ++c)
            if (m.ElementAt(r, c).m_im != 0.0) return true;
    return false;
}

struct SRealnessCase {
    const char* m_name;
    std::vector<std::string> m_setup; // commands run first, each refreshing the display
    std::string m_command;
};

void PrintTo(const SRealnessCase& c, std::ostream* os) {
    *os << c.m_name;
}

class Realness : public DocumentTest, public testing::WithParamInterface<SRealnessCase> {
protected:
    Realness() {
        m_doc.AddView(m_display);
        Set('A', {{4, 1}, {2, 3}});
        Set('C', {{CComplex(1, 1), 2}, {3, CComplex(4, -2)}});
        Set('H', {{2, CComplex(0, 1)}, {CComplex(0, -1), 2}});
        Set('K', {{CComplex(0, 1)}});
        Set('L', {{1, 0}, {CComplex(0, 1), 2}});
        Set('T', {{1, CComplex(0, 1)}, {0, 2}});
        Set('R', {{1}, {2}});
        Set('U', {{4, 1}, {2, 3}});
        // Every register has been on display: its realness is recorded.
        for (std::size_t i = 0; i < CKorvDoc::kRegisters; ++i)
            m_doc.RegisterAt(i).ScanReal();
    }
    CRealnessView m_display{m_doc};
};

TEST_P(Realness, RecordedRealnessDisplayAndFileTellTheTruth) {
    const SRealnessCase& c = GetParam();
    for (const std::string& setup : c.m_setup)
        m_doc.EvaluateCommand(setup);
    m_doc.EvaluateCommand(c.m_command);

    for (std::size_t i = 0; i < m_doc.Registers().size(); ++i) {
        const CMatrix& reg = m_doc.Registers()[i];
        if (reg.IsRealKnown()) {
            EXPECT_EQ(reg.IsReal(), !HasImaginaryPart(reg))
                << "register " << registers::Letter(static_cast<int>(i));
        }
    }
    EXPECT_EQ(m_doc.RealDisplay(), !HasImaginaryPart(Reg('U')));

    CByteArchive archive;
    std::string error;
    ASSERT_TRUE(m_doc.Serialize(archive, true, error)) << error;
    SSideDocument reopened;
    CByteArchive reader(archive.Buffer());
    ASSERT_TRUE(reopened.m_doc.OnOpenDocument(reader, error)) << error;
    EXPECT_TRUE(SameRegister(reopened.m_doc.U(), Reg('U')));
}

INSTANTIATE_TEST_SUITE_P(
    WordsAndStatements, Realness,
    testing::Values(
        SRealnessCase{"SetImaginary", {R"t(init("x",2,2))t"}, R"t(set("i(5)",1,1))t"},
        SRealnessCase{"RowScaledByImaginary", {R"t(init("x",2,2))t"}, "elmrowop(1,i(1))"},
        SRealnessCase{"RowOperationImaginary", {R"t(init("x",2,2))t"}, "elmrowop(2,1,i(1))"},
        SRealnessCase{"QuotientByComplex", {}, "U/C"}, SRealnessCase{"SumWithComplex", {}, "U+C"},
        SRealnessCase{"DifferenceWithComplex", {}, "A-C"},
        SRealnessCase{"ProductWithComplex", {}, "A*C"}, SRealnessCase{"ScaledByComplex", {}, "K*A"},
        SRealnessCase{"JoinedWithComplex", {}, "A%C"}, SRealnessCase{"StackedOnComplex", {}, "A$C"},
        SRealnessCase{"Negation", {}, "(-C)"}, SRealnessCase{"DifferenceCancels", {}, "C-C"},
        SRealnessCase{"ImaginaryPartsCancel", {}, "C+tra(C)-C-tra(C)+A"},
        SRealnessCase{"ComplexGenerator", {}, R"t(init("x+i(y)",2,2))t"},
        SRealnessCase{"ComplexEigenvalues", {R"t(init("y-x+x*y/7",4,4))t"}, "qr_alg(U)"},
        SRealnessCase{"Inverse", {}, "inv(C)"}, SRealnessCase{"Transpose", {}, "tra(C)"},
        SRealnessCase{"Hessenberg", {}, "hess(C)"},
        SRealnessCase{"LuDecomposition", {}, "lu_decomp(C)"},
        SRealnessCase{"QrFactor", {}, "qr_factor(C)"}, SRealnessCase{"Cholesky", {}, "cholesky(H)"},
        SRealnessCase{"PartialPivotSolve", {}, "p_pivot(C,R)"},
        SRealnessCase{"CompletePivotSolve", {}, "c_pivot(C,R)"},
        SRealnessCase{"QrSolve", {}, "qr_solve(C,R)"},
        SRealnessCase{"BackwardSubstitution", {}, "backward_sub(T,R)"},
        SRealnessCase{"ForwardSubstitution", {}, "forward_sub(L,R)"},
        SRealnessCase{"PowerMethod", {}, "power_method(H,R)"},
        SRealnessCase{"ColumnMeans", {}, "c_av(C)"}, SRealnessCase{"ColumnSums", {}, "c_su(C)"},
        SRealnessCase{"CrossProducts", {}, "c_co(C)"}, SRealnessCase{"Determinant", {}, "det(C)"},
        SRealnessCase{"Modulus", {}, "abs(C)"}, SRealnessCase{"RowGather", {"C"}, "rows(2,1)"},
        SRealnessCase{"ColumnGather", {"C"}, "cols(2,1)"},
        SRealnessCase{"RowExchange", {"C"}, "exr(1,2)"},
        SRealnessCase{"ColumnExchange", {"C"}, "exc(1,2)"}, SRealnessCase{"Store", {"C"}, ">>A"}),
    [](const testing::TestParamInfo<SRealnessCase>& row) { return std::string(row.param.m_name); });

} // namespace
