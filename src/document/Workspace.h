#pragma once
// A whole workspace in one numpy archive (.npz): every register as an array
// of its letter ("A.npy", so numpy.load(path)["A"] is register A), and one
// text member, workspace.json, with what is not a matrix: the scalar, the
// expression history, and each register's caption, realness and computed
// results. Any register of any size up to the element limit; elements keep
// every bit. An archive written by numpy (arrays named by letters, no text
// member) reads too: its arrays become those registers.

#include <string>
#include <vector>

class CKorvDoc;

inline constexpr const char* kWorkspaceMember = "workspace.json";

// Writes every register, the scalar and history to path through a temporary
// file (a failed write leaves an existing file as it was). A read-only file
// is refused unless bReplaceReadOnly.
bool SaveWorkspace(const CKorvDoc& doc, const std::vector<std::string>& history,
                   const std::string& path, std::string& error, bool bReplaceReadOnly = false);

// Reads the archive at path into doc: each array named by a register letter
// replaces that register, the text member gives the scalar, the captions and
// the results, and history receives the expression history (empty without
// one). Everything is read and checked before doc changes: on failure error
// names the path and doc is as it was. note says what was not taken (arrays
// named otherwise), or is empty. The views are refreshed once.
bool OpenWorkspace(CKorvDoc& doc, const std::string& path, std::vector<std::string>& history,
                   std::string& note, std::string& error);
