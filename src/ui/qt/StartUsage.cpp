/*
 * Answers a start that asks only for help or the version. StartAnswer scans the arguments and
 * picks one of the two texts, or an empty string; nothing is printed here, so that is left to the
 * caller. The help text joins fixed usage lines with the option table, and both take the print and
 * picture option names from the same constants, so the two spellings cannot differ.
 */
#include "ui/qt/StartUsage.h"

#include <string_view>

#include "platform/Version.h"
#include "ui/qt/PictureExport.h"
#include "ui/qt/PrintCommands.h"

namespace {

struct SUsageEntry {
    // Owns its text because some names are joined from a constant and their values; help only
    // points at literals.
    std::string name; // the option and its values as written on the command line
    const char* help;
};

// Every option of the program, in the order --help lists them.
std::string OptionLines() {
    const SUsageEntry entries[] = {
        {"--new-instance", "start a program of its own instead of handing FILE to the "
                           "running one"},
        {std::string(kPrintPdfOption) + " OUT.pdf FILE.mtx",
         "print U of FILE into the PDF file OUT.pdf without any window (exit 0, or 1 with a "
         "message)"},
        {std::string(kPictureOption) + " pattern|eigenvalues OUT.png|OUT.svg FILE.mtx",
         "draw the pattern or the eigenvalues of U of FILE as PNG or SVG without any window"},
        {"-h, --help", "print this text"},
        {"-v, --version", "print the version"},
    };
    std::string text;
    for (const SUsageEntry& entry : entries)
        text += "  " + entry.name + "\n      " + entry.help + "\n";
    return text;
}

// Whole arguments are compared, so "-help" or "-hv" does not match.
bool IsHelp(std::string_view arg) {
    return arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all";
}

bool IsVersion(std::string_view arg) {
    return arg == "-v" || arg == "--version";
}

} // namespace

std::string StartUsageText() {
    return std::string("Usage: korvanel [--new-instance] [FILE]\n"
                       "       korvanel ") +
           kPrintPdfOption + " OUT.pdf FILE.mtx\n       korvanel " + kPictureOption +
           " pattern|eigenvalues OUT.png|OUT.svg FILE.mtx\n"
           "Calculator for real and complex matrices.\n\n"
           "Options:\n" +
           OptionLines() +
           "\nArguments:\n"
           "  FILE\n"
           "      the matrix file to open: a Korv document (.mtx) or Matrix Market\n"
           "      (.mm, .mtx); without one, File New asks for a file name\n\n"
           "The toolkit's own options (-platform NAME, -display NAME, -style NAME, ...)\n"
           "are understood as well. korvanel-cli is the console calculator.\n";
}

std::string StartVersionText() {
    return std::string("korvanel ") + kProgramVersion + "\n";
}

// Help returns at once while a version request is only remembered, so "-v -h" gives the help text.
// With no arguments the loop never runs and the answer is empty.
std::string StartAnswer(int argc, const char* const* argv) {
    bool bVersion = false;
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        // What follows is not read as an option: "-v -- -h" gives the version, "-- -h" nothing.
        if (arg == "--") break;
        if (IsHelp(arg)) return StartUsageText();
        bVersion = bVersion || IsVersion(arg);
    }
    return bVersion ? StartVersionText() : std::string();
}
