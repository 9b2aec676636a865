/*
 * Turns exchange files and clipboard text into a document's U, either by opening a document or by
 * replacing U in one already in use. Opening ends in InitCalculator, which resets the other
 * registers and starts a new undo history; pasting and importing go through TakeIntoU, which
 * leaves the other registers alone. Each path checks the read result before it touches the target
 * document.
 */
#include "document/DocumentExchange.h"

#include "document/DocumentFile.h"
#include "document/KorvDoc.h"
#include "document/Workspace.h"
#include "exchange/MatrixExchange.h"
#include "platform/MessageBox.h"
#include "words/RegisterLetters.h"

namespace {

// A .mtx file without the Matrix Market banner: the U of a Korv document.
CMatrixReadResult ImportKorvDocument(const std::string& path) {
    CSilentMessageBox silent;
    // Opening resets registers and history, so it runs on a throwaway document from which U alone
    // is copied out.
    CKorvDoc scratch(silent);
    std::string error;
    if (!OpenDocumentFile(scratch, path, error)) return ReadFailure(error);
    CMatrixReadResult result;
    result.m_matrix = scratch.U();
    result.m_bOk = true;
    return result;
}

// U := a matrix read, and the one refresh that shows it; a refusal is shown.
bool TakeIntoU(CKorvDoc& doc, CMatrixReadResult result, const std::string& refusal,
               std::string& note) {
    if (!result.m_bOk) {
        doc.Messages().Show(refusal + result.m_error, EButtons::OK);
        return false;
    }
    note = result.m_note;
    doc.U() = std::move(result.m_matrix);
    // Loading, not storing: the direction flag may still be set from an earlier store, and views
    // would then write their old edits over the new U.
    doc.LoadAllViews();
    return true;
}

} // namespace

CMatrixReadResult ImportMatrixFile(const std::string& path, const SReadOptions& options) {
    return ReadMatrixFile(path, FormatOfPath(path), ImportKorvDocument, options);
}

bool OpenImportedDocument(CKorvDoc& doc, const std::string& path, EMatrixFormat format,
                          std::string& error) {
    if (format == EMatrixFormat::Npz) {
        CSilentMessageBox silent;
        // The archive is read into a second document, so a failure halfway leaves doc as it was.
        CKorvDoc staged(silent);
        staged.InitCalculator();
        std::vector<std::string> history;
        std::string note;
        if (!OpenWorkspace(staged, path, history, note, error)) return false;
        doc.U() = staged.U();
        doc.InitCalculator();
        // Must follow InitCalculator, which overwrites A, B, the scalar and the registers chained
        // from R.
        for (const char letter : std::string_view(registers::kAllLetters.data()))
            *doc.GetRegister(letter) = *staged.GetRegister(letter);
        doc.SetScalar(staged.Scalar());
        // The file's registers are where the document starts, unmodified.
        doc.History().Restart(doc);
        doc.MarkSaved();
        return true;
    }
    CMatrixReadResult result = ReadMatrixFile(path, format);
    if (!result.m_bOk) {
        error = result.m_error;
        return false;
    }
    doc.U() = std::move(result.m_matrix);
    doc.InitCalculator();
    return true;
}

bool PasteIntoU(CKorvDoc& doc, std::string_view text, std::string& note) {
    CMatrixReadResult result = ReadMatrixText(text, EMatrixFormat::Sniffed);
    if (result.m_bOk) result.m_matrix.SetCaption(kPastedCaption);
    if (!result.m_bOk) result.m_error += ".";
    return TakeIntoU(doc, std::move(result), "Cannot paste the clipboard: ", note);
}

bool ImportIntoU(CKorvDoc& doc, const std::string& path, std::string& note, SReadOptions options) {
    // From an archive of several arrays, U's.
    if (options.member.empty()) options.member = "U";
    return TakeIntoU(doc, ImportMatrixFile(path, options), "", note);
}
