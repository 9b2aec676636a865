// Commands refused or failed, as scripts see them: a FILE:LINE:COLUMN line on
// standard error, an "error" member in the JSON record, exit status 1, and
// --stop-on-error ending the script there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ProgramRunner.h"
#include "cli/MatrixJson.h"
#include "support/RowName.h"
#include "support/TextLines.h"

namespace {

constexpr const char* kNotSquare = "Matrix is not square no action taken";

// Needs each line of out to be a whole JSON record. The index in the result is then the position
// of the command, which the tests below rely on.
std::vector<CJson> Records(const std::string& out) {
    std::vector<CJson> records;
    for (const std::string& line : Lines(out))
        records.push_back(CJson::parse(line));
    return records;
}

// Where the commands come from, and the place lu_decomp(R) is reported at.
enum class ESource { Eval, File, Input };

struct CSourceCase {
    friend void PrintTo(const CSourceCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    ESource source;
    // For Eval this counts the -e arguments, so lu_decomp(R) is 3. In the script the comment and
    // the blank line push it to 5.
    int line; // of lu_decomp(R)
};

// R becomes 3 x 1, so lu_decomp(R) fails; @1 after it shows whether the script went on.
// A script also has a comment and a blank line, which count as lines.
class FailedCommand : public testing::TestWithParam<CSourceCase> {
protected:
    // Takes the options by value and appends the source to its own copy, so a test can call it
    // repeatedly with different options.
    CProgramRun Run(std::vector<std::string> args) {
        const char* commands[] = {"init(\"x\",3,1)", ">>R", "lu_decomp(R)", "@1"};
        // Must hold the same commands in the same order as the array above, since the tests expect
        // the same records from all three sources.
        const std::string script = "init(\"x\",3,1)\n# R is 3 x 1\n\n>>R\nlu_decomp(R)\n@1\n";
        switch (GetParam().source) {
        case ESource::Eval:
            for (const char* command : commands)
                args.insert(args.end(), {"-e", command});
            return RunConsoleProgramProcess(args);
        case ESource::File:
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before the program is started to read it.
            std::ofstream(m_script) << script;
            args.insert(args.end(), {"-f", m_script});
            return RunConsoleProgramProcess(args);
        case ESource::Input:
            return RunConsoleProgramProcess(args, script);
        }
        return {};
    }
    // The line standard error shows for lu_decomp(R).
    std::string Located() const {
        const ESource source = GetParam().source;
        const std::string file = source == ESource::Eval   ? "-e"
                                 : source == ESource::File ? m_script
                                                           : "-";
        // A failure while running has no column of its own, so 1 is shown. For the Eval row the
        // line is "-e:3:1: Matrix is not square no action taken".
        return file + ":" + std::to_string(GetParam().line) + ":1: " + kNotSquare + "\n";
    }

    // Has to stay declared before m_script, whose initializer calls Path on it; members are
    // initialized in declaration order.
    CScratchFolder m_folder;
    std::string m_script = m_folder.Path("script.txt");
};

TEST_P(FailedCommand, IsReportedOnceAtItsLineAndTheScriptGoesOn) {
    const CProgramRun text = Run({"-q"});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.err, Located()) << "the message box is not printed besides";

    const CProgramRun json = Run({"--json", "--registers", ""});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.err, Located());
    const std::vector<CJson> records = Records(json.out);
    // Four commands give four records in all three sources, so the comment and the blank line of a
    // script must give none. The assertion also guards the indexing below.
    ASSERT_EQ(records.size(), 4u) << json.out;
    EXPECT_EQ(records[2]["error"],
              CJson::parse(R"({"message":"Matrix is not square no action )"
                           R"(taken","column":1,"length":0,"status":"failed"})"));
    // Index 2 is lu_decomp(R). Index 3 is the @1 after it, which must run as if nothing had
    // failed.
    for (std::size_t k : {0u, 1u, 3u})
        EXPECT_FALSE(records[k].contains("error")) << records[k]["command"];
}

TEST_P(FailedCommand, StopOnErrorEndsTheScriptThere) {
    const CProgramRun run = Run({"--json", "--registers", "", "--stop-on-error"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, Located());
    const std::vector<CJson> records = Records(run.out);
    // The failed command still writes its own record before the script ends, hence 3 and not 2.
    ASSERT_EQ(records.size(), 3u) << "@1 does not run";
    EXPECT_EQ(records[2]["command"], "lu_decomp(R)");
}

INSTANTIATE_TEST_SUITE_P(Sources, FailedCommand,
                         testing::Values(CSourceCase{"Eval", ESource::Eval, 3},
                                         CSourceCase{"CommandFile", ESource::File, 5},
                                         CSourceCase{"StandardInput", ESource::Input, 5}),
                         RowName());

// A warning goes to standard error without the FILE:LINE:COLUMN prefix and leaves the exit status
// at 0, unlike a failed command.
TEST(CommandErrors, WarningsOfTheRoutinesAreResults) {
    const CProgramRun run =
        RunConsoleProgramProcess({"-q", "-e", "init(\"1\",3,3)", "-e", "det(U)"});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.err);
    // Without this the loop would pass on no output at all.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
        EXPECT_EQ(line, "WARNING A near zero pivot was found in findPivot.");
}

// After commands from standard input the exports run, unless the script stopped.
TEST(CommandErrors, StopOnErrorSkipsTheExportsAfterStandardInput) {
    const std::string input = "init(\"x\",3,1)\n>>R\nlu_decomp(R)\n";
    for (const bool bStop : {false, true}) {
        // A new folder for each pass, so that the u.csv written by the pass without
        // --stop-on-error cannot be found by the one with it.
        CScratchFolder folder;
        const std::string path = folder.Path("u.csv");
        std::vector<std::string> args = {"-q", "--export", "U=" + path};
        if (bStop) args.push_back("--stop-on-error");
        const CProgramRun run = RunConsoleProgramProcess(args, input);
        EXPECT_EQ(run.status, 1) << bStop;
        EXPECT_EQ(run.err, std::string("-:3:1: ") + kNotSquare + "\n");
        // The status and the error line are the same in both passes; the exported file is what
        // tells them apart.
        EXPECT_EQ(std::filesystem::exists(path), !bStop);
    }
}

// A ':' line not understood and a file not saved are errors too.
TEST(CommandErrors, StopOnErrorAlsoStopsAtConsoleLinesAndFiles) {
    // The first line is not understood; the second names a folder that is not there, so the file
    // cannot be written.
    for (const char* line : {":frob", ":save /nonexistent/dir/m.mtx"}) {
        const CProgramRun run = RunConsoleProgramProcess(
            {"--json", "--registers", "", "--stop-on-error", "-e", "@1", "-e", line, "-e", "@2"});
        EXPECT_EQ(run.status, 1) << line;
        const std::vector<CJson> records = Records(run.out);
        // One record for @1 and one for the line in error, which is recorded although it ends the
        // script.
        ASSERT_EQ(records.size(), 2u) << line << ": @2 does not run";
        EXPECT_EQ(records[1]["command"], line);
        EXPECT_TRUE(records[1].contains("error")) << line;
    }
}

// These pass once the whole-command check refuses the texts: the refusal is
// reported at its column, the record tells of it, and nothing changed.
struct CRefusedCase {
    friend void PrintTo(const CRefusedCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    const char* command;
    const char* quoted; // what the message names
    // Counted from 1: "det(A)" takes columns 1 to 6, so the q after it is at 7 with length 1.
    std::size_t column;
    std::size_t length;
};

class RefusedCommands : public testing::TestWithParam<CRefusedCase> {};

TEST_P(RefusedCommands, AreReportedAtTheirColumnAndChangeNothing) {
    const CRefusedCase& c = GetParam();
    // The command under test is the third -e, after init and >>A.
    const std::string located = "-e:3:" + std::to_string(c.column) + ": ";
    const std::vector<std::string> commands = {"-e", "init(\"x+y\",3,3)", "-e", ">>A",
                                               "-e", c.command,           "-e", "@1"};
    std::vector<std::string> args = {"--json", "--registers", "A"};
    args.insert(args.end(), commands.begin(), commands.end());
    const CProgramRun json = RunConsoleProgramProcess(args);
    EXPECT_EQ(json.status, 1);
    const std::vector<CJson> records = Records(json.out);
    ASSERT_EQ(records.size(), 4u) << "a refused command has its record; the script goes on";
    const CJson& error = records[2]["error"];
    ASSERT_TRUE(error.is_object()) << records[2].dump();
    EXPECT_EQ(error["status"], "refused");
    EXPECT_EQ(error["column"], c.column);
    EXPECT_EQ(error["length"], c.length);
    // The full wording is taken from the record and then expected in the text runs below, so the
    // table needs just the quoted part and the outputs are held to the same message.
    const std::string message = error["message"];
    EXPECT_NE(message.find(c.quoted), std::string::npos) << message;
    // Record 1 is the state after >>A. A command that ran before being refused would show up here
    // as a changed register or scalar.
    EXPECT_EQ(records[2]["registers"], records[1]["registers"]);
    EXPECT_EQ(records[2]["scalar"], records[1]["scalar"]);
    EXPECT_EQ(json.err, located + message + "\n") << "one line, no \"Column N:\" box besides";

    // As text: nothing ran, so nothing is shown but the line on standard error.
    const CProgramRun before = RunConsoleProgramProcess({"-e", "init(\"x+y\",3,3)", "-e", ">>A"});
    // Repeats the two commands of the run before it and adds the refused one, so any extra output
    // must come from the refusal or from @1.
    const CProgramRun text = RunConsoleProgramProcess(
        {"-e", "init(\"x+y\",3,3)", "-e", ">>A", "-e", c.command, "--stop-on-error", "-e", "@1"});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, before.out) << "no display for the refusal, and @1 does not run";
    EXPECT_EQ(text.err, located + message + "\n");

    const CProgramRun input =
        RunConsoleProgramProcess({"-q"}, std::string("init(\"x+y\",3,3)\n") + c.command + "\n");
    EXPECT_EQ(input.status, 1);
    EXPECT_EQ(input.err, "-:2:" + std::to_string(c.column) + ": " + message + "\n");
}

INSTANTIATE_TEST_SUITE_P(UntilTheCheckLands, RefusedCommands,
                         testing::Values(CRefusedCase{"TrailingLetter", "det(A)q", "\"q\"", 7, 1},
                                         CRefusedCase{"TrailingHash", "tra(A)#", "\"#\"", 7, 1}),
                         RowName());

} // namespace
