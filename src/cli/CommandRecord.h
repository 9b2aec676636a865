#pragma once
// The JSON Lines record of one command: its text, the message boxes it showed,
// the scalar register, the scalar line and the chosen registers.

#include <string>
#include <vector>

#include "cli/ConsoleMessageBox.h"
#include "cli/MatrixJson.h"
#include "ui/DisplayFormat.h"

class CKorvDoc;

CJson MessagesToJson(const std::vector<CMessageEntry>& messages);

// {"command", "messages", "scalar", "scalarLine", "registers"}; registers holds
// the letters asked for, in that order.
CJson MakeCommandRecord(const std::string& command, const std::vector<CMessageEntry>& messages,
                        const CKorvDoc& doc, const CScalarLine& scalarLine,
                        const std::string& registers);
