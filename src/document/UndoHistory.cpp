#include "document/UndoHistory.h"

#include <array>
#include <cstring>
#include <new>

#include "document/CommandTransaction.h"
#include "document/KorvDoc.h"
#include "language/ExprEvaluator.h"
#include "platform/MemoryBudget.h"
#include "platform/MessageBox.h"

namespace {
// Equal bit for bit, so that NaN equals the same NaN and -0 differs from 0.
bool SameBits(const CComplex& a, const CComplex& b) {
    return std::memcmp(&a.m_re, &b.m_re, sizeof a.m_re) == 0 &&
           std::memcmp(&a.m_im, &b.m_im, sizeof a.m_im) == 0;
}
} // namespace

// Texts count by capacity, maps by size and rows by length, so spare row storage is left out. With
// 16-byte elements, 100 rows of length 100 add 160,000 bytes plus 100 times sizeof(CVector).
std::uint64_t MatrixBytes(const CMatrix& matrix) {
    std::uint64_t bytes = sizeof(CMatrix) + matrix.Caption().capacity() +
                          matrix.InitFormula().capacity() + matrix.Kind().capacity() +
                          sizeof(std::uint32_t) * (matrix.RowMap().size() + matrix.ColMap().size());
    for (std::uint32_t i = 0; i < matrix.Rows(); ++i)
        bytes += sizeof(CVector) + sizeof(CComplex) * matrix.Row(i).GetLength();
    return bytes;
}

// What a command changes besides the registers.
struct CUndoHistory::SData {
    CComplex scalar;
    std::int32_t setRow = 1;
    std::int32_t setCol = 1;
    std::string setFormula;

    static SData Of(const CKorvDoc& doc) {
        return {doc.Scalar(), doc.SetStatementRow(), doc.SetStatementCol(),
                doc.SetStatementFormula()};
    }
    bool operator==(const SData& other) const {
        // Settle relies on this to find a step in which no register changed.
        return SameBits(scalar, other.scalar) && setRow == other.setRow && setCol == other.setCol &&
               setFormula == other.setFormula;
    }
    void Into(CKorvDoc& doc) const {
        doc.SetScalar(scalar);
        doc.RestoreSetStatement(setFormula, setRow, setCol);
    }
};

// How the views show the document: put back with a step, but a change of it
// alone (a block shown, a command that computed nothing new) is no step.
struct CUndoHistory::SDisplay {
    std::string command;
    std::string caption;
    bool realDisplay = false;
    EScalarResult result = EScalarResult::None;

    static SDisplay Of(const CKorvDoc& doc) {
        return {doc.Command(), doc.DisplayCaption(), doc.RealDisplay(), doc.ScalarResult()};
    }
    void Into(CKorvDoc& doc) const {
        doc.SetCommand(command);
        doc.SetDisplayCaption(caption);
        doc.SetRealDisplay(realDisplay);
        doc.ShowScalarResult(result);
    }
};

struct CUndoHistory::SStep {
    struct SChange {
        std::size_t index; // in storage order
        std::shared_ptr<CMatrix> before;
        std::shared_ptr<CMatrix> after;
    };
    std::string label;
    std::vector<SChange> changes;
    SData before;
    SData after;
    SDisplay displayBefore;
    SDisplay displayAfter;
    std::uint64_t bytes = 0;
    std::uint64_t serial = 0; // names the state after the step
};

// m_pState is assigned after all the pointers are filled, which is why Settle and Record
// dereference them without a null check.
struct CUndoHistory::SState {
    std::array<std::shared_ptr<CMatrix>, CKorvDoc::kRegisters> registers;
    SData data;
    SDisplay display;
};

// Defined here because destroying the unique_ptr members needs SStep and SState to be complete
// types, which they are not in the header.
CUndoHistory::CUndoHistory() = default;
CUndoHistory::~CUndoHistory() = default;

// With 16 GiB reported and no figure set, the steps may hold 2 GiB. The memory is asked for anew
// on each call.
std::uint64_t CUndoHistory::Budget() const {
    return m_nBudget != 0 ? m_nBudget : MemoryBudget::AvailableBytes() / kHistoryShare;
}

std::uint64_t CUndoHistory::DocumentLimit() const {
    return m_nDocumentLimit != 0 ? m_nDocumentLimit
                                 : MemoryBudget::AvailableBytes() / kDocumentShare;
}

void CUndoHistory::Forget() {
    // What came before is out of reach: the state now is a new one.
    m_nBaseSerial = ++m_nSerial;
    m_steps.clear();
    m_nDone = 0;
    m_nBytes = 0;
    m_pState.reset();
}

// A copy of the document fits beside it.
bool CUndoHistory::Fits(const CKorvDoc& doc) const {
    std::uint64_t bytes = 0;
    for (const CMatrix& reg : doc.Registers())
        bytes += MatrixBytes(reg);
    return bytes <= DocumentLimit();
}

void CUndoHistory::Restart(const CKorvDoc& doc) {
    Forget();
    m_pendingLabel.clear();
    m_commandLabel.clear();
    m_bRestored = false;
    if (!Fits(doc)) return; // the next settle that finds it small enough starts afresh
    auto state = std::make_unique<SState>();
    for (std::size_t i = 0; i < state->registers.size(); ++i)
        state->registers[i] = std::make_shared<CMatrix>(ExactCopy(doc.RegisterAt(i)));
    state->data = SData::Of(doc);
    state->display = SDisplay::Of(doc);
    m_pState = std::move(state);
}

void CUndoHistory::BeginCommand(const CKorvDoc& doc, const std::string& text) {
    if (m_commandLabel.empty())
        m_pendingLabel = text;
    else
        m_pendingLabel = std::move(m_commandLabel);
    m_commandLabel.clear();
    m_bInCommand = true;
    NoteDisplay(doc);
}

void CUndoHistory::NoteDisplay(const CKorvDoc& doc) {
    if (m_pState) m_pState->display = SDisplay::Of(doc);
}

void CUndoHistory::Settle(const CKorvDoc& doc) noexcept {
    try {
        if (!m_pState || !Fits(doc)) {
            Restart(doc);
            return;
        }
        if (m_bInCommand) return; // the command's own refresh at its end records it
        if (m_bRestored) {
            m_bRestored = false;
            return;
        }
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < m_pState->registers.size(); ++i) {
            const CMatrix& now = doc.RegisterAt(i);
            CMatrix& kept = *m_pState->registers[i];
            if (!now.IsIdenticalButForScan(kept)) {
                changed.push_back(i);
            } else if (!now.IsIdenticalTo(kept)) {
                // The same version, scanned since: every step holding it may know.
                kept.TakeScanFrom(now);
            }
        }
        if (changed.empty() && SData::Of(doc) == m_pState->data) {
            m_pendingLabel.clear();
            return;
        }
        Record(doc, changed);
    } catch (const std::bad_alloc&) {
        Forget(); // no room for the history: it starts again from the document later
    }
}

namespace {

// The label of a step no command made: the registers it changed.
std::string ChangeLabel(const std::vector<std::size_t>& changed) {
    std::string label = changed.empty() ? "change of the scalar register" : "change of ";
    for (std::size_t k = 0; k < changed.size(); ++k) {
        if (k > 0) label += ", ";
        label += registers::Letter(static_cast<int>(changed[k]));
    }
    return label;
}

} // namespace

void CUndoHistory::Record(const CKorvDoc& doc, const std::vector<std::size_t>& changed) {
    auto step = std::make_unique<SStep>();
    step->label = m_pendingLabel.empty() ? ChangeLabel(changed) : m_pendingLabel;
    step->serial = ++m_nSerial;
    step->bytes = sizeof(SStep) + step->label.capacity();
    for (std::size_t index : changed) {
        auto after = std::make_shared<CMatrix>(ExactCopy(doc.RegisterAt(index)));
        // Each version is counted once: the after of a step is the before of
        // the next step that changes the register, or the kept current one.
        step->bytes += MatrixBytes(*m_pState->registers[index]);
        step->changes.push_back({index, m_pState->registers[index], std::move(after)});
    }
    step->before = m_pState->data;
    step->after = SData::Of(doc);
    step->displayBefore = m_pState->display;
    step->displayAfter = SDisplay::Of(doc);
    while (m_steps.size() > m_nDone) {
        m_nBytes -= m_steps.back()->bytes;
        m_steps.pop_back();
    }
    // The step goes in first: should that run out of memory, the state is whole.
    SStep& kept = *step;
    m_steps.push_back(std::move(step));
    m_nBytes += kept.bytes;
    m_nDone = m_steps.size();
    for (const SStep::SChange& change : kept.changes)
        m_pState->registers[change.index] = change.after;
    m_pState->data = kept.after;
    m_pState->display = kept.displayAfter;
    m_pendingLabel.clear();
    const std::uint64_t budget = Budget();
    while (m_steps.size() > 1 && (m_nBytes > budget || m_steps.size() > m_nStepLimit))
        DropOldest();
}

void CUndoHistory::DropOldest() {
    m_nBaseSerial = m_steps.front()->serial;
    m_nBytes -= m_steps.front()->bytes;
    m_steps.pop_front();
    if (m_nDone > 0) --m_nDone;
}

// Writes one side of the step into the document, its after for a redo and its before for an undo.
// Moving m_nDone is left to the caller.
void CUndoHistory::Apply(CKorvDoc& doc, SStep& step, bool after) {
    // Copies first, so that running out of memory leaves the document as it was.
    std::vector<CMatrix> copies;
    copies.reserve(step.changes.size());
    for (const SStep::SChange& change : step.changes)
        copies.push_back(ExactCopy(after ? *change.after : *change.before));
    for (std::size_t k = 0; k < step.changes.size(); ++k) {
        const SStep::SChange& change = step.changes[k];
        // The document receives its own copy while m_pState takes the shared version; giving the
        // document the shared one would let its later edits reach the steps.
        doc.RegisterAt(change.index) = std::move(copies[k]);
        m_pState->registers[change.index] = after ? change.after : change.before;
    }
    const SData& data = after ? step.after : step.before;
    const SDisplay& display = after ? step.displayAfter : step.displayBefore;
    data.Into(doc);
    display.Into(doc);
    m_pState->data = data;
    m_pState->display = display;
    m_pendingLabel.clear();
    m_bRestored = true;
}

bool CUndoHistory::Undo(CKorvDoc& doc) {
    if (!CanUndo() || !m_pState) return false;
    // With 3 steps done, the one at index 2 is undone and m_nDone becomes 2, which is the index
    // Redo then applies.
    SStep& step = *m_steps[m_nDone - 1];
    // The display as the user leaves it is what a redo shows again.
    step.displayAfter = SDisplay::Of(doc);
    Apply(doc, step, false);
    // Moved after Apply, so a bad_alloc while it copies leaves the position in the history as it
    // was.
    --m_nDone;
    return true;
}

bool CUndoHistory::Redo(CKorvDoc& doc) {
    if (!CanRedo() || !m_pState) return false;
    Apply(doc, *m_steps[m_nDone], true);
    ++m_nDone;
    return true;
}

std::uint64_t CUndoHistory::Position() const {
    return m_nDone > 0 ? m_steps[m_nDone - 1]->serial : m_nBaseSerial;
}

std::string CUndoHistory::UndoLabel() const {
    return CanUndo() ? m_steps[m_nDone - 1]->label : std::string();
}

std::string CUndoHistory::RedoLabel() const {
    return CanRedo() ? m_steps[m_nDone]->label : std::string();
}

std::vector<std::string> CUndoHistory::Labels() const {
    std::vector<std::string> labels;
    labels.reserve(m_steps.size());
    for (const auto& step : m_steps)
        labels.push_back(step->label);
    return labels;
}

namespace {

// One undo or redo and the one refresh that shows it.
bool StepAndRefresh(CKorvDoc& doc, bool (CUndoHistory::*step)(CKorvDoc&)) {
    // Refused in mid-command, because Apply would replace registers under the running command.
    if (doc.History().CommandRunning()) {
        doc.Messages().Show(kStillRunningMessage, EButtons::OK);
        return false;
    }
    bool done = false;
    try {
        done = (doc.History().*step)(doc);
    } catch (const std::bad_alloc&) {
        doc.Messages().Show(kTooLargeMessage, EButtons::OK);
    }
    // A refresh follows a successful step alone; it is the one for which Apply set m_bRestored.
    if (!done) return false;
    doc.LoadAllViews();
    return true;
}

} // namespace

bool UndoLastStep(CKorvDoc& doc) {
    return StepAndRefresh(doc, &CUndoHistory::Undo);
}

bool RedoNextStep(CKorvDoc& doc) {
    return StepAndRefresh(doc, &CUndoHistory::Redo);
}
