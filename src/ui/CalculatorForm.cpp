#include "ui/CalculatorForm.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "document/KorvDoc.h"
#include "platform/ControlSurface.h"
#include "platform/MessageBox.h"
#include "ui/CalculatorIds.h"

namespace {

// Registers "--->" may save into: A..D have buttons of their own, O is no
// register and U is the display itself.
constexpr const char* kSaveLetters = "EFGHIJKLMNPQRSTVWXYZ";
// Registers "<---" may recall: A..D have buttons of their own.
constexpr const char* kRecallLetters = "EFGHIJKLMNPQRSTUVWXYZ";

bool IsOneOf(char letter, const char* letters) {
    return letter != '\0' && std::strchr(letters, letter) != nullptr;
}

char FirstChar(const std::string& text) {
    return text.empty() ? '\0' : text.front();
}

// The fixed commands: the button, whether the views store first, the command.
struct SFixedCommand {
    int id;
    bool storeFirst;
    const char* command;
};

constexpr SFixedCommand kFixedCommands[] = {
    {calc::kSaveA, true, ">>A"},
    {calc::kSaveB, true, ">>B"},
    {calc::kSaveC, true, ">>C"},
    {calc::kSaveD, true, ">>D"},
    {calc::kSaveRhs, true, ">>R"},
    {calc::kRecallA, false, "A"},
    {calc::kRecallB, false, "B"},
    {calc::kRecallC, false, "C"},
    {calc::kRecallD, false, "D"},
    {calc::kRecallX, false, "X"},
    {calc::kRecallRhs, false, "R"},
    {calc::kBackwardSub, true, "backward_sub(Y,Z)"},
    {calc::kForwardSub, true, "forward_sub(X,R)"},
    {calc::kUpperHess, true, "hess(U)"},
};

// The command each caption of the Solve, Factor and Eigen buttons names.
struct SCaptionCommand {
    int id;
    const char* caption;
    const char* command;
};

constexpr SCaptionCommand kCaptionCommands[] = {
    {calc::kSolve, calc::kCompletePivoting, "c_pivot(U,R)"},
    {calc::kSolve, calc::kPartialPivoting, "p_pivot(U,R)"},
    {calc::kSolve, calc::kQRFactors, "qr_solve(U,R)"},
    {calc::kFactor, calc::kLUDecomposition, "lu_decomp(U)"},
    {calc::kFactor, calc::kQRFactors, "qr_factor(U)"},
    {calc::kFactor, calc::kCholeskyFactors, "cholesky(U)"},
    {calc::kEigen, calc::kPowerMethod, "power_method(U,R)"},
    {calc::kEigen, calc::kQRAlgorithm, "qr_alg(U)"},
    {calc::kFactor, calc::kSingularValues, "svd(U)"},
    {calc::kEigen, calc::kHermitianEigen, "eigh(U)"},
};

constexpr const char* kNormCommands[] = {"norm_1(U)", "norm_2(U)", "norm_max(U)"};

const calc::SButtonsMenuItem* FindMenuItem(int id) {
    for (const calc::SButtonsMenuItem& item : calc::kButtonsMenu)
        if (item.id == id) return &item;
    return nullptr;
}

} // namespace

CCalculatorForm::CCalculatorForm(CKorvDoc& doc, IControlSurface& controls, IMessageBox& messages,
                                 CCalculatorShared& shared)
    : m_doc(doc), m_controls(controls), m_messages(messages), m_shared(shared) {
    m_doc.AddView(*this);
}

CCalculatorForm::~CCalculatorForm() {
    m_doc.RemoveView(*this);
}

void CCalculatorForm::OnInitialUpdate() {
    for (const calc::SCalculatorButton& button : calc::kButtons)
        m_controls.SetText(button.id, button.caption);
    if (m_controls.ListCount(calc::kSaveLetterBox) == 0)
        for (const char* letter : calc::kSaveLetterItems)
            m_controls.ListInsert(calc::kSaveLetterBox, -1, letter);
    if (m_controls.ListCount(calc::kRecallLetterBox) == 0)
        for (const char* letter : calc::kRecallLetterItems)
            m_controls.ListInsert(calc::kRecallLetterBox, -1, letter);
    UpdateData(false);
}

void CCalculatorForm::UpdateData(bool store) {
    if (!store) {
        m_controls.SetText(calc::kSaveLetterBox, m_saveLetter);
        m_controls.SetText(calc::kRecallLetterBox, m_recallLetter);
        return;
    }
    // The save-letter box takes letters in upper case; the recall-letter box takes them as typed.
    m_saveLetter = m_controls.GetText(calc::kSaveLetterBox);
    std::transform(m_saveLetter.begin(), m_saveLetter.end(), m_saveLetter.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    m_recallLetter = m_controls.GetText(calc::kRecallLetterBox);
}

void CCalculatorForm::OnButton(int id) {
    for (const SFixedCommand& fixed : kFixedCommands)
        if (fixed.id == id) {
            if (fixed.storeFirst)
                IssueStored(fixed.command);
            else
                Issue(fixed.command);
            return;
        }
    switch (id) {
    case calc::kDeterminant:
        m_doc.ShowScalarResult(EScalarResult::Determinant);
        Issue("det(U)");
        break;
    case calc::kCondition:
        m_doc.ShowScalarResult(EScalarResult::Condition);
        Issue("cond(U)");
        break;
    case calc::kNorm:
        OnNorm();
        break;
    case calc::kInverse:
        OnInverse();
        break;
    case calc::kSolve:
    case calc::kFactor:
    case calc::kEigen:
        OnCaptionButton(id);
        break;
    case calc::kSaveToLetter:
        OnSaveToLetter();
        break;
    case calc::kRecallFromLetter:
        OnRecallFromLetter();
        break;
    case calc::kIdentity:
        OnIdentity();
        break;
    case calc::kTranspose:
        OnTranspose();
        break;
    default:
        break; // Button14 and unknown ids
    }
}

void CCalculatorForm::OnMenuCommand(int id) {
    if (const calc::SButtonsMenuItem* item = FindMenuItem(id))
        m_controls.SetText(item->buttonId, item->caption);
}

const char* CCalculatorForm::MenuPrompt(int id) {
    const calc::SButtonsMenuItem* item = FindMenuItem(id);
    return item ? item->prompt : "";
}

void CCalculatorForm::StoreFirst() {
    m_doc.StoreAllViews();
    UpdateData(false);
}

// EvaluateCommand clears the store direction and refreshes every view, this
// form first, at its end; a second refresh would only repeat the views'
// messages (a U too large for the grid would be reported twice).
void CCalculatorForm::CommonTail() {
    m_doc.EvaluateCommand(m_command);
}

void CCalculatorForm::Issue(const std::string& command) {
    m_command = command;
    CommonTail();
}

void CCalculatorForm::IssueStored(const std::string& command) {
    m_command = command;
    StoreFirst();
    CommonTail();
}

void CCalculatorForm::OnNorm() {
    m_shared.s_nNormCycle %= 3;
    m_doc.ShowScalarResult(EScalarResult::Norm);
    Issue(kNormCommands[m_shared.s_nNormCycle]);
    ++m_shared.s_nNormCycle;
}

void CCalculatorForm::OnInverse() {
    StoreFirst();
    // The refusal leaves the store direction set; the next command clears it.
    if (!m_doc.U().IsSquare()) {
        m_messages.Show(kNotSquareMessage, EButtons::OK);
        return;
    }
    m_command = "inv(U)";
    CommonTail();
}

void CCalculatorForm::OnCaptionButton(int id) {
    const std::string caption = m_controls.GetText(id);
    for (const SCaptionCommand& entry : kCaptionCommands)
        if (entry.id == id && caption == entry.caption) {
            IssueStored(entry.command);
            return;
        }
    // A caption no command belongs to issues nothing.
}

void CCalculatorForm::OnSaveToLetter() {
    UpdateData(true);
    const char letter = FirstChar(m_saveLetter);
    StoreFirst();
    UpdateData(false);
    if (!IsOneOf(letter, kSaveLetters)) {
        // The store direction stays set until the next command.
        m_messages.Show(kSaveLetterMessage, EButtons::OK);
        return;
    }
    m_command = std::string(">>") + letter;
    CommonTail();
}

void CCalculatorForm::OnRecallFromLetter() {
    UpdateData(true);
    const char letter = FirstChar(m_recallLetter);
    if (IsOneOf(letter, kRecallLetters)) {
        Issue(std::string(1, letter));
        return;
    }
    m_messages.Show(kRecallLetterMessage, EButtons::OK);
    RefreshAll();
}

void CCalculatorForm::OnIdentity() {
    {
        m_shared.s_storageReporter.SetMessageBox(&m_messages);
        CWarningScope scope(m_shared.s_storageReporter);
        CMatrix& u = m_doc.U();
        if (u.Cols() != u.Rows()) ReportMatrixWarning(EWarning::NotSquare);
        for (std::uint32_t i = 0; i < u.Rows(); ++i)
            u.Row(i).Zero();
        const std::uint32_t n = std::min(u.Rows(), u.Cols());
        for (std::uint32_t k = 0; k < n; ++k) {
            u.Row(k).SetBand(k, k);
            u.Row(k).SetElement(k, CComplex(1.0, 0.0));
        }
        ForgetResults();
    }
    m_doc.History().NameNextStep(kIdentityStep);
    RefreshAll();
}

void CCalculatorForm::OnTranspose() {
    StoreFirst();
    {
        m_shared.s_storageReporter.SetMessageBox(&m_messages);
        CWarningScope scope(m_shared.s_storageReporter);
        CMatrix& v = *m_doc.GetRegister('V');
        v.TakeFrom(m_doc.U()); // carries out a pending transpose mark and clears both marks
        CMatrix& u = m_doc.U();
        u.SetSize(v.Cols(), v.Rows(), "");
        for (std::uint32_t i = 0; i < u.Rows(); ++i)
            for (std::uint32_t j = 0; j < u.Cols(); ++j)
                u.SetElement(i, j, Conj(v.ElementAt(j, i)));
        ForgetResults();
    }
    m_doc.SetDisplayCaption(kTransposeCaption);
    m_doc.History().NameNextStep(kTransposeStep);
    RefreshAll();
}

// The scalar line shows U's cached result under the last command's label; once
// U's elements changed without a command, no cached value and no label holds.
void CCalculatorForm::ForgetResults() {
    CMatrix& u = m_doc.U();
    u.ResetCaches();
    m_doc.ShowScalarResult(EScalarResult::None);
}

void CCalculatorForm::RefreshAll() {
    m_doc.LoadAllViews();
    UpdateData(false);
}
