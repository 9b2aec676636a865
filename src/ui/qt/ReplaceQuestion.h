#pragma once
// The question asked before a save or an export writes over an existing file.

#include <QString>
#include <string>

class IMessageBox;

// "NAME already exists.\nDo you want to replace it?"
std::string ExistsQuestion(const QString& path);

struct SReplaceAnswer {
    bool bGoOn = true;             // no file there, or the user said Yes
    bool bReplaceReadOnly = false; // Yes to replacing a read-only file
};

// Asks before the file at path is written over: a read-only file that this
// process could replace all the same (it runs as root) is named as read-only,
// and the write replaces it only after a Yes; any other existing file is asked
// about with existsQuestion, unless that is empty. A new file asks nothing.
SReplaceAnswer AskBeforeReplacing(IMessageBox& messages, const QString& path,
                                  const std::string& existsQuestion);
