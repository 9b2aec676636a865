#pragma once
// Undo steps that no typed command makes, and the words the Edit menu uses
// for every step.

#include <functional>
#include <string>

class CKorvDoc;

inline constexpr const char* kPasteStep = "Paste into U";
inline constexpr const char* kImportStep = "Import into U";
inline constexpr const char* kOpenWorkspaceStep = "Open Workspace";
inline constexpr const char* kSaveGridStep = "Store the grid into U";

// Runs take, which puts a matrix into U and refreshes the views (a paste, an
// import), as one undo step called label. No command made the new U, so the
// expression box is emptied with it rather than offering the last command to
// run again. When take refuses (returns false) the command text and the
// history stay as they were.
bool TakeIntoUAsStep(CKorvDoc& doc, const std::string& label, const std::function<bool()>& take);

// What a step did, for the Undo and Redo items: a store statement (>>A) says
// "Store U into A"; any other label (a command's text, a named step such as
// Save's kSaveGridStep) is kept.
std::string UndoStepText(const std::string& label);
