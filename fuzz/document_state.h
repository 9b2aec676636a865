#pragma once
// Shared by the document harnesses: a command may be cancelled at a deadline,
// every register is read through, and the state a refused step must leave is
// kept to compare.

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "document/CommandTransaction.h"
#include "document/KorvDoc.h"
#include "document/UndoHistory.h"
#include "platform/MessageBox.h"
#include "platform/Progress.h"

namespace document_state {

// Cancels a command at its first checkpoint after half a second, so slow
// inputs are not reported as hangs; the cancel itself must keep the registers.
class CDeadline : public IProgress {
public:
    void Report(double, const char*) override {}
    bool IsCancelled() override { return Clock::now() - m_start > std::chrono::milliseconds(500); }
    void CommandStarted() override { m_start = Clock::now(); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_start = Clock::now();
};

// A new document whose commands are cancelled at the deadline.
struct CNewDocument {
    CNewDocument() {
        m_doc.SetProgress(&m_deadline);
        m_doc.OnNewDocument();
    }
    CDeadline m_deadline;
    CSilentMessageBox m_messages;
    CKorvDoc m_doc{m_messages};
};

// Reads every element, so the sanitizers see any row that lost its storage.
inline void ReadAll(const CMatrix& m) {
    volatile double sink = 0.0;
    for (std::uint32_t r = 0; r < m.Rows(); ++r)
        for (std::uint32_t c = 0; c < m.Cols(); ++c)
            sink = sink + m.ElementAt(r, c).m_re;
}

// The registers (bit for bit, caches included), the scalar, the set
// statement's state and the undo position of a document.
struct SKept {
    explicit SKept(CKorvDoc& doc)
        : m_scalar(doc.Scalar()), m_formula(doc.SetStatementFormula()),
          m_nRow(doc.SetStatementRow()), m_nCol(doc.SetStatementCol()),
          m_nDone(doc.History().DoneCount()) {
        for (const CMatrix& reg : doc.Registers())
            m_registers.push_back(ExactCopy(reg));
    }
    // The same registers, scalar and set statement; the undo position too when bPosition.
    bool Same(CKorvDoc& doc, bool bPosition = true) const {
        for (std::size_t i = 0; i < m_registers.size(); ++i)
            if (!m_registers[i].IsIdenticalTo(doc.RegisterAt(i))) return false;
        return std::memcmp(&m_scalar, &doc.Scalar(), sizeof m_scalar) == 0 &&
               m_formula == doc.SetStatementFormula() && m_nRow == doc.SetStatementRow() &&
               m_nCol == doc.SetStatementCol() &&
               (!bPosition || m_nDone == doc.History().DoneCount());
    }
    std::vector<CMatrix> m_registers;
    CComplex m_scalar;
    std::string m_formula;
    std::int32_t m_nRow, m_nCol;
    std::size_t m_nDone;
};

} // namespace document_state
