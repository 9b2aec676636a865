#pragma once
// The calculator document: the 25 matrix registers, the scalar register, the
// last command, the set statement's position and the display flags, with the
// list of views it refreshes. EvaluateCommand is the one entry into the logic.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "algorithms/Accuracy.h"
#include "document/CommandOutcome.h"
#include "document/UndoHistory.h"
#include "language/ScalarEvaluator.h"
#include "matrix/Complex.h"
#include "matrix/Matrix.h"
#include "matrix/Warnings.h"
#include "words/RegisterLetters.h"

class CByteArchive;
class IDocumentView;
class IMessageBox;
class IProgress;

// A colour as 0x00BBGGRR, the form the brushes are given in.
using ColorRef = std::uint32_t;
constexpr ColorRef Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) |
           (static_cast<ColorRef>(blue) << 16);
}

// The cached result of U the scalar line shows, if any.
enum class EScalarResult : std::uint8_t { None, Determinant, Condition, Norm };

class CKorvDoc {
public:
    // The registers are stored in their letters' order (registers::Index).
    static constexpr int kRegisters = registers::kCount;

    explicit CKorvDoc(IMessageBox& messages);
    CKorvDoc(const CKorvDoc&) = delete;
    CKorvDoc& operator=(const CKorvDoc&) = delete;

    // Evaluates one command text against this document and refreshes every view.
    // A command abandoned part-way (CCommandAbandoned, or memory running out)
    // leaves the document as it was before and shows why; nothing is thrown.
    void EvaluateCommand(std::string command);

    // Starting values after New and Open: R and C..K, Q, V..Z become 3 x 1
    // zeros, A and B copies of U; then the views are refreshed.
    void InitCalculator();

    // Refreshes every view in the direction SaveAndValidate() gives; the first
    // view is skipped when storing. Resets the reporter's count first.
    void UpdateAllViewsData();

    // The register of letter A..N, P..Z; nullptr for every other character.
    CMatrix* GetRegister(char letter);
    const CMatrix* GetRegister(char letter) const;
    CMatrix& U() { return *GetRegister('U'); }
    const CMatrix& U() const { return *GetRegister('U'); }
    // The 25 registers in letter order A..N, P..Z (the interpreter's operand table).
    std::array<CMatrix*, kRegisters> RegisterTable();

    // File New: the constructed state plus InitCalculator. Always succeeds.
    bool OnNewDocument();

    // File Open on a freshly constructed document: Serialize loads U from the
    // archive, then InitCalculator resets the other registers and refreshes.
    // On failure (error says why) nothing else runs; Serialize itself leaves
    // the document unchanged when the archive cannot be read.
    bool OnOpenDocument(CByteArchive& archive, std::string& error) {
        if (!Serialize(archive, false, error)) return false;
        InitCalculator();
        return true;
    }

    // Stores U (storing true) or loads it; false with a reason on a read error.
    // Defined with the matrix file format.
    bool Serialize(CByteArchive& archive, bool storing, std::string& error);

    // The views, in the order they were added; the first added is the first view.
    void AddView(IDocumentView& view);
    void RemoveView(IDocumentView& view);
    const std::vector<IDocumentView*>& Views() const { return m_views; }

    IMessageBox& Messages() { return m_messages; }
    // What became of the last EvaluateCommand: ran, refused (nothing changed) or failed.
    const SCommandOutcome& LastOutcome() const { return m_outcome; }
    // The accuracy figures of the last numerical word of the last command, when
    // it ran and made them.
    const std::optional<SAccuracy>& LastAccuracy() const { return m_accuracy; }
    // The listener every command of this document reports its progress to and
    // that may cancel it (a front end's progress dialog); nullptr: none.
    void SetProgress(IProgress* progress) { m_pProgress = progress; }
    // The document's warning reporter: commands and refreshes run inside its scope.
    CWarningReporter& Reporter() { return m_reporter; }
    // The steps Edit Undo takes back; every refresh that shows the document records one.
    CUndoHistory& History() { return m_history; }
    // The document differs from its file: a command, a store or a paste changed
    // it since it was opened or saved, and no undo has gone back to that state.
    // A document too large for the history counts every refresh as a change.
    bool Modified() const { return m_history.Position() != m_nSavedPosition; }
    // The document as it is now is the one its file holds (after Open and Save).
    void MarkSaved() {
        m_nSavedPosition = m_history.Position();
        if (m_onShown) m_onShown();
    }
    // Called after every refresh that shows the document and after MarkSaved,
    // so a front end's modified mark follows Modified(); empty: none.
    void SetShownListener(std::function<void()> listener) { m_onShown = std::move(listener); }

    // The registers in letter order (registers::Letter), for walks over all of them.
    CMatrix& RegisterAt(std::size_t index) { return m_registers[index]; }
    const CMatrix& RegisterAt(std::size_t index) const { return m_registers[index]; }
    const std::array<CMatrix, kRegisters>& Registers() const { return m_registers; }

    // The scalar register.
    const CComplex& Scalar() const { return m_scalar; }
    void SetScalar(const CComplex& value) { m_scalar = value; }

    // What the scalar line shows: at most one of U's cached results is chosen.
    bool ShowsDeterminant() const { return m_bDeterminant; }
    bool ShowsCondition() const { return m_bCondition; }
    bool ShowsNorm() const { return m_bNorm; }
    EScalarResult ScalarResult() const;
    // Chooses the result shown and clears the other two, as the typed result
    // words and the calculator bar's buttons do.
    void ShowScalarResult(EScalarResult result) {
        m_bDeterminant = result == EScalarResult::Determinant;
        m_bCondition = result == EScalarResult::Condition;
        m_bNorm = result == EScalarResult::Norm;
    }

    // The text of the command being or last evaluated.
    const std::string& Command() const { return m_command; }
    void SetCommand(std::string command) { m_command = std::move(command); }

    // The set statement's state: the position it last named (a scalar
    // statement reads it as x and y) and the formula it wrote there.
    std::int32_t SetStatementRow() const { return m_nSetRow; }
    std::int32_t SetStatementCol() const { return m_nSetCol; }
    const std::string& SetStatementFormula() const { return m_setFormula; }
    void RestoreSetStatement(std::string formula, std::int32_t row, std::int32_t col) {
        m_setFormula = std::move(formula);
        m_nSetRow = row;
        m_nSetCol = col;
    }

    // U's caption as the views show it over the blocks after the first.
    const std::string& DisplayCaption() const { return m_displayCaption; }
    void SetDisplayCaption(std::string caption) { m_displayCaption = std::move(caption); }

    // U holds only real values as its last display found: one grid row per matrix row.
    bool RealDisplay() const { return m_bRealDisplay; }
    void SetRealDisplay(bool real) { m_bRealDisplay = real; }

    // The direction of the next refresh: true while the views store their edits
    // into the document. It stays as set until the next load or command.
    bool SaveAndValidate() const { return m_bSaveAndValidate; }
    // Refreshes every view from the document.
    void LoadAllViews() {
        m_bSaveAndValidate = false;
        UpdateAllViewsData();
    }
    // Every view but the first stores its edits into the document.
    void StoreAllViews() {
        m_bSaveAndValidate = true;
        UpdateAllViewsData();
    }
    // One view alone stores its edits (before it issues a command of its own).
    void StoreFromView(IDocumentView& view);

    // The calculator bar's colours: the form, its push buttons, its static texts.
    const std::array<ColorRef, 3>& Brushes() const { return m_brushes; }

    // The random numbers of every formula this document evaluates.
    CRandomGenerator& Random() { return m_random; }

private:
    // Refuses a command not understood whole (shows why, notes the outcome).
    bool RefuseNotUnderstood(const std::string& command);
    // Runs the command; puts the document back when it is abandoned part-way.
    void RunGuarded(std::string command);
    // The statements themselves; may throw when a command is abandoned.
    void RunCommand(std::string command);
    void ScalarStatement(const std::string& text);
    void StoreStatement(const std::string& text);
    void MatrixExpression(const std::string& text);

    std::array<CMatrix, kRegisters> m_registers; // in letter order
    std::array<ColorRef, 3> m_brushes{Rgb(0, 128, 128), Rgb(0, 192, 192), Rgb(255, 255, 245)};
    std::int32_t m_nSetRow = 1; // starts at row 1, column 1 before any set statement
    std::int32_t m_nSetCol = 1;
    bool m_bRealDisplay = false;
    bool m_bSaveAndValidate = false;
    bool m_bDeterminant = false;
    bool m_bCondition = false;
    bool m_bNorm = false;
    std::string m_command;
    std::string m_setFormula;
    std::string m_displayCaption;
    CComplex m_scalar;

    CFailureNotingMessageBox m_messages; // notes the messages that fail a command
    SCommandOutcome m_outcome;
    std::optional<SAccuracy> m_accuracy;
    CWarningReporter m_reporter;
    std::vector<IDocumentView*> m_views;
    CRandomGenerator m_random;
    IProgress* m_pProgress = nullptr;
    CUndoHistory m_history;
    int m_nRefreshDepth = 0;
    std::uint64_t m_nSavedPosition = 0; // the history's position when the file was written
    std::function<void()> m_onShown;
};
