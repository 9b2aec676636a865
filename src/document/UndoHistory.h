#pragma once
// The undo history of one document. It keeps the document's data as the last
// step left it (a copy of each register, shared with the steps that hold the
// same version) and, whenever the views are about to show the document, turns
// whatever changed since then into one step: the registers that differ, the
// scalar register and the set statement's state before and after, and the
// display state (command text, caption, display flags) around it. Undo and
// Redo put a step's registers back without comparing anything.
//
// Steps are kept newest first within a byte budget; the oldest go first, but
// the newest step is always kept, however large.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "matrix/Complex.h"
#include "matrix/Matrix.h"

class CKorvDoc;

// The bytes a matrix holds, for the history's budget.
std::uint64_t MatrixBytes(const CMatrix& matrix);

// The most steps the history keeps by default.
inline constexpr std::size_t kHistorySteps = 1000;

class CUndoHistory {
public:
    CUndoHistory();
    ~CUndoHistory();
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;

    // Forgets every step and takes doc as it is now as the starting point.
    void Restart(const CKorvDoc& doc);
    // A command is about to run: its text names the step it makes, and the
    // display state as it is now is what an undo of that step puts back.
    void BeginCommand(const CKorvDoc& doc, const std::string& text);
    // The command's work is done (or abandoned): its final refresh records it.
    void EndCommand() { m_bInCommand = false; }
    // A command is running: nothing may be undone or redone meanwhile.
    bool CommandRunning() const { return m_bInCommand; }
    // The next step that no command makes (a paste, a button that edits U
    // itself) is called label; an empty label forgets the name.
    void NameNextStep(std::string label) { m_pendingLabel = std::move(label); }
    // The next command's step is called label instead of the command's text
    // (Save runs >>U, which a user may type too); an empty label forgets it.
    void NameNextCommand(std::string label) { m_commandLabel = std::move(label); }
    // A handler is about to store the views' edits: the display state now is
    // the one before the step that follows.
    void NoteDisplay(const CKorvDoc& doc);
    // The views showed the document: what changed since the last step becomes
    // one step. Never throws; when memory runs out the history is dropped and
    // starts again from the document at the next settle.
    void Settle(const CKorvDoc& doc) noexcept;

    bool CanUndo() const { return m_nDone > 0; }
    bool CanRedo() const { return m_nDone < m_steps.size(); }
    // What Undo and Redo would take back or do again; empty when nothing.
    std::string UndoLabel() const;
    std::string RedoLabel() const;
    // Puts the document back as it was before the last step (or after the
    // next undone one); false when there is none. The caller refreshes the
    // views; that refresh records nothing.
    bool Undo(CKorvDoc& doc);
    bool Redo(CKorvDoc& doc);

    // Names the state the history has the document in: every step recorded
    // and every restart gives a new name, and an undo or redo back to a state
    // gives its name again.
    std::uint64_t Position() const;

    // Every kept step's label, oldest first, and how many of them are done
    // (the rest were undone and can be redone).
    std::vector<std::string> Labels() const;
    std::size_t DoneCount() const { return m_nDone; }

    // The bytes the kept steps hold and the most they may hold: a fraction of
    // the machine's memory unless SetBudget chose another figure.
    std::uint64_t Bytes() const { return m_nBytes; }
    std::uint64_t Budget() const;
    void SetBudget(std::uint64_t bytes) { m_nBudget = bytes; }
    // The most steps kept, whatever their bytes: the oldest go first.
    std::size_t StepLimit() const { return m_nStepLimit; }
    void SetStepLimit(std::size_t steps) { m_nStepLimit = steps < 1 ? 1 : steps; }
    // The largest document the history keeps a copy of (its registers'
    // bytes): a quarter of the machine's memory unless set. A larger document
    // has no history until it shrinks again.
    std::uint64_t DocumentLimit() const;
    void SetDocumentLimit(std::uint64_t bytes) { m_nDocumentLimit = bytes; }

private:
    struct SData;
    struct SDisplay;
    struct SStep;
    struct SState; // versions are shared; only a realness scan is written into one

    void Record(const CKorvDoc& doc, const std::vector<std::size_t>& changed);
    void DropOldest();
    void Forget();
    bool Fits(const CKorvDoc& doc) const;
    void Apply(CKorvDoc& doc, SStep& step, bool after);

    std::unique_ptr<SState> m_pState;           // the data as the last step left it
    std::deque<std::unique_ptr<SStep>> m_steps; // adding and dropping a step is O(1)
    std::size_t m_nDone = 0;
    std::uint64_t m_nBytes = 0;
    std::uint64_t m_nBudget = 0;        // 0: the machine's share
    std::uint64_t m_nDocumentLimit = 0; // 0: the machine's share
    std::size_t m_nStepLimit = kHistorySteps;
    std::string m_pendingLabel;
    std::string m_commandLabel;
    bool m_bRestored = false; // the next settle follows an undo or redo
    bool m_bInCommand = false;
    std::uint64_t m_nSerial = 0;     // the last name given to a state
    std::uint64_t m_nBaseSerial = 0; // the state before the oldest kept step
};

// The history's share of the machine's memory, 1 / kHistoryShare of it.
inline constexpr std::uint64_t kHistoryShare = 8;
// The largest document kept, 1 / kDocumentShare of the machine's memory.
inline constexpr std::uint64_t kDocumentShare = 4;

// Undo or redo of doc's last step with the one refresh that shows it; false
// when there was nothing to take back or do again.
bool UndoLastStep(CKorvDoc& doc);
bool RedoNextStep(CKorvDoc& doc);
