/*
 * Checks ParseCliOptions with two tables of argument lists, without starting the program. A row of
 * the first table holds arguments that must parse and the options they must give; a row of the
 * second holds arguments that must be refused and the exact error text. A member that a row of the
 * first table leaves out keeps the default in its struct, so those defaults also state what the
 * parser must return when an option is not given.
 */
#include <gtest/gtest.h>

#include "cli/CliOptions.h"
#include "support/RowName.h"

namespace {

using EKind = CCommandSource::EKind;

// Rows name their members with designated initializers, which C++ requires in declaration order. A
// new member therefore needs a default, so that the existing rows still compile, and a place that
// fits the order in which rows set it.
struct CGoodLine {
    // GoogleTest finds this friend by argument-dependent lookup and prints the row's name in place
    // of its raw bytes.
    friend void PrintTo(const CGoodLine& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::vector<std::string> args = {};
    // One list for evals, files, imports and exports together, because their order on the command
    // line is the order they must keep. Rows give a letter for imports and exports; elsewhere the
    // member's own default is what the parser must leave.
    std::vector<CCommandSource> sources = {};
    // Filled by a bare argument such as m.mtx, or by one after "--", where -odd.mtx counts as a
    // name although it starts with a dash.
    std::string documentPath = "";
    std::string registers = "UVWXYZR"; // the default selection
    EAnswer answer = EAnswer::Yes;
    // bQuiet is expected not just from -q and --quiet but also from --export U=-, where the matrix
    // itself goes to standard output.
    bool bQuiet = false, bJson = false, bLong = false, bComplex = false, bHelp = false,
         bVersion = false, bNoHistory = false, bMatrixMarket = false, bForce = false;
    int exportDigits = kExchangeDigits; // the shortest text that reads back exactly
};

class GoodCommandLine : public testing::TestWithParam<CGoodLine> {};

TEST_P(GoodCommandLine, ParsesEveryField) {
    const CGoodLine& c = GetParam();
    const CCliParseResult result = ParseCliOptions(c.args);
    // Stops here for refused arguments and shows the parser's message, which tells more than a row
    // of mismatched members would.
    ASSERT_TRUE(result.Ok()) << result.error;
    const CCliOptions& o = result.options;
    // The loop below indexes the parsed list by the expected size, so a shorter list has to end
    // the test before it is read past its end.
    ASSERT_EQ(o.sources.size(), c.sources.size());
    for (std::size_t i = 0; i < c.sources.size(); ++i) {
        EXPECT_EQ(o.sources[i].kind, c.sources[i].kind) << i;
        EXPECT_EQ(o.sources[i].text, c.sources[i].text) << i;
        EXPECT_EQ(o.sources[i].letter, c.sources[i].letter) << i;
    }
    EXPECT_EQ(o.documentPath, c.documentPath);
    // The expected text is the normalized selection: capitals, repeats dropped, the order of first
    // mention kept. "UUzR" must give "UZR", "xa" must give "XA", and "all" must give
    // kAllRegisters.
    EXPECT_EQ(o.registers, c.registers);
    EXPECT_EQ(o.yesNoAnswer, c.answer);
    EXPECT_EQ(o.bQuiet, c.bQuiet);
    EXPECT_EQ(o.bJson, c.bJson);
    EXPECT_EQ(o.bLong, c.bLong);
    EXPECT_EQ(o.bComplex, c.bComplex);
    EXPECT_EQ(o.bHelp, c.bHelp);
    EXPECT_EQ(o.bVersion, c.bVersion);
    EXPECT_EQ(o.bNoHistory, c.bNoHistory);
    EXPECT_EQ(o.bMatrixMarket, c.bMatrixMarket);
    EXPECT_EQ(o.bForce, c.bForce);
    EXPECT_EQ(o.exportDigits, c.exportDigits);
}

// Several rows pin how a value is cut out of an argument. "--export=U=out dir/u.mm" ends the
// option name at its first '=', and the rest, "U=out dir/u.mm", gives letter 'U' and the path
// after the next '='. A value in the following argument is taken as it stands, so "-e" "-A" is the
// command -A, and an empty argument after -e is an empty command.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodCommandLine,
    testing::Values(
        CGoodLine{.name = "Nothing"},
        CGoodLine{.name = "EvalAndFileKeepOrder",
                  .args = {"-e", "@1", "--file", "a.txt", "--eval", "X", "-f", "b.txt"},
                  .sources = {{EKind::Eval, "@1"},
                              {EKind::File, "a.txt"},
                              {EKind::Eval, "X"},
                              {EKind::File, "b.txt"}}},
        CGoodLine{.name = "AttachedValues",
                  .args = {"-e@2", "--eval=A*B", "--file=c d.txt", "--registers=xa", "--answer=NO"},
                  .sources = {{EKind::Eval, "@2"}, {EKind::Eval, "A*B"}, {EKind::File, "c d.txt"}},
                  .registers = "XA",
                  .answer = EAnswer::No},
        CGoodLine{
            .name = "EmptyEvalIsACommand", .args = {"-e", ""}, .sources = {{EKind::Eval, ""}}},
        CGoodLine{.name = "EvalValueMayLookLikeAnOption",
                  .args = {"-e", "-A"},
                  .sources = {{EKind::Eval, "-A"}}},
        CGoodLine{.name = "Flags",
                  .args = {"-q", "--json", "--long", "--complex", "m.mtx"},
                  .documentPath = "m.mtx",
                  .bQuiet = true,
                  .bJson = true,
                  .bLong = true,
                  .bComplex = true},
        CGoodLine{.name = "LongFlagNames",
                  .args = {"--quiet", "--help", "--version"},
                  .bQuiet = true,
                  .bHelp = true,
                  .bVersion = true},
        CGoodLine{
            .name = "AllRegisters", .args = {"--registers", "all"}, .registers = kAllRegisters},
        CGoodLine{
            .name = "RegistersRepeatsDropped", .args = {"--registers", "UUzR"}, .registers = "UZR"},
        CGoodLine{.name = "NoRegisters", .args = {"--registers", ""}, .registers = ""},
        CGoodLine{.name = "AnswerYes", .args = {"--answer", "yes", "-h"}, .bHelp = true},
        CGoodLine{.name = "ImportsAndExportsKeepTheirPlace",
                  .args = {"--import", "a=in.csv", "-e", "inv(A)", "--export=U=out dir/u.mm",
                           "--import", "B=-", "--digits", "17", "--mm", "--no-history"},
                  .sources = {{EKind::Import, "in.csv", 'A'},
                              {EKind::Eval, "inv(A)"},
                              {EKind::Export, "out dir/u.mm", 'U'},
                              {EKind::Import, "-", 'B'}},
                  .bNoHistory = true,
                  .bMatrixMarket = true,
                  .exportDigits = 17},
        CGoodLine{.name = "ForceReplacesReadOnlyFiles",
                  .args = {"--force", "-e", ":save a.mtx"},
                  .sources = {{EKind::Eval, ":save a.mtx"}},
                  .bForce = true},
        CGoodLine{.name = "ExportToStandardOutputReplacesTheDisplay",
                  .args = {"--export", "U=-"},
                  .sources = {{EKind::Export, "-", 'U'}},
                  .bQuiet = true},
        CGoodLine{
            .name = "ScriptFromStandardInputBetweenEvals",
            .args = {"-e", "@1", "-f", "-", "--export", "U=u.csv"},
            .sources = {{EKind::Eval, "@1"}, {EKind::File, "-"}, {EKind::Export, "u.csv", 'U'}}},
        CGoodLine{.name = "DoubleDashEndsOptions",
                  .args = {"--", "-odd.mtx"},
                  .documentPath = "-odd.mtx"}),
    RowName());

struct CBadLine {
    friend void PrintTo(const CBadLine& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::vector<std::string> args;
    // EXPECT_EQ compares this with a std::string, so the characters are compared and not the
    // pointers.
    const char* message; // the whole one-line message
};

class BadCommandLine : public testing::TestWithParam<CBadLine> {};

TEST_P(BadCommandLine, GivesOneLineMessage) {
    const CCliParseResult result = ParseCliOptions(GetParam().args);
    EXPECT_EQ(result.error, GetParam().message);
    // Looks at the parser's text apart from the table: a line break written into both the parser
    // and a row would pass the comparison above.
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

// Rows sit next to accepted forms of the same option. 18 digits is one past the 17 that the first
// table accepts, and "--file=" has a value that is empty, which gives another message than
// "--file" with nothing after it. The short -e is reported under its long name, --eval. For
// standard input, a script and an import each count as a reader, so two scripts clash just as a
// script and an import do.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    testing::Values(
        CBadLine{"UnknownLong", {"--frobnicate"}, "unknown option '--frobnicate'"},
        CBadLine{"UnknownShort", {"-x"}, "unknown option '-x'"},
        CBadLine{"FlagWithValue", {"--json=1"}, "unknown option '--json=1'"},
        CBadLine{"EvalWithoutValue", {"-e"}, "option --eval needs a value"},
        CBadLine{"FileWithoutValue", {"@1", "--file"}, "option --file needs a value"},
        CBadLine{"FileEmpty", {"--file="}, "option --file needs a path"},
        CBadLine{
            "AnswerMaybe", {"--answer", "maybe"}, "option --answer takes yes or no, not 'maybe'"},
        CBadLine{"RegisterO",
                 {"--registers", "UOX"},
                 "option --registers: 'O' is not a register (letters A to Z without O, or all)"},
        CBadLine{"RegisterDigit",
                 {"--registers=U1"},
                 "option --registers: '1' is not a register (letters A to Z without O, or all)"},
        CBadLine{"ImportWithoutRegister",
                 {"--import", "in.csv"},
                 "option --import takes L=PATH with L a register (A to Z without O) or all, not "
                 "'in.csv'"},
        CBadLine{"ExportToRegisterO",
                 {"--export", "O=x.csv"},
                 "option --export takes L=PATH with L a register (A to Z without O) or all, not "
                 "'O=x.csv'"},
        CBadLine{
            "ExportWithoutPath",
            {"--export", "U="},
            "option --export takes L=PATH with L a register (A to Z without O) or all, not 'U='"},
        CBadLine{"DigitsTooMany",
                 {"--digits", "18"},
                 "option --digits takes a number from 1 to 17, not '18'"},
        CBadLine{"DigitsNotANumber",
                 {"--digits=x"},
                 "option --digits takes a number from 1 to 17, not 'x'"},
        CBadLine{"NoHistoryWithValue", {"--no-history=1"}, "unknown option '--no-history=1'"},
        CBadLine{"ImportFromStandardInputWithoutCommands",
                 {"--import", "A=-"},
                 "--import from standard input needs the commands in --eval or --file"},
        CBadLine{"ScriptAndImportBothFromStandardInput",
                 {"-f", "-", "--import", "A=-"},
                 "standard input can be read only once (by -f - or one --import L=-)"},
        CBadLine{"TwoScriptsFromStandardInput",
                 {"--file=-", "-e", "@1", "-f", "-"},
                 "standard input can be read only once (by -f - or one --import L=-)"},
        CBadLine{"TwoFiles",
                 {"a.mtx", "b.mtx"},
                 "only one matrix file may be named ('a.mtx' and 'b.mtx')"}),
    RowName());

} // namespace
