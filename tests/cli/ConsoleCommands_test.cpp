// The console's ':' commands, run in-process through the whole program.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "cli/ConsoleCommands.h"
#include "cli/ConsoleProgram.h"
#include "cli/MatrixJson.h"
#include "support/RowName.h"
#include "support/TextLines.h"

namespace {

// Runs the whole console program inside the test process on string streams and checks what the ':'
// commands print, record and return as exit status. RunInProcess takes the arguments and a script
// of input lines and hands both output texts and the status back in a CInProcessRun. Every call
// starts the program on new streams, so a script must first build the matrix or register it needs.
// The parameterised cases check refused commands one at a time; the other tests send a longer
// script and pick the lines or JSON records to compare by position.
struct CInProcessRun {
    std::string out;
    std::string err;
    int status;
};

// The streams live only inside this call, so the result takes copies of their text. The braced
// return fills the fields in the order they are declared: out, err, status.
CInProcessRun RunInProcess(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunConsoleProgram(args, in, false, out, err);
    return {out.str(), err.str(), status};
}

// Bad console input: a located message on the error stream, a record that
// tells of it (column 1), nothing else printed,
// U unchanged, exit status 1.
struct CBadConsoleCase {
    // GoogleTest finds this friend through the argument's type and prints the row's name when a
    // case fails, where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const CBadConsoleCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    // Sent as the second input line, after init, which is why the expected location is always 2:1.
    const char* line;
    // The bare text without the location prefix, because the error stream shows it with the prefix
    // and the JSON record without it.
    const char* message;
};

class BadConsoleCommand : public testing::TestWithParam<CBadConsoleCase> {};

TEST_P(BadConsoleCommand, ReportsAndChangesNothing) {
    const CInProcessRun run = RunInProcess({"--json", "--registers", "U"},
                                           "init(\"x+y\",2,2)\n" + std::string(GetParam().line) +
                                               "\n\n"); // the empty line is skipped
    EXPECT_EQ(run.status, 1);
    // The whole error stream is compared, so a second message or a missing location fails the case
    // too.
    EXPECT_EQ(run.err, std::string("-:2:1: ") + GetParam().message + "\n");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << "the init record and the refused line's";
    // The formula counts x down the rows and y along the columns from 1, so x+y gives 1+1=2 in the
    // first corner and 2+2=4 in the last.
    EXPECT_EQ(CJson::parse(lines[0])["registers"]["U"]["re"], CJson::parse("[[2,3],[3,4]]"));
    const CJson refused = CJson::parse(lines[1]);
    // The record repeats the line as it was typed; for ":save   " that includes the trailing
    // blanks.
    EXPECT_EQ(refused["command"], GetParam().line);
    EXPECT_EQ(refused["output"], "");
    // Compares the complete error object, so an extra or missing member fails as well as a wrong
    // value.
    EXPECT_EQ(refused["error"], CJson({{"message", GetParam().message},
                                       {"column", 1},
                                       {"length", 0},
                                       {"status", "refused"}}));
}

// ":quitnow" makes sure that a command word is matched whole: a match by prefix would quit without
// a message. ":block 5 1" and ":block 1 0" lie just outside the ranges 1 to 4 and 1 to 2. Blanks
// alone after ":save" count as no path.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadConsoleCommand,
    testing::Values(
        CBadConsoleCase{"Unknown", ":frob 1", "unknown console command ':frob' (:help lists them)"},
        CBadConsoleCase{"ColonAlone", ":", "unknown console command ':' (:help lists them)"},
        CBadConsoleCase{"QuitWithSuffix", ":quitnow",
                        "unknown console command ':quitnow' (:help lists them)"},
        CBadConsoleCase{"BlockRowTooLarge", ":block 5 1", "usage: :block R C (R 1 to 4, C 1 to 2)"},
        CBadConsoleCase{"BlockColumnZero", ":block 1 0", "usage: :block R C (R 1 to 4, C 1 to 2)"},
        CBadConsoleCase{"BlockOneNumber", ":block 1", "usage: :block R C (R 1 to 4, C 1 to 2)"},
        CBadConsoleCase{"BlockWords", ":block a b", "usage: :block R C (R 1 to 4, C 1 to 2)"},
        CBadConsoleCase{"LongMaybe", ":long maybe", "usage: :long on|off"},
        CBadConsoleCase{"ComplexNothing", ":complex", "usage: :complex on|off"},
        CBadConsoleCase{"ShowO", ":show O", "usage: :show L (L a register, A to Z without O)"},
        CBadConsoleCase{"ShowLower", ":show u", "usage: :show L (L a register, A to Z without O)"},
        CBadConsoleCase{"ShowTwo", ":show UV", "usage: :show L (L a register, A to Z without O)"},
        CBadConsoleCase{"OpenNoPath", ":open", "usage: :open PATH"},
        CBadConsoleCase{"SaveBlank", ":save   ", "usage: :save PATH"}),
    RowName());

// With --json every ':' line but :quit has one record, so the records pair
// with the lines; a line that failed says so in its record, whichever it is.
TEST(ConsoleCommands, EveryConsoleLineHasOneRecordThatTellsItsFailure) {
    const std::string saved = testing::TempDir() + "console-record.mtx";
    const CInProcessRun run =
        RunInProcess({"--json", "--registers", ""},
                     ":save " + saved + "\n:undo\n:open /nonexistent/m.mtx\n:history\n:quit\n@1\n");
    // Removed before the first check, so that a failed assertion, which leaves the test at once,
    // does not leave the file behind.
    std::remove(saved.c_str());
    EXPECT_EQ(run.status, 1);
    std::vector<CJson> records;
    for (const std::string& line : Lines(run.out))
        records.push_back(CJson::parse(line));
    // Six lines give four records: ":quit" writes none, and "@1" after it is never run.
    ASSERT_EQ(records.size(), 4u) << run.out;
    // Compared whole: a successful ":save" records just its command and an empty output, with no
    // document data and no error.
    EXPECT_EQ(records[0], CJson({{"command", ":save " + saved}, {"output", ""}}));
    EXPECT_EQ(records[1]["command"], ":undo");
    EXPECT_EQ(records[1]["error"]["message"], "nothing to undo");
    EXPECT_EQ(records[1]["error"]["status"], "refused");
    EXPECT_TRUE(records[1].contains("scalar")) << "the document's record, as after an undo";
    EXPECT_EQ(records[2]["output"], "");
    // The missing file gives "failed", while the ":undo" with nothing to take back gives
    // "refused"; both make the exit status 1.
    EXPECT_EQ(records[2]["error"]["status"], "failed");
    EXPECT_EQ(records[3]["command"], ":history");
    // An error belongs to its own record and must not carry over from the two failed lines before
    // this one.
    EXPECT_FALSE(records[3].contains("error"));
}

TEST(ConsoleCommands, BlockShowsItsCaptionOnceAndStartsThere) {
    // The second block starts at row 21 and column 9, so a 25 by 9 matrix leaves it five rows and
    // one column. Its elements run from 21+9=30 to 25+9=34.
    const CInProcessRun run = RunInProcess({}, "init(\"x+y\",25,9)\n:block 2 2\n@1/5\n");
    const std::vector<std::string> lines = Lines(run.out);
    // The block's own refresh is captioned with the last command and the block.
    std::size_t first = 0;
    // If the caption is missing, the loop stops at the end of the lines and the assertion after it
    // fails before anything is indexed.
    while (first < lines.size() && lines[first] != "init(\"x+y\",25,9)---submatrix[2,2]")
        ++first;
    ASSERT_LT(first + 18, lines.size()) << run.out;
    // Seven lines: the dimensions, the column heading and the five rows. The next display's
    // caption follows ten lines after this one's.
    const std::vector<std::string> block(lines.begin() + first + 1, lines.begin() + first + 8);
    EXPECT_EQ(block,
              (std::vector<std::string>{"Row dimn Col dimn 25 9", "     cols-> 9", "21   30.",
                                        "22   31.", "23   32.", "24   33.", "25   34."}));
    // Later displays keep the block and show the last command as their caption.
    EXPECT_EQ(lines[first + 10], "init(\"x+y\",25,9)");
    EXPECT_EQ(lines[first + 12], "     cols-> 9");
    EXPECT_EQ(lines[first + 18], " Scalar Register.:>> @1/5  Re 0.2  Im 0");
}

TEST(ConsoleCommands, LongAndComplexChangeTheDisplayAndStay) {
    const CInProcessRun run =
        RunInProcess({}, "init(\"x/3\",1,1)\n:long on\n:complex on\n:long off\n:complex off\n");
    const std::vector<std::string> lines = Lines(run.out);
    std::vector<std::string> firstRows;
    // A display is found by its dimension line at k; the heading is at k+1 and the first matrix
    // row at k+2. Line k+3 is the row's imaginary part when complex display is on, and otherwise
    // whatever follows the matrix.
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
        if (lines[k].rfind("Row dimn", 0) == 0)
            firstRows.push_back(lines[k + 2] + "|" + lines[k + 3]);
    ASSERT_EQ(firstRows.size(), 5u) << run.out;
    // Only the part before '|' is compared here, because with complex display off the second part
    // does not belong to the matrix.
    EXPECT_EQ(firstRows[0].substr(0, firstRows[0].find('|')), "1    0.3333333");
    EXPECT_EQ(firstRows[1].substr(0, firstRows[1].find('|')), "1    0.333333333333333");
    // Long digits are still on after ":complex on", and the next row shows that ":long off" leaves
    // the complex display on: the two settings are independent.
    EXPECT_EQ(firstRows[2], "1    0.333333333333333|+i   0");
    EXPECT_EQ(firstRows[3], "1    0.3333333|+i   0.");
    EXPECT_EQ(firstRows[4].substr(0, firstRows[4].find('|')), "1    0.3333333");
    EXPECT_EQ(firstRows[4].find("+i"), std::string::npos);
}

TEST(ConsoleCommands, ShowPrintsARegisterWithoutChangingIt) {
    const CInProcessRun text = RunInProcess({"-q"}, "init(\"x\",2,1)\n>>E\n:show E\n");
    // With -q the init and ">>E" lines print nothing, so the whole output is the one display that
    // ":show" asks for.
    EXPECT_EQ(text.out, "\nRow dimn Col dimn 2 1\n     cols-> 1\n1    1.\n2    2.\n\n");
    const CInProcessRun json = RunInProcess({"--json"}, "init(\"x\",2,1)\n>>E\n:show E\n");
    const std::vector<std::string> lines = Lines(json.out);
    ASSERT_EQ(lines.size(), 3u);
    const CJson record = CJson::parse(lines[2]);
    EXPECT_EQ(record["command"], ":show E");
    EXPECT_EQ(record["registers"]["E"]["re"], CJson::parse("[[1],[2]]"));
    // The record holds E alone, although no --registers option was given to choose it.
    EXPECT_EQ(record["registers"].size(), 1u);
}

TEST(ConsoleCommands, HelpListsEveryCommand) {
    const CInProcessRun text = RunInProcess({}, ":help\n");
    EXPECT_EQ(text.out, ConsoleHelpText());
    for (const char* name : {":show L", ":open PATH", ":save PATH", ":block R C", ":long on|off",
                             ":complex on|off", ":help", ":quit"})
        EXPECT_NE(text.out.find(name), std::string::npos) << name;
    const CInProcessRun json = RunInProcess({"--json"}, ":help\n");
    // Parsing the whole output as one value works only while ":help" writes a single record; the
    // help text with its line breaks is one string in it.
    EXPECT_EQ(CJson::parse(json.out)["output"], ConsoleHelpText());
}

} // namespace
