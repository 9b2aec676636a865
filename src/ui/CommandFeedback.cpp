/*
 * Turns one command outcome into status text and a selection in the typed text; both functions
 * take column 0 to mean no known place.
 */
#include "ui/CommandFeedback.h"

#include "algorithms/Accuracy.h"
#include "document/CommandOutcome.h"
#include "language/CommandCheck.h"
#include "platform/ControlSurface.h"

std::string OutcomeStatusText(const SCommandOutcome& outcome,
                              const std::optional<SAccuracy>& accuracy) {
    if (outcome.Ran()) return accuracy ? AccuracyLine(*accuracy) : std::string();
    if (outcome.m_nColumn == 0) return outcome.m_message;
    return FaultText(SCommandFault{outcome.m_nColumn, outcome.m_nLength, outcome.m_message});
}

void MarkOutcomePlace(IControlSurface& controls, int id, const SCommandOutcome& outcome) {
    if (outcome.Ran() || outcome.m_nColumn == 0) return;
    // Outcome columns count from 1, selection offsets from 0: column 5 with length 2 selects from
    // offset 4.
    controls.SelectText(id, outcome.m_nColumn - 1, outcome.m_nLength);
}
