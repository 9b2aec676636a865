#include "document/KorvDoc.h"

#include <algorithm>
#include <string_view>

#include "document/DocumentView.h"
#include "language/CommandCheck.h"
#include "language/ExprEvaluator.h"
#include "language/RowStatements.h"
#include "language/ScalarEvaluator.h"
#include "language/Tokens.h"
#include "language/WordSpellings.h"
#include "platform/Progress.h"
#include "words/RegisterLetters.h"

CKorvDoc::CKorvDoc(IMessageBox& messages)
    : m_messages(messages), m_reporter(&m_messages), m_random(CRandomGenerator::FromEntropy()) {}

CMatrix* CKorvDoc::GetRegister(char letter) {
    const int entry = registers::Index(letter);
    return entry >= 0 ? &m_registers[static_cast<std::size_t>(entry)] : nullptr;
}

const CMatrix* CKorvDoc::GetRegister(char letter) const {
    return const_cast<CKorvDoc*>(this)->GetRegister(letter);
}

std::array<CMatrix*, CKorvDoc::kRegisters> CKorvDoc::RegisterTable() {
    std::array<CMatrix*, kRegisters> table{};
    for (std::size_t entry = 0; entry < kRegisters; ++entry)
        table[entry] = &m_registers[entry];
    return table;
}

void CKorvDoc::InitCalculator() {
    CWarningScope scope(m_reporter);
    CMatrix& r = *GetRegister('R');
    r.SetSize(3, 1, "");
    r.ZeroAll();
    *GetRegister('B') = U();
    *GetRegister('A') = *GetRegister('B');
    // Each register of the chain is assigned from the one before it.
    const char* chain = "RZYXWVQKJIHGFEDC";
    for (const char* to = chain + 1; *to != '\0'; ++to)
        *GetRegister(*to) = *GetRegister(to[-1]);
    m_scalar = CComplex(0.0, 0.0);
    m_command.clear();
    m_displayCaption = U().Caption();
    m_history.Restart(*this); // a new or opened file starts a fresh history
    UpdateAllViewsData();
    MarkSaved();
}

void CKorvDoc::UpdateAllViewsData() {
    CWarningScope scope(m_reporter);
    m_reporter.ResetCount();
    // The outermost refresh bounds an undo step: a store notes the display
    // before the step, a load records what changed once the views showed it.
    const bool outermost = m_nRefreshDepth++ == 0;
    const bool store = m_bSaveAndValidate;
    if (outermost && store) m_history.NoteDisplay(*this);
    struct SDepth {
        int& depth;
        ~SDepth() { --depth; }
    } depth{m_nRefreshDepth};
    // A view may add or remove views while it refreshes; walk a copy of the list.
    const std::vector<IDocumentView*> views = m_views;
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (i == 0) {
            if (!m_bSaveAndValidate) views[i]->UpdateData(false);
        } else {
            views[i]->UpdateData(m_bSaveAndValidate);
        }
    }
    if (outermost && !store) {
        m_history.Settle(*this);
        if (m_onShown) m_onShown();
    }
}

void CKorvDoc::StoreFromView(IDocumentView& view) {
    m_bSaveAndValidate = true;
    view.UpdateData(true);
}

EScalarResult CKorvDoc::ScalarResult() const {
    if (m_bDeterminant) return EScalarResult::Determinant;
    if (m_bCondition) return EScalarResult::Condition;
    return m_bNorm ? EScalarResult::Norm : EScalarResult::None;
}

bool CKorvDoc::OnNewDocument() {
    InitCalculator();
    return true;
}

void CKorvDoc::AddView(IDocumentView& view) {
    if (std::find(m_views.begin(), m_views.end(), &view) == m_views.end()) m_views.push_back(&view);
}

void CKorvDoc::RemoveView(IDocumentView& view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), &view), m_views.end());
}

namespace {

// A statement kind is chosen from the first characters of the raw text.
bool IsSetStatement(const std::string& text) {
    return text.compare(0, 3, "set") == 0;
}

bool IsRowStatement(const std::string& text) {
    return text.size() >= 3 && std::string_view("rce").find(text[0]) != std::string_view::npos &&
           std::string_view("oxl").find(text[1]) != std::string_view::npos && text[2] != 'n' &&
           !StartsWithMatrixWord(text);
}

// White space, and bytes the language does not know, which read as blanks.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || Tokens::IsForeignByte(c);
}

// The kind of a statement is chosen after its leading blanks: how many there are.
std::size_t LeadingBlanks(const std::string& text) {
    std::size_t count = 0;
    while (count < text.size() && IsBlank(text[count]))
        ++count;
    return count;
}

// The text with every byte the language does not know (at or above 0x80) made a
// blank, so that all statements read it as the tokenizer does.
std::string WithForeignBytesBlank(std::string text) {
    std::replace_if(text.begin(), text.end(), Tokens::IsForeignByte, ' ');
    return text;
}

// The leading run of characters a norm word is made of.
bool StartsWithNormWord(const std::string& text) {
    const std::size_t run = text.find_first_not_of("norm_12ax");
    const std::string lead = text.substr(0, run);
    return lead.compare(0, 3, "nor") == 0;
}

// A row or column statement read without its blanks: rows(1, 2) is rows(1,2).
std::string WithoutBlanks(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    return text;
}

// The operator of a lone-operator command as its message names it.
std::string OperatorName(const std::string& text) {
    const char op = text[0];
    return op == '%' || op == '$' ? std::string(1, op) + "+" : std::string(1, op);
}

} // namespace

void CKorvDoc::RunCommand(std::string command) {
    CWarningScope scope(m_reporter);
    m_bSaveAndValidate = false;
    m_history.BeginCommand(*this, command);
    // Refreshes while the command runs (a progress dialog lets events through) record nothing.
    struct SCommandEnd {
        CUndoHistory& history;
        ~SCommandEnd() { history.EndCommand(); }
    } commandEnd{m_history};
    m_command = std::move(command);
    const std::string typed = m_command.substr(LeadingBlanks(m_command));
    const std::string text = WithForeignBytesBlank(typed);
    if (text.empty()) {
        // nothing to do but refresh
    } else if (IsSetStatement(text)) {
        RunSetStatement(text, U(), SSetPosition{m_setFormula, m_nSetRow, m_nSetCol}, m_random);
    } else if (IsRowStatement(text)) {
        RunRowStatement(WithoutBlanks(text), U(), *GetRegister('V'), *GetRegister('W'), m_random,
                        &m_messages);
    } else if (text.size() >= 3 && text[0] == '@') {
        ScalarStatement(text);
    } else if (text.size() >= 2 && text[0] == '<' && text[1] == '@') {
        U().SetCaption(typed.substr(2)); // a caption keeps every character as typed
    } else if (text[0] == '>') {
        StoreStatement(text);
    } else if (IsLoneOperator(text)) {
        m_messages.Show("error parsing - no 2nd operand for " + OperatorName(text), EButtons::OK);
    } else {
        MatrixExpression(text);
    }
    // A cancel that came after the last checkpoint, or in a part without one,
    // still cancels the command: its work is put back as at any checkpoint.
    Progress::CheckCancelled();
    m_bSaveAndValidate = false;
    m_history.EndCommand();
    UpdateAllViewsData();
}

void CKorvDoc::ScalarStatement(const std::string& text) {
    CScalarEvaluator evaluator(m_random);
    evaluator.Compile(text.substr(1));
    const CComplex value =
        evaluator.Evaluate(CComplex(m_nSetRow, 0.0), CComplex(m_nSetCol, 0.0), CComplex(1.0, 0.0));
    if (evaluator.IsMalformed()) return; // a formula that cannot be evaluated changes nothing
    const std::string word = text.substr(1, 3);
    ShowScalarResult(word == "nor"   ? EScalarResult::Norm
                     : word == "det" ? EScalarResult::Determinant
                     : word == "con" ? EScalarResult::Condition
                                     : EScalarResult::None);
    m_scalar = value;
}

void CKorvDoc::StoreStatement(const std::string& text) {
    char letter = '\0';
    if (text.size() >= 3 && text[1] == '>' && text[2] >= 'A' && text[2] <= 'Z')
        letter = text[2];
    else if (text.size() >= 2)
        letter = text[1];
    if (!registers::IsRegisterLetter(letter)) return;
    if (CMatrix* target = GetRegister(letter)) *target = U();
}

void CKorvDoc::MatrixExpression(const std::string& text) {
    CExprEvaluator evaluator(m_messages, m_random);
    // A typed result word shows its result, as the calculator bar's buttons do.
    if (StartsWithNormWord(text))
        ShowScalarResult(EScalarResult::Norm);
    else if (text.starts_with("det"))
        ShowScalarResult(EScalarResult::Determinant);
    else if (text.starts_with("cond"))
        ShowScalarResult(EScalarResult::Condition);
    const std::array<CMatrix*, kRegisters> table = RegisterTable();
    evaluator.SetRegisters(table);
    evaluator.Tokenize(text);
    evaluator.Walk(U());
    // Figures of a word whose command failed later (inv(A)+B with a mismatch) describe no result.
    if (!m_messages.Failed()) m_accuracy = evaluator.Accuracy();
    const CMatrix result(evaluator.Current());
    U() = result;
    // Commands deliver results by pointing the entries of V..Z elsewhere.
    for (int entry : {kRegV, kRegW, kRegX, kRegY, kRegZ}) {
        CMatrix* own = table[static_cast<std::size_t>(entry)];
        CMatrix* designated = evaluator.Designated(entry);
        if (designated == nullptr) continue;
        // Taking the transpose clears the mark: a second register designating
        // the same marked result receives it as stored.
        if (designated != own || own->IsTransposeMarked()) own->TakeFrom(*designated);
    }
}
