#pragma once
// What a view tells the user about the command it ran, beyond the document's
// own message box: the status-line text, and the place of a refusal marked in
// the text the user typed.

#include <string>

struct SCommandOutcome;
class IControlSurface;

// A refusal as the document's box words it ("Column N: message"), a failure's
// message (with its column when it has one), nothing when the command ran.
std::string OutcomeStatusText(const SCommandOutcome& outcome);

// Puts the caret in the text of control id at the outcome's column and selects
// the characters not understood; an outcome without a column marks nothing.
void MarkOutcomePlace(IControlSurface& controls, int id, const SCommandOutcome& outcome);
