#pragma once
// The JSON Lines record of one command: its text, the message boxes it showed,
// the scalar register, the scalar line and the chosen registers. The small
// members are kept as a JSON object until the command's outcome is known; the
// registers are written from the document straight to the stream.

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/ConsoleMessageBox.h"
#include "cli/MatrixJson.h"
#include "ui/DisplayFormat.h"

class CKorvDoc;

CJson MessagesToJson(const std::vector<CMessageEntry>& messages);

// {"command", "messages", "scalar", "scalarLine"}, and "accuracy" ({"word",
// "condition", "backwardError", "digits"}) after a numerical word that made
// the figures: the record without its registers.
CJson MakeCommandRecord(const std::string& command, const std::vector<CMessageEntry>& messages,
                        const CKorvDoc& doc, const CScalarLine& scalarLine);

// Writes head's members, then "registers" with the letters asked for that doc
// has, in that order, then head's "error" member when it has one, and the line end.
void WriteRecordLine(std::ostream& out, const CJson& head, const CKorvDoc& doc,
                     const std::string& registers);
