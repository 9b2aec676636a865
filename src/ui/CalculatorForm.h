#pragma once
// The calculator bar of a document: buttons that issue fixed commands through
// the document's EvaluateCommand, three buttons whose caption names the command
// they issue (set from the Buttons menu), Identity and Transpose acting on U
// directly, and two letter boxes that save U into or recall it from a register
// by letter. It reaches its controls only through IControlSurface.

#include <string>

#include "document/DocumentView.h"
#include "matrix/Warnings.h"
#include "words/AlgorithmCommand.h"

class CKorvDoc;
class IControlSurface;
class IMessageBox;

inline constexpr const char* kNotSquareMessage = kNotSquareNoAction;
inline constexpr const char* kSaveLetterMessage =
    "Choose another Matrix name (single capital letter)";
inline constexpr const char* kRecallLetterMessage = "Choose another Matrix name (capital letter)";
inline constexpr const char* kTransposeCaption = "conjugate transpose(Dlg)";
// The undo steps of the two buttons that change U without a command.
inline constexpr const char* kIdentityStep = "Identity into U";
inline constexpr const char* kTransposeStep = "Conjugate transpose of U";

// State every calculator bar of the program shares; the program owns one and
// hands it to each bar. The Norm button cycles through the three norms over all
// bars, and the bars' own warnings (Identity, Transpose) go to one reporter whose
// count is never reset.
struct CCalculatorShared {
    unsigned s_nNormCycle = 0;
    CWarningReporter s_storageReporter;
};

class CCalculatorForm : public IDocumentView {
public:
    // Adds itself to doc's views; controls, messages and shared outlive the form.
    CCalculatorForm(CKorvDoc& doc, IControlSurface& controls, IMessageBox& messages,
                    CCalculatorShared& shared);
    ~CCalculatorForm() override;
    CCalculatorForm(const CCalculatorForm&) = delete;
    CCalculatorForm& operator=(const CCalculatorForm&) = delete;

    // The first display: button captions and letter lists from the template,
    // then the letter boxes from the form's texts.
    void OnInitialUpdate();
    // Exchanges the two letter boxes with m_saveLetter and m_recallLetter.
    void UpdateData(bool store) override;

    // The button of control id; ids without a command do nothing.
    void OnButton(int id);
    // A Buttons menu item: sets the caption of the Solve, Factor or Eigen button.
    void OnMenuCommand(int id);
    // The status-bar prompt of a Buttons menu item; "" for none.
    static const char* MenuPrompt(int id);

    std::string m_command = "A*B";
    std::string m_saveLetter = "E";
    std::string m_recallLetter = "E";

private:
    // The document stores its views' edits; this form, its first view, then loads.
    void StoreFirst();
    // Issues m_command; every view, this form included, then shows the result.
    void CommonTail();
    void Issue(const std::string& command);
    void IssueStored(const std::string& command);
    void OnNorm();
    void OnInverse();
    // Solve, Factor and Eigen: the command their caption names.
    void OnCaptionButton(int id);
    void OnSaveToLetter();
    void OnRecallFromLetter();
    void OnIdentity();
    void OnTranspose();
    // After Identity or Transpose: U's cached results belong to the old U.
    void ForgetResults();
    void RefreshAll();

    CKorvDoc& m_doc;
    IControlSurface& m_controls;
    IMessageBox& m_messages;
    CCalculatorShared& m_shared;
};
