// Runs up to twelve steps on one document, separated by the byte 0x1E: a step
// starting with 'u' is Edit Undo, 'r' Edit Redo, 'c' the command after it (one
// line, kept small), and any other step is pasted as clipboard text. No step
// may fault. A refused paste changes nothing, not even the undo position; a
// taken one leaves in U exactly the matrix the text reads as. At the end,
// undoing every step gives back the new document, unmodified, and redoing
// them all gives back the end state, bit for bit; U saves and reloads to the
// same matrix.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentExchange.h"
#include "document_state.h"
#include "exchange/MatrixExchange.h"
#include "file_round_trip.h"
#include "fuzz_input.h"

namespace {

constexpr char kStepSeparator = '\x1e';
constexpr std::size_t kMostSteps = 12;

// Pastes text into U and checks what the paste did.
bool PastesAsRead(CKorvDoc& doc, const std::string& text) {
    const document_state::SKept kept(doc);
    std::string note;
    if (!PasteIntoU(doc, text, note)) return kept.Same(doc);
    CMatrixReadResult expected = ReadMatrixText(text);
    if (!expected.m_bOk) return false;
    expected.m_matrix.SetCaption(kPastedCaption);
    return doc.U().IsIdenticalTo(expected.m_matrix);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    document_state::CNewDocument fresh;
    CKorvDoc& doc = fresh.m_doc;
    // Nothing is dropped from the history of a dozen small steps.
    doc.History().SetBudget(std::uint64_t{1} << 30);
    const document_state::SKept start(doc);
    for (const std::string& step : fuzz_input::Lines(data, size, kMostSteps, kStepSeparator)) {
        if (!fuzz_input::StaysSmall(step)) return 0;
        if (step.rfind('u', 0) == 0) {
            UndoLastStep(doc);
        } else if (step.rfind('r', 0) == 0) {
            RedoNextStep(doc);
        } else if (step.rfind('c', 0) == 0) {
            if (step.find('\n') != std::string::npos) return 0;
            doc.EvaluateCommand(step.substr(1));
        } else if (!PastesAsRead(doc, step)) {
            __builtin_trap();
        }
    }
    const document_state::SKept end(doc);
    std::size_t undone = 0;
    while (UndoLastStep(doc))
        ++undone;
    if (!start.Same(doc, false) || doc.Modified()) __builtin_trap();
    for (std::size_t k = 0; k < undone; ++k)
        if (!RedoNextStep(doc)) __builtin_trap();
    if (!end.Same(doc)) __builtin_trap();
    for (const CMatrix& reg : doc.Registers())
        document_state::ReadAll(reg);
    if (!file_round_trip::SavesAndReloads(doc, false)) __builtin_trap();
    return 0;
}
