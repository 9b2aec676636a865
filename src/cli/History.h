#pragma once
// Where the console keeps the line-editing history between sessions.

#include <string>

// $XDG_STATE_HOME/korvanel/history, or ~/.local/state/korvanel/history when
// XDG_STATE_HOME is unset or empty (or not absolute, as the convention asks);
// "" when neither that nor HOME is known.
std::string HistoryFilePath();

// Creates the folders above path (mode 0700); false when they cannot be made.
bool MakeHistoryFolder(const std::string& path);

// The history file of a terminal session: "" with --no-history or when its
// folder cannot be made (the session then keeps its history in memory only).
std::string ConsoleHistoryPath(bool bNoHistory);
