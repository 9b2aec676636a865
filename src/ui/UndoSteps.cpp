/*
 * Wraps a matrix intake as one labelled undo step, rolled back on refusal, and turns step labels
 * into menu wording.
 */
#include "ui/UndoSteps.h"

#include "document/KorvDoc.h"
#include "document/UndoHistory.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The register a store statement (>L or >>L, blanks around it) names; 0 for any other text.
char StoredRegister(const std::string& text) {
    std::size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string::npos || text[pos] != '>') return 0;
    ++pos;
    if (pos < text.size() && text[pos] == '>') ++pos;
    if (pos >= text.size() || text[pos] < 'A' || text[pos] > 'Z') return 0;
    const char letter = text[pos];
    // Only blanks may follow the letter: ">>A " gives A, but ">A+B" stops at the plus and gives 0.
    for (++pos; pos < text.size(); ++pos)
        if (!IsBlank(text[pos])) return 0;
    return letter;
}

} // namespace

bool TakeIntoUAsStep(CKorvDoc& doc, const std::string& label, const std::function<bool()>& take) {
    const std::string command = doc.Command();
    doc.History().NameNextStep(label);
    // Emptied before take runs, because the views it refreshes copy the document's command into
    // their expression box.
    doc.SetCommand(std::string());
    if (take()) return true;
    doc.SetCommand(command);
    // Withdraws the label so that a later step does not carry it.
    doc.History().NameNextStep(std::string());
    return false;
}

std::string UndoStepText(const std::string& label) {
    const char letter = StoredRegister(label);
    if (letter == 0) return label;
    return std::string("Store U into ") + letter;
}
