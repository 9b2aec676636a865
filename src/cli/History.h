#pragma once
// Where the console keeps the line-editing history between sessions.

#include <iosfwd>
#include <string>

// $XDG_STATE_HOME/korvanel/history, or ~/.local/state/korvanel/history when
// XDG_STATE_HOME is unset or empty (or not absolute, as the convention asks);
// "" when neither that nor HOME is known.
std::string HistoryFilePath();

// Creates the folders above path (mode 0700); false when they cannot be made.
bool MakeHistoryFolder(const std::string& path);

// Opens the history file for reading as the document files are opened: without
// blocking (a FIFO), without following a symbolic link, and only a regular
// file. Returns the descriptor; -1 with why empty when there is no file yet
// (the first session), -1 with the reason for any other refusal.
int OpenHistoryFile(const std::string& path, std::string& why);

// The history file of a terminal session: "" with --no-history, when its folder
// cannot be made, or when the file there is no regular file (said on err); the
// session then keeps its history in memory only.
std::string ConsoleHistoryPath(bool bNoHistory, std::ostream& err);
