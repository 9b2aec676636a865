#pragma once
// What a view tells the user about the command it ran, beyond the document's
// own message box: the status-line text, and the place of a refusal marked in
// the text the user typed.

#include <optional>
#include <string>

#include "algorithms/Accuracy.h"

struct SCommandOutcome;
class IControlSurface;

// A refusal as the document's box words it ("Column N: message"), a failure's
// message (with its column when it has one); for a command that ran the line of
// its accuracy figures, or nothing when it made none.
std::string OutcomeStatusText(const SCommandOutcome& outcome,
                              const std::optional<SAccuracy>& accuracy = std::nullopt);

// Puts the caret in the text of control id at the outcome's column and selects
// the characters not understood; an outcome without a column marks nothing.
void MarkOutcomePlace(IControlSurface& controls, int id, const SCommandOutcome& outcome);
