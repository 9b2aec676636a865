// Runs up to four command lines of arbitrary bytes through EvaluateCommand on
// one document (question boxes answered with their default). No command may
// fault; afterwards every register is readable and U saves and reloads to the
// same matrix. A command refused as not understood must change nothing at all:
// every register (bit for bit, caches included), the scalar and the set
// statement's state stay. A command still running after half a second is cancelled, so
// slow inputs are not reported as hangs; cancelling must keep the registers.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "document/CommandTransaction.h"
#include "document/UndoHistory.h"
#include "file_round_trip.h"
#include "fuzz_input.h"
#include "platform/Progress.h"

namespace {

// Cancels a command at its first checkpoint after the deadline.
class CDeadline : public IProgress {
public:
    void Report(double, const char*) override {}
    bool IsCancelled() override { return Clock::now() - m_start > std::chrono::milliseconds(500); }
    void CommandStarted() override { m_start = Clock::now(); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_start = Clock::now();
};

// Reads every element, so the sanitizers see any row that lost its storage.
void ReadAll(const CMatrix& m) {
    volatile double sink = 0.0;
    for (std::uint32_t r = 0; r < m.Rows(); ++r)
        for (std::uint32_t c = 0; c < m.Cols(); ++c)
            sink = sink + m.ElementAt(r, c).m_re;
}

// Everything a refused command must leave as it was.
struct SKept {
    explicit SKept(CKorvDoc& doc)
        : m_scalar(doc.Scalar()), m_formula(doc.SetStatementFormula()),
          m_nRow(doc.SetStatementRow()), m_nCol(doc.SetStatementCol()),
          m_nDone(doc.History().DoneCount()) {
        for (const CMatrix& reg : doc.Registers())
            m_registers.push_back(ExactCopy(reg));
    }
    bool Same(CKorvDoc& doc) const {
        for (std::size_t i = 0; i < m_registers.size(); ++i)
            if (!m_registers[i].IsIdenticalTo(doc.RegisterAt(i))) return false;
        return std::memcmp(&m_scalar, &doc.Scalar(), sizeof m_scalar) == 0 &&
               m_formula == doc.SetStatementFormula() && m_nRow == doc.SetStatementRow() &&
               m_nCol == doc.SetStatementCol() && m_nDone == doc.History().DoneCount();
    }
    std::vector<CMatrix> m_registers;
    CComplex m_scalar;
    std::string m_formula;
    std::int32_t m_nRow, m_nCol;
    std::size_t m_nDone;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSilentMessageBox messages;
    CKorvDoc doc(messages);
    CDeadline deadline;
    doc.SetProgress(&deadline);
    doc.OnNewDocument();
    for (const std::string& command : fuzz_input::Lines(data, size, 4)) {
        if (!fuzz_input::StaysSmall(command)) return 0;
        const SKept kept(doc);
        doc.EvaluateCommand(command);
        if (doc.LastOutcome().m_status == ECommandStatus::Refused && !kept.Same(doc))
            __builtin_trap();
    }
    for (const CMatrix& reg : doc.Registers())
        ReadAll(reg);
    if (!file_round_trip::SavesAndReloads(doc, false)) __builtin_trap();
    return 0;
}
