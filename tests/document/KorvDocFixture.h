#pragma once
// A document on a recording message box with a view that counts its refreshes,
// for the tests that walk command texts through EvaluateCommand.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "document/DocumentView.h"
#include "document/KorvDoc.h"
#include "language/InterpreterMatrices.h"
#include "platform/MessageBox.h"

// Records every exchange it is asked for, with the reporter count it saw.
class CCountingView : public IDocumentView {
public:
    explicit CCountingView(CKorvDoc& doc) : m_doc(doc) {}
    void UpdateData(bool store) override {
        (store ? m_nStores : m_nLoads)++;
        m_countsSeen.push_back(m_doc.Reporter().Count());
        m_bScopeInstalled = m_bScopeInstalled && &CurrentWarningReporter() == &m_doc.Reporter();
    }
    void Reset() {
        m_nLoads = m_nStores = 0;
        m_countsSeen.clear();
    }

    CKorvDoc& m_doc;
    int m_nLoads = 0;
    int m_nStores = 0;
    std::vector<unsigned> m_countsSeen;
    bool m_bScopeInstalled = true;
};

// Everything a command may change in a document, to compare a document before
// and after a command, or two documents after two commands.
struct SDocumentState {
    std::vector<CMatrix> m_registers; // in storage order
    CComplex m_scalar;
    std::int32_t m_nSetRow = 0;
    std::int32_t m_nSetCol = 0;
    std::string m_setFormula;
    bool m_bDeterminant = false;
    bool m_bCondition = false;
    bool m_bNorm = false;
};

inline SDocumentState StateOf(const CKorvDoc& doc) {
    return {std::vector<CMatrix>(doc.Registers().begin(), doc.Registers().end()),
            doc.Scalar(),
            doc.SetStatementRow(),
            doc.SetStatementCol(),
            doc.SetStatementFormula(),
            doc.ShowsDeterminant(),
            doc.ShowsCondition(),
            doc.ShowsNorm()};
}

// Equal bit for bit, so that NaN equals NaN and -0 differs from +0.
inline bool SameBits(const CComplex& a, const CComplex& b) {
    return std::memcmp(&a.m_re, &b.m_re, sizeof(double)) == 0 &&
           std::memcmp(&a.m_im, &b.m_im, sizeof(double)) == 0;
}

// The same size, elements (read through the bands), caption and transpose mark.
inline testing::AssertionResult SameRegister(const CMatrix& a, const CMatrix& b) {
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols())
        return testing::AssertionFailure()
               << a.Rows() << "x" << a.Cols() << " against " << b.Rows() << "x" << b.Cols();
    for (std::uint32_t r = 0; r < a.Rows(); ++r)
        for (std::uint32_t c = 0; c < a.Cols(); ++c)
            if (!SameBits(a.ElementAt(r, c), b.ElementAt(r, c)))
                return testing::AssertionFailure() << "element (" << r + 1 << "," << c + 1 << ")";
    if (a.Caption() != b.Caption())
        return testing::AssertionFailure() << "captions " << a.Caption() << " and " << b.Caption();
    if (a.IsTransposeMarked() != b.IsTransposeMarked())
        return testing::AssertionFailure() << "marks";
    return testing::AssertionSuccess();
}

inline testing::AssertionResult SameState(const SDocumentState& a, const SDocumentState& b) {
    for (std::size_t i = 0; i < a.m_registers.size(); ++i)
        if (testing::AssertionResult same = SameRegister(a.m_registers[i], b.m_registers[i]); !same)
            return testing::AssertionFailure()
                   << "register " << registers::Letter(static_cast<int>(i)) << ": "
                   << same.message();
    if (!SameBits(a.m_scalar, b.m_scalar))
        return testing::AssertionFailure() << "scalar " << a.m_scalar.m_re << "," << a.m_scalar.m_im
                                           << " and " << b.m_scalar.m_re << "," << b.m_scalar.m_im;
    if (a.m_nSetRow != b.m_nSetRow || a.m_nSetCol != b.m_nSetCol ||
        a.m_setFormula != b.m_setFormula)
        return testing::AssertionFailure() << "set position or formula";
    if (a.m_bDeterminant != b.m_bDeterminant || a.m_bCondition != b.m_bCondition ||
        a.m_bNorm != b.m_bNorm)
        return testing::AssertionFailure() << "display flags";
    return testing::AssertionSuccess();
}

// Every member of a matrix, as text, so two images differ when anything does.
inline std::string Image(const CMatrix& m) {
    std::ostringstream text;
    text.precision(17);
    text << m.Rows() << 'x' << m.Cols() << ' ' << m.Caption() << '|' << m.Kind() << '|'
         << m.InitFormula() << '|' << m.Determinant().m_re << ',' << m.Determinant().m_im << ' '
         << m.Condition() << ' ' << m.Norm1() << ' ' << m.Norm2() << ' ' << m.NormMax() << ' '
         << m.HasDeterminant() << m.HasCondition() << m.HasNorm1() << m.HasNorm2() << m.HasNormMax()
         << m.IsRealKnown() << m.IsReal() << m.IsTransposeMarked() << m.RowSwaps() << m.ColSwaps();
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j)
            text << ' ' << m.ElementAt(i, j).m_re << ',' << m.ElementAt(i, j).m_im;
    return text.str();
}

// A second document beside the fixture's, to run a reference command on.
struct SSideDocument {
    SSideDocument() { m_doc.OnNewDocument(); }
    CRecordingMessageBox m_messages;
    CKorvDoc m_doc{m_messages};
};

class DocumentTest : public testing::Test {
protected:
    DocumentTest() {
        m_doc.AddView(m_first);
        m_doc.AddView(m_second);
        m_doc.OnNewDocument();
        m_first.Reset();
        m_second.Reset();
    }

    CMatrix& Reg(char letter) { return *m_doc.GetRegister(letter); }
    void Set(char letter, const MatrixRows& rows) { Reg(letter) = FromRows(rows); }

    CRecordingMessageBox m_messages;
    CKorvDoc m_doc{m_messages};
    CCountingView m_first{m_doc};
    CCountingView m_second{m_doc};
};
