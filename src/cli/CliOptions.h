#pragma once
// The command line of the console calculator: options, the sources of
// commands in the order given, and the optional matrix file to open.

#include <string>
#include <vector>

#include "exchange/ExchangeOptions.h"
#include "platform/MessageBox.h"
#include "words/RegisterLetters.h"

// The letter of "all=PATH" (--import, --export) and ":import all": every
// register, in a numpy archive.
inline constexpr char kAllRegistersLetter = '*';

// One -e/--eval text, -f/--file path, --import or --export, kept in command-line order.
struct CCommandSource {
    enum class EKind { Eval, File, Import, Export };
    EKind kind;
    std::string text; // the command, or the path ("-": standard input or output)
    char letter = 0;  // the register of an import or export, or kAllRegistersLetter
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
    bool bNoHistory = false;                // the terminal's line history is neither read nor saved
    bool bMatrixMarket = false;             // --export writes Matrix Market whatever the name
    bool bStopOnError = false;              // a script stops at its first error
    bool bForce = false;                    // saves and exports replace read-only files
    int exportDigits = kExchangeDigits;     // significant digits of --export (shortest exact)
    EHeaderMode header = EHeaderMode::Auto; // --header of every import
    EComplexFormat complexFormat = EComplexFormat::I; // --complex-format of every export

    // Some -e or -f source is given (else commands come from standard input).
    bool HasCommandSources() const;
};

struct CCliParseResult {
    CCliOptions options;
    std::string error; // one-line usage message; empty when the line was understood
    bool Ok() const { return error.empty(); }
};

// Every register letter in alphabetical order (A to Z without O).
inline constexpr const char* kAllRegisters = registers::kAllLetters.data();

// Parses the arguments after the program name (with CLI11, from one option table).
CCliParseResult ParseCliOptions(const std::vector<std::string>& args);

// Checks and normalises a --registers value: "all", or letters A to Z without O
// (either case, repeats dropped). Returns false with a message for anything else.
bool ParseRegisterList(const std::string& value, std::string& letters, std::string& error);

// The text --help prints.
std::string CliUsageText();
