#pragma once
// The calculator document: the 25 matrix registers, the scalar register, the
// last command, the set statement's position and the display flags, with the
// list of views it refreshes. EvaluateCommand is the one entry into the logic.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "algorithms/RegisterLetters.h"
#include "document/UndoHistory.h"
#include "language/ScalarEvaluator.h"
#include "matrix/Complex.h"
#include "matrix/Matrix.h"
#include "matrix/Warnings.h"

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

class CKorvDoc {
public:
    // Storage order of the registers (R last); GetRegister maps a letter to it.
    static constexpr const char* kStorageOrder = "ABCDEFGHIJKLMNPQSTUVWXYZR";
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

    // Refreshes every view in the direction m_bSaveAndValidate gives; the first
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
    // The listener every command of this document reports its progress to and
    // that may cancel it (a front end's progress dialog); nullptr: none.
    void SetProgress(IProgress* progress) { m_pProgress = progress; }
    // The document's warning reporter: commands and refreshes run inside its scope.
    CWarningReporter& Reporter() { return m_reporter; }
    // The steps Edit Undo takes back; every refresh that shows the document records one.
    CUndoHistory& History() { return m_history; }

    std::array<CMatrix, kRegisters> m_registers; // in kStorageOrder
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

    // The random numbers of every formula this document evaluates.
    CRandomGenerator& Random() { return m_random; }

private:
    // The statements themselves; may throw when a command is abandoned.
    void RunCommand(std::string command);
    void ScalarStatement(const std::string& text);
    void StoreStatement(const std::string& text);
    void MatrixExpression(const std::string& text);

    IMessageBox& m_messages;
    CWarningReporter m_reporter;
    std::vector<IDocumentView*> m_views;
    CRandomGenerator m_random;
    IProgress* m_pProgress = nullptr;
    CUndoHistory m_history;
    int m_nRefreshDepth = 0;
};
