#include "cli/CliOptions.h"

#include <cctype>

namespace {

enum class EOption { Eval, File, Quiet, Json, Registers, Answer, Long, Complex, Help, Version };

struct COptionSpec {
    const char* shortName; // nullptr when the option has only a long name
    const char* longName;
    EOption option;
    bool bTakesValue;
};

constexpr COptionSpec kOptionSpecs[] = {
    {"-e", "--eval", EOption::Eval, true},
    {"-f", "--file", EOption::File, true},
    {"-q", "--quiet", EOption::Quiet, false},
    {nullptr, "--json", EOption::Json, false},
    {nullptr, "--registers", EOption::Registers, true},
    {nullptr, "--answer", EOption::Answer, true},
    {nullptr, "--long", EOption::Long, false},
    {nullptr, "--complex", EOption::Complex, false},
    {"-h", "--help", EOption::Help, false},
    {nullptr, "--version", EOption::Version, false},
};

// Finds the option an argument names; inline holds "--name=value" or "-eVALUE" text.
const COptionSpec* FindOption(const std::string& arg, std::string& inlineValue, bool& bHasInline) {
    bHasInline = false;
    for (const COptionSpec& option : kOptionSpecs) {
        const std::string longName = option.longName;
        if (arg == longName) return &option;
        if (option.bTakesValue && arg.rfind(longName + "=", 0) == 0) {
            inlineValue = arg.substr(longName.size() + 1);
            bHasInline = true;
            return &option;
        }
        if (option.shortName == nullptr) continue;
        const std::string shortName = option.shortName;
        if (arg == shortName) return &option;
        if (option.bTakesValue && arg.size() > 2 && arg.rfind(shortName, 0) == 0) {
            inlineValue = arg.substr(2);
            bHasInline = true;
            return &option;
        }
    }
    return nullptr;
}

bool ParseAnswer(const std::string& value, EAnswer& answer) {
    std::string lower;
    for (char c : value)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "yes")
        answer = EAnswer::Yes;
    else if (lower == "no")
        answer = EAnswer::No;
    else
        return false;
    return true;
}

// Applies one recognised option; returns a usage message or "".
std::string Apply(const COptionSpec& option, const std::string& value, CCliOptions& options) {
    switch (option.option) {
    case EOption::Eval:
        options.sources.push_back({CCommandSource::EKind::Eval, value});
        break;
    case EOption::File:
        if (value.empty()) return "option --file needs a path";
        options.sources.push_back({CCommandSource::EKind::File, value});
        break;
    case EOption::Quiet:
        options.bQuiet = true;
        break;
    case EOption::Json:
        options.bJson = true;
        break;
    case EOption::Long:
        options.bLong = true;
        break;
    case EOption::Complex:
        options.bComplex = true;
        break;
    case EOption::Help:
        options.bHelp = true;
        break;
    case EOption::Version:
        options.bVersion = true;
        break;
    case EOption::Registers: {
        std::string error;
        if (!ParseRegisterList(value, options.registers, error)) return error;
        break;
    }
    case EOption::Answer:
        if (!ParseAnswer(value, options.yesNoAnswer))
            return "option --answer takes yes or no, not '" + value + "'";
        break;
    }
    return "";
}

} // namespace

bool ParseRegisterList(const std::string& value, std::string& letters, std::string& error) {
    if (value == "all") {
        letters = kAllRegisters;
        return true;
    }
    std::string picked;
    for (char c : value) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool bRegister = letter >= 'A' && letter <= 'Z' && letter != 'O';
        if (!bRegister) {
            error = std::string("option --registers: '") + c +
                    "' is not a register (letters A to Z without O, or all)";
            return false;
        }
        if (picked.find(letter) == std::string::npos) picked += letter;
    }
    letters = picked;
    return true;
}

CCliParseResult ParseCliOptions(const std::vector<std::string>& args) {
    CCliParseResult result;
    bool bOptionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool bOption = !bOptionsEnded && arg.size() > 1 && arg[0] == '-';
        if (bOption && arg == "--") {
            bOptionsEnded = true;
            continue;
        }
        if (!bOption) {
            if (!result.options.documentPath.empty()) {
                result.error = "only one matrix file may be named ('" +
                               result.options.documentPath + "' and '" + arg + "')";
                return result;
            }
            result.options.documentPath = arg;
            continue;
        }
        std::string value;
        bool bHasInline = false;
        const COptionSpec* option = FindOption(arg, value, bHasInline);
        if (option == nullptr) {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
        if (option->bTakesValue && !bHasInline) {
            if (i + 1 >= args.size()) {
                result.error = std::string("option ") + option->longName + " needs a value";
                return result;
            }
            value = args[++i];
        }
        result.error = Apply(*option, value, result.options);
        if (!result.error.empty()) return result;
    }
    return result;
}

std::string CliUsageText() {
    return "Usage: korvanel-cli [options] [FILE.mtx]\n"
           "Evaluates calculator commands against one document and prints the display.\n"
           "\n"
           "  -e, --eval CMD        evaluate CMD (repeatable, in order with --file)\n"
           "  -f, --file PATH       evaluate each line of PATH (blank and # lines skipped)\n"
           "  -q, --quiet           print no display\n"
           "      --json            print one JSON object per command instead of the display\n"
           "      --registers LIST  registers in each JSON record (default UVWXYZR; all)\n"
           "      --answer yes|no   the answer to Yes/No questions (default yes)\n"
           "      --long            show cells in the long text (15 digits)\n"
           "      --complex         show an imaginary row for every matrix row\n"
           "  -h, --help            print this text\n"
           "      --version         print the version\n"
           "\n"
           "Without --eval or --file, commands are read from standard input, one per line.\n"
           "Lines starting with ':' are console commands; ':help' lists them.\n"
           "Exit status: 0 done, 1 a file could not be opened or saved, 2 usage error.\n";
}
