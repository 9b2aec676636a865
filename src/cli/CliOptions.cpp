/*
 * Turns the program's arguments into a CCliOptions or a one-line usage message. SplitArguments
 * first rewrites the words, a CLI11 parser built from the option table sorts them, and Interpret
 * then replays the options in the order they were typed, so commands, imports and exports keep
 * that order in the sources. CheckStandardStreams comes last because it judges the whole list of
 * sources. The first message found ends the work, and the options may then be half filled. The
 * help text is made from the same parser.
 */
#include "cli/CliOptions.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <map>

#include "exchange/ExchangeFormats.h"
#include "words/RegisterLetters.h"

namespace {

// Joins a table row to the code that applies it: a row with a value name goes to ApplyValue, a
// flag to ApplyFlag. A new enumerator needs a row and a case there, as both switches pass over
// unknown ones silently.
enum class EOption {
    Eval,
    File,
    Import,
    Export,
    Digits,
    MatrixMarket,
    Header,
    ComplexFormat,
    Quiet,
    Json,
    Registers,
    Answer,
    StopOnError,
    Force,
    Long,
    Complex,
    NoHistory,
    Help,
    Version
};

// The one table of options: the parser and --help are both made from it.
struct COptionSpec {
    const char* names;     // CLI11 names, "-e,--eval"
    // Must equal the long form in names, dashes included, because SplitArguments compares it with
    // the text before an equals sign.
    const char* longName;  // the name messages use
    const char* valueName; // nullptr for a flag
    const char* help;
    EOption option;
};

// CLI11 lists options in the order they are added, so the order of the rows is also the order of
// the help.
constexpr COptionSpec kOptionSpecs[] = {
    {"-e,--eval", "--eval", "CMD", "evaluate CMD (repeatable, in order with the next three)",
     EOption::Eval},
    {"-f,--file", "--file", "PATH",
     "evaluate each line of PATH (- stdin; blank and # lines skipped)", EOption::File},
    {"--import", "--import", "L=PATH",
     "read register L from a matrix file (- stdin; all=PATH.npz: every register)", EOption::Import},
    {"--export", "--export", "L=PATH",
     "write register L to a matrix file (- stdout, no display; all=PATH.npz)", EOption::Export},
    {"--digits", "--digits", "N",
     "digits of --export (default: the shortest text that reads back exactly)", EOption::Digits},
    {"--mm", "--mm", nullptr, "--export writes Matrix Market, also to a .mtx name",
     EOption::MatrixMarket},
    {"--header", "--header", "auto|yes|no",
     "whether a text's first line names the columns (default auto)", EOption::Header},
    {"--complex-format", "--complex-format", "i|j|pair",
     "complex numbers of exports: 1.5-2i, 1.5-2j (numpy), (1.5,-2)", EOption::ComplexFormat},
    {"-q,--quiet", "--quiet", nullptr, "print no display", EOption::Quiet},
    {"--json", "--json", nullptr, "print one JSON object per command instead of the display",
     EOption::Json},
    {"--registers", "--registers", "LIST", "registers in each JSON record (default UVWXYZR; all)",
     EOption::Registers},
    {"--answer", "--answer", "yes|no", "the answer to Yes/No questions (default yes)",
     EOption::Answer},
    {"--stop-on-error", "--stop-on-error", nullptr,
     "stop a script at its first error (exit status 1)", EOption::StopOnError},
    {"--force", "--force", nullptr, ":save and exports replace a read-only file (also as root)",
     EOption::Force},
    {"--long", "--long", nullptr, "show cells in the long text (15 digits)", EOption::Long},
    {"--complex", "--complex", nullptr, "show an imaginary row for every matrix row",
     EOption::Complex},
    {"--no-history", "--no-history", nullptr, "neither read nor save the terminal's line history",
     EOption::NoHistory},
    {"-h,--help", "--help", nullptr, "print this text", EOption::Help},
    {"--version", "--version", nullptr, "print the version", EOption::Version},
};

constexpr const char* kUsageLine = "Usage: korvanel-cli [options] [FILE.mtx]\n";
constexpr const char* kDescription =
    "Evaluates calculator commands against one document and prints the display.\n";
// The word FORMATS is a placeholder that FooterText replaces. It must stay in the text, and no
// earlier use of the same capitals may come before it, since only the first is replaced.
constexpr const char* kFooter =
    "Matrix files: the format follows the extension (FORMATS).\n"
    "Without --eval or --file, commands are read from standard input, one per line;\n"
    "then --import runs before the first command and --export after the last.\n"
    "Lines starting with ':' are console commands; ':help' lists them.\n"
    "The terminal's history is kept in $XDG_STATE_HOME/korvanel/history\n"
    "(default ~/.local/state/korvanel/history).\n"
    "A command or ':' line refused or failed is reported on standard error as\n"
    "FILE:LINE:COLUMN: message (FILE -e and LINE N for the N-th --eval, FILE - for\n"
    "standard input); at a terminal the session goes on and does not count it.\n"
    "Exit status: 0 every command ran and all output was written; 1 a command or\n"
    "':' line was refused or failed, a file could not be read or written, or\n"
    "standard output could not be written; 130 a script was interrupted with\n"
    "Ctrl+C (before 1); 143 and 129 SIGTERM and SIGHUP ended the program, the\n"
    "running command cancelled first (before 130); 2 a usage error (nothing ran).\n"
    "Warnings of the matrix routines are results, not errors.";

// The footer, with the extensions of the format table.
std::string FooterText() {
    std::string footer = kFooter;
    const std::string marker = "FORMATS";
    // If the marker were missing, find would give npos and replace would throw std::out_of_range.
    footer.replace(footer.find(marker), marker.size(), ExtensionList());
    return footer;
}

// The help layout of the console: our usage line, one line per option.
class CUsageFormatter : public CLI::Formatter {
public:
    CUsageFormatter() { column_width(24); }
    // The usage line comes first, then what the program does.
    std::string make_usage(const CLI::App*, std::string) const override { return ""; }
    std::string make_description(const CLI::App*) const override {
        return std::string(kUsageLine) + kDescription;
    }
    // Shows just the value name after the option names, leaving out what CLI11 adds by default,
    // such as expected counts. A flag has no type name and gets nothing.
    std::string make_option_opts(const CLI::Option* option) const override {
        return option->get_type_name().empty() ? "" : " " + option->get_type_name();
    }
    // FILE already stands in the usage line, so the separate list of positionals is suppressed.
    std::string make_positionals(const CLI::App*) const override { return ""; }
};

// Builds the parser of the table; FILE is the one positional argument.
std::unique_ptr<CLI::App> MakeApp(std::map<const CLI::Option*, EOption>& options,
                                  std::vector<std::string>& positionals) {
    auto app = std::make_unique<CLI::App>("", "korvanel-cli");
    // Removes CLI11's built-in help flag. Its -h,--help would clash with the row of the table, and
    // CLI11 would throw on the duplicate name; this way help is an ordinary flag that sets bHelp.
    app->set_help_flag();
    // Unknown words are collected in remaining() instead of ending the parse, so that ExtraMessage
    // can word the complaint.
    app->allow_extras();
    app->formatter(std::make_shared<CUsageFormatter>());
    app->footer(FooterText());
    for (const COptionSpec& entry : kOptionSpecs) {
        CLI::Option* option = nullptr;
        if (entry.valueName == nullptr) {
            option = app->add_flag(entry.names, entry.help)->disable_flag_override();
        } else {
            // Each occurrence takes exactly one word, and TakeAll keeps the values of all
            // occurrences. Interpret depends on both: it pairs the n-th occurrence of an option
            // with its n-th result. Without allow_extra_args(false) an option could also swallow
            // the FILE after it.
            option = app->add_option(entry.names, entry.help)
                         ->type_name(entry.valueName)
                         ->expected(1)
                         ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                         ->allow_extra_args(false);
        }
        // The app owns the option objects, so these keys are valid only while it lives.
        options[option] = entry.option;
    }
    // Accepts far more than one name on purpose: a second FILE then lands in positionals, where
    // Interpret can count it and name both. This option is not entered in the map.
    app->add_option("FILE", positionals)->expected(0, 1 << 20);
    return app;
}

// Every enumerator has a row at present; one without a row would get the first row, that of
// --eval.
const COptionSpec& SpecOf(EOption option) {
    for (const COptionSpec& entry : kOptionSpecs)
        if (entry.option == option) return entry;
    return kOptionSpecs[0];
}

// Accepts either case, so "Yes" and "NO" both count. Anything else, the empty text included,
// returns false and leaves answer as it was.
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

// Gives the letter in upper case, or 0 when it names no register; callers test for that 0. The
// cast to unsigned char is needed because toupper is undefined for negative char values.
char RegisterLetter(char c) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return registers::IsRegisterLetter(letter) ? letter : 0;
}

// "L=PATH" of --import and --export.
// "L=PATH" of --import and --export; "all=PATH" for every register.
std::string ParseRegisterPath(const std::string& value, EOption option, CCliOptions& options) {
    // The size tests demand at least one character of path. "all=" alone fails here, then fails
    // the one-letter form too because its second character is not an equals sign, and so is
    // refused. The word all counts in lower case only.
    const bool bAll = value.size() > 4 && value.compare(0, 4, "all=") == 0;
    const char letter = bAll ? kAllRegistersLetter
                             : (value.size() > 2 && value[1] == '=' ? RegisterLetter(value[0]) : 0);
    if (letter == 0)
        return std::string("option ") + SpecOf(option).longName +
               " takes L=PATH with L a register (A to Z without O) or all, not '" + value + "'";
    const auto kind =
        option == EOption::Import ? CCommandSource::EKind::Import : CCommandSource::EKind::Export;
    // Drops the prefix, 4 characters for "all=" and 2 for a letter: "a=m.csv" is stored as letter
    // A with path "m.csv".
    options.sources.push_back({kind, value.substr(bAll ? 4 : 2), letter});
    return "";
}

std::string ParseDigits(const std::string& value, int& digits) {
    // Admitting just one or two decimal digits keeps std::stoi from throwing and refuses signs and
    // spaces. Other text becomes 0, which the range test rejects: "07" gives 7, while "18" and ""
    // are refused with digits unchanged.
    const bool bNumber = !value.empty() && value.size() <= 2 &&
                         value.find_first_not_of("0123456789") == std::string::npos;
    const int parsed = bNumber ? std::stoi(value) : 0;
    if (parsed < 1 || parsed > 17)
        return "option --digits takes a number from 1 to 17, not '" + value + "'";
    digits = parsed;
    return "";
}

// Applies one option with a value; returns a usage message or "".
std::string ApplyValue(EOption option, const std::string& value, CCliOptions& options) {
    switch (option) {
    case EOption::Eval:
        // Appending at once is what preserves the command-line order across the four kinds of
        // source.
        options.sources.push_back({CCommandSource::EKind::Eval, value});
        return "";
    case EOption::File:
        if (value.empty()) return "option --file needs a path";
        options.sources.push_back({CCommandSource::EKind::File, value});
        return "";
    case EOption::Import:
    case EOption::Export:
        return ParseRegisterPath(value, option, options);
    case EOption::Digits:
        return ParseDigits(value, options.exportDigits);
    case EOption::Registers: {
        std::string error;
        return ParseRegisterList(value, options.registers, error) ? "" : error;
    }
    case EOption::Header:
        if (!ParseHeaderMode(value, options.header))
            return "option --header takes auto, yes or no, not '" + value + "'";
        return "";
    case EOption::ComplexFormat:
        if (!ParseComplexFormat(value, options.complexFormat))
            return "option --complex-format takes i, j or pair, not '" + value + "'";
        return "";
    case EOption::Answer:
        if (!ParseAnswer(value, options.yesNoAnswer))
            return "option --answer takes yes or no, not '" + value + "'";
        return "";
    default:
        return "";
    }
}

// Flags can only be switched on, so repeating one changes nothing.
void ApplyFlag(EOption option, CCliOptions& options) {
    switch (option) {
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
    case EOption::NoHistory:
        options.bNoHistory = true;
        break;
    case EOption::MatrixMarket:
        options.bMatrixMarket = true;
        break;
    case EOption::StopOnError:
        options.bStopOnError = true;
        break;
    case EOption::Force:
        options.bForce = true;
        break;
    case EOption::Help:
        options.bHelp = true;
        break;
    case EOption::Version:
        options.bVersion = true;
        break;
    default:
        break;
    }
}

// The arguments CLI11 parses: those before "--", with "--name=value" split in
// two so that an empty value ("--file=") is a value; the words after "--" are
// FILE arguments. "--name=value" of a flag is no option of ours (CLI11 would
// take it as the flag's value): a message.
std::string SplitArguments(const std::vector<std::string>& args, std::vector<std::string>& parsed,
                           std::vector<std::string>& positionals) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (arg == "--") {
            // The rest bypasses CLI11 altogether, so a matrix file whose name starts with a dash
            // can be given after "--".
            positionals.insert(positionals.end(), args.begin() + k + 1, args.end());
            return "";
        }
        // The split is at the first equals sign, so "--import=A=m.csv" becomes "--import" and
        // "A=m.csv", with the second sign left for ParseRegisterPath.
        const std::size_t equals = arg.find('=');
        const COptionSpec* named = nullptr;
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos)
            for (const COptionSpec& entry : kOptionSpecs)
                if (arg.compare(0, equals, entry.longName) == 0) named = &entry;
        // Short options, plain words and unknown long names pass unchanged; CLI11 sorts them out
        // later.
        if (named == nullptr) {
            parsed.push_back(arg);
        } else if (named->valueName == nullptr) {
            return "unknown option '" + arg + "'";
        } else {
            parsed.push_back(arg.substr(0, equals));
            parsed.push_back(arg.substr(equals + 1));
        }
    }
    return "";
}

// The first word CLI11 did not take: an unknown option or a second FILE.
std::string ExtraMessage(const std::vector<std::string>& extras,
                         const std::vector<std::string>& positionals) {
    // Unknown options are looked for first, so they are reported ahead of a surplus FILE. A lone
    // "-" is not taken for an option. The message after the loop reads two entries of positionals
    // and needs both to exist.
    for (const std::string& extra : extras)
        if (extra.size() > 1 && extra[0] == '-') return "unknown option '" + extra + "'";
    return "only one matrix file may be named ('" + positionals[0] + "' and '" + positionals[1] +
           "')";
}

// A missing value: CLI11 says "--eval: 1 required CMD missing".
std::string MismatchMessage(const CLI::ParseError& error) {
    const std::string what = error.what();
    // From the text above this makes "option --eval needs a value". Without a colon find gives
    // npos and the whole text is kept.
    return "option " + what.substr(0, what.find(':')) + " needs a value";
}

// Standard input is read once: for the commands (without --eval and --file, or
// by -f -) or by one import. An export to standard output takes the place of
// the display.
std::string CheckStandardStreams(CCliOptions& options) {
    int readers = 0;
    for (const CCommandSource& source : options.sources) {
        // A source that isn't "-" does not touch the standard streams.
        if (source.text != "-") continue;
        // Besides checking, this function changes the options: the display is silenced so that it
        // cannot mix with the exported matrix.
        if (source.kind == CCommandSource::EKind::Export) options.bQuiet = true;
        if (source.kind == CCommandSource::EKind::Import && !options.HasCommandSources())
            return "--import from standard input needs the commands in --eval or --file";
        // An --eval of "-" is a command, not a stream, so only files and imports count. "-f -
        // --import A=-" makes two readers and is refused.
        if (source.kind != CCommandSource::EKind::Export &&
            source.kind != CCommandSource::EKind::Eval)
            ++readers;
    }
    if (readers > 1) return "standard input can be read only once (by -f - or one --import L=-)";
    return "";
}

std::string Interpret(CLI::App& app, const std::map<const CLI::Option*, EOption>& table,
                      const std::vector<std::string>& positionals, CCliOptions& options) {
    // Counts how many values of each option have been used. For "-e A -f s -e B" the order is
    // eval, file, eval, and the two evals take results 0 and 1, giving A, s, B.
    std::map<const CLI::Option*, std::size_t> taken;
    for (const CLI::Option* option : app.parse_order()) {
        const auto found = table.find(option);
        // The positional FILE is absent from the table and is handled after the loop.
        if (found == table.end()) continue;
        if (SpecOf(found->second).valueName == nullptr) {
            ApplyFlag(found->second, options);
            continue;
        }
        const std::string& value = option->results().at(taken[option]++);
        std::string error = ApplyValue(found->second, value, options);
        if (!error.empty()) return error;
    }
    // Tested after the loop, so a bad option value is reported before an unknown option or a
    // second file.
    if (positionals.size() > 1 || !app.remaining().empty()) {
        return ExtraMessage(app.remaining(), positionals);
    }
    if (!positionals.empty()) options.documentPath = positionals[0];
    return CheckStandardStreams(options);
}

} // namespace

// Imports and exports do not count, as they bring no commands: with those alone, commands still
// come from standard input.
bool CCliOptions::HasCommandSources() const {
    for (const CCommandSource& source : sources)
        if (source.kind == CCommandSource::EKind::Eval ||
            source.kind == CCommandSource::EKind::File)
            return true;
    return false;
}

// Letters keep the order of their first appearance, so "xyx" gives "XY". An empty value succeeds
// with an empty list. On failure letters is left alone and error names the first bad character.
bool ParseRegisterList(const std::string& value, std::string& letters, std::string& error) {
    if (value == "all") {
        letters = kAllRegisters;
        return true;
    }
    std::string picked;
    for (char c : value) {
        const char letter = RegisterLetter(c);
        if (letter == 0) {
            error = std::string("option --registers: '") + c +
                    "' is not a register (letters A to Z without O, or all)";
            return false;
        }
        if (picked.find(letter) == std::string::npos) picked += letter;
    }
    letters = picked;
    return true;
}

// The caller must test the error before using the options.
CCliParseResult ParseCliOptions(const std::vector<std::string>& args) {
    CCliParseResult result;
    std::vector<std::string> parsed;
    std::vector<std::string> afterDashes;
    result.error = SplitArguments(args, parsed, afterDashes);
    if (!result.error.empty()) return result;
    std::map<const CLI::Option*, EOption> table;
    // The app holds a reference to this vector and fills it during parse, so it must outlive the
    // app.
    std::vector<std::string> positionals;
    const std::unique_ptr<CLI::App> app = MakeApp(table, positionals);
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(parsed.rbegin(), parsed.rend());
    try {
        app->parse(reversed);
    } catch (const CLI::ParseError& error) {
        result.error = MismatchMessage(error);
        return result;
    }
    // Added only after the parse, because CLI11 writes the vector itself; names after "--"
    // therefore follow those before it.
    positionals.insert(positionals.end(), afterDashes.begin(), afterDashes.end());
    result.error = Interpret(*app, table, positionals, result.options);
    return result;
}

// Builds a parser just to print it; nothing is parsed.
std::string CliUsageText() {
    std::map<const CLI::Option*, EOption> table;
    std::vector<std::string> positionals;
    return MakeApp(table, positionals)->help();
}
