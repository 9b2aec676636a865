#pragma once
// The command line of the console calculator: options, the sources of
// commands in the order given, and the optional matrix file to open.

#include <string>
#include <vector>

#include "platform/MessageBox.h"

// One -e/--eval text or one -f/--file path, kept in command-line order.
struct CCommandSource {
    enum class EKind { Eval, File };
    EKind kind;
    std::string text;
};

struct CCliOptions {
    std::vector<CCommandSource> sources; // empty: commands come from standard input
    std::string documentPath;            // FILE.mtx to open; empty: a new document
    std::string registers = "UVWXYZR";   // registers written into each JSON record
    EAnswer yesNoAnswer = EAnswer::Yes;  // the answer to every Yes/No question
    bool bQuiet = false;
    bool bJson = false;
    bool bLong = false;
    bool bComplex = false;
    bool bHelp = false;
    bool bVersion = false;
};

struct CCliParseResult {
    CCliOptions options;
    std::string error; // one-line usage message; empty when the line was understood
    bool Ok() const { return error.empty(); }
};

// Every register letter in alphabetical order (A to Z without O).
inline constexpr const char* kAllRegisters = "ABCDEFGHIJKLMNPQRSTUVWXYZ";

// Parses the arguments after the program name.
CCliParseResult ParseCliOptions(const std::vector<std::string>& args);

// Checks and normalises a --registers value: "all", or letters A to Z without O
// (either case, repeats dropped). Returns false with a message for anything else.
bool ParseRegisterList(const std::string& value, std::string& letters, std::string& error);

// The text --help prints.
std::string CliUsageText();
