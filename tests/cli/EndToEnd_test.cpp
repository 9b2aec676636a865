// The built program, run as a process: what scripts and pipes see.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ProgramRunner.h"
#include "cli/DisplayPrinter.h"
#include "cli/MatrixJson.h"
#include "support/RowName.h"
#include "ui/DisplayFormat.h"

namespace {

// Starts the built program as a separate process and checks its exit status, both output streams
// and the JSON records. RunConsoleProgramProcess takes the arguments, the standard input and, for
// the status cases, the kind of standard output. JsonLines splits --json output into records, and
// MatrixFromJson turns a recorded register back into a matrix, which ExpectDisplayOfRecordedU
// formats and compares with the text display. Processes share nothing, so a test that needs the
// result of an earlier run passes it on in a file in a CScratchFolder.
std::vector<CJson> JsonLines(const std::string& out) {
    std::vector<CJson> records;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // A line that is not JSON is noted as a failure and left out, so the remaining records can
        // still be read; parse alone would throw. An ASSERT macro cannot be used here, since it
        // returns without a value.
        EXPECT_TRUE(CJson::accept(line)) << line;
        if (CJson::accept(line)) records.push_back(CJson::parse(line));
    }
    return records;
}

// The matrix a JSON record reports, rebuilt element by element.
CMatrix MatrixFromJson(const CJson& json) {
    // The size comes from the record's own counts, so the loops below index exactly the elements
    // it claims to have.
    CMatrix m(json["rows"].get<std::uint32_t>(), json["cols"].get<std::uint32_t>());
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j) {
            // Starting from 0.0 gives SetElement a defined value even if JsonToNumber refuses the
            // element and the check fails.
            double re = 0.0, im = 0.0;
            EXPECT_TRUE(JsonToNumber(json["re"][i][j], re));
            EXPECT_TRUE(JsonToNumber(json["im"][i][j], im));
            m.SetElement(i, j, CComplex(re, im));
        }
    // The display starts from the caption, so without it the rebuilt matrix could not reproduce
    // the program's text.
    m.SetCaption(json["caption"].get<std::string>());
    return m;
}

TEST(EndToEnd, InitPrintsOneRecordWithTheGeneratedMatrix) {
    const CProgramRun run = RunConsoleProgramProcess({"--json", "-e", "init(\"x+y\",3,3)"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<CJson> records = JsonLines(run.out);
    ASSERT_EQ(records.size(), 1u) << run.out;
    const CJson& u = records[0]["registers"]["U"];
    EXPECT_EQ(records[0]["command"], "init(\"x+y\",3,3)");
    EXPECT_EQ(u["rows"], 3);
    EXPECT_EQ(u["cols"], 3);
    // Row x and column y count from 1, so the element in row 1, column 3 is 1+3=4 and the last one
    // is 3+3=6.
    EXPECT_EQ(u["re"], CJson::parse("[[2,3,4],[3,4,5],[4,5,6]]"));
    EXPECT_EQ(u["im"], CJson::parse("[[0,0,0],[0,0,0],[0,0,0]]"));
    // The default registers, in the order asked for.
    std::string keys;
    // The keys are joined in iteration order, so this checks their order as well as their
    // presence; sorted keys would give "RUVWXYZ".
    for (const auto& item : records[0]["registers"].items())
        keys += item.key();
    EXPECT_EQ(keys, "UVWXYZR");
}

TEST(EndToEnd, ScalarFromStandardInput) {
    const CProgramRun run = RunConsoleProgramProcess({"-q", "--json"}, "@1/5\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<CJson> records = JsonLines(run.out);
    ASSERT_EQ(records.size(), 1u) << run.out;
    // The scalar is a pair of numbers, real part first, while the scalar line carries the same
    // values as the texts a display shows.
    EXPECT_EQ(records[0]["scalar"], CJson::parse("[0.2, 0]"));
    EXPECT_EQ(records[0]["scalarLine"]["label"], " Scalar Register.:>> @1/5");
    EXPECT_EQ(records[0]["scalarLine"]["re"], "0.2");
    EXPECT_EQ(records[0]["scalarLine"]["im"], "0");
}

// A typed det or cond shows its result in the scalar line, as the calculator
// bar's buttons do; a later norm word takes the line over.
TEST(EndToEnd, TypedResultWordsShowTheirResult) {
    const CProgramRun run = RunConsoleProgramProcess(
        {"-q", "--json", "--registers", "U"}, "init(\"x+y^x\",3,3)\ndet(U)\ncond(U)\nnorm_1(U)\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<CJson> records = JsonLines(run.out);
    ASSERT_EQ(records.size(), 4u) << run.out;
    const char* labels[] = {" Scalar Register.:>> ", " DETERMINANT", " CONDITION NUMBER",
                            " 1_norm"};
    // The matrix is [[2,3,4],[3,6,11],[4,11,30]]. Its determinant is 2*59-3*46+4*9=16. The largest
    // column sum is 4+11+30=45, the 1-norm. The inverse's largest column sum is
    // (59+46+9)/16=7.125, and 45*7.125=320.625 is the condition number. The first value is what
    // the line shows after init, before any result word has run.
    const char* values[] = {"1.#INF", "16", "320.625", "45"};
    // The assertion on four records above keeps k inside the two arrays, which have four entries
    // each.
    for (std::size_t k = 0; k < records.size(); ++k) {
        EXPECT_EQ(records[k]["scalarLine"]["label"], labels[k]) << k;
        EXPECT_EQ(records[k]["scalarLine"]["re"], values[k]) << k;
    }
}

// The text display of a command is the display printer's text of the U its JSON
// record reports, followed by the scalar line.
void ExpectDisplayOfRecordedU(const std::string& command, int imaginaryLines) {
    // The command runs twice, once for the record and once for the text, so it has to give the
    // same result in every run.
    const CProgramRun json =
        RunConsoleProgramProcess({"--json", "--registers", "U", "-e", command});
    const CProgramRun text = RunConsoleProgramProcess({"-e", command});
    ASSERT_EQ(json.status, 0) << json.err;
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<CJson> records = JsonLines(json.out);
    // This returns from the helper only; the calling test goes on with its next command.
    ASSERT_EQ(records.size(), 1u);
    CMatrix u = MatrixFromJson(records[0]["registers"]["U"]);
    // Realness is judged from the rebuilt elements, and the formatter needs it to decide on the
    // imaginary lines.
    const bool bReal = ScanRealness(u);
    EXPECT_EQ(bReal, imaginaryLines == 0);
    const CJson& line = records[0]["scalarLine"];
    // The whole output is compared, so the display must be followed by exactly one scalar line and
    // one empty line.
    EXPECT_EQ(text.out, FormatMatrixDisplay(u, bReal, u.Caption(), {}) +
                            line["label"].get<std::string>() + "  Re " +
                            line["re"].get<std::string>() + "  Im " +
                            line["im"].get<std::string>() + "\n\n");
    std::size_t count = 0;
    for (std::size_t at = text.out.find("\n+i "); at != std::string::npos;
         at = text.out.find("\n+i ", at + 1))
        ++count;
    EXPECT_EQ(count, static_cast<std::size_t>(imaginaryLines));
}

TEST(EndToEnd, DisplayOfARealAndAComplexMatrix) {
    // Every element is real, so no imaginary line may appear, however many rows are shown.
    ExpectDisplayOfRecordedU("init(\"x/3+y^x/7\",25,12)", 0);
    // y^x is at least 1 here, so all 15 rows have an imaginary part and each adds one "+i" line.
    ExpectDisplayOfRecordedU("init(\"x+i(y^x)\",15,3)", 15);
}

// A message that fails a command is its located line on the error stream.
TEST(EndToEnd, QuietPrintsNoDisplayButMessagesStillShow) {
    const CProgramRun run = RunConsoleProgramProcess({"-q", "-e", "init(\"x\",2,2)", "-e", "+"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The location counts the -e arguments as lines: "+" is the second one, hence 2:1.
    EXPECT_EQ(run.err, "-e:2:1: error parsing - no 2nd operand for +\n");
}

TEST(EndToEnd, MessagesGoIntoTheRecordInJsonMode) {
    const CProgramRun run = RunConsoleProgramProcess({"--json", "--registers", "", "-e", "+"});
    // JSON mode does not move the message: it stays on the error stream and is also in the record,
    // once under messages and once as the error.
    EXPECT_EQ(run.err, "-e:1:1: error parsing - no 2nd operand for +\n");
    const std::vector<CJson> records = JsonLines(run.out);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["messages"],
              CJson::parse(R"([{"text":"error parsing - no 2nd operand for +","buttons":"OK",)"
                           R"("answer":"OK"}])"));
    // An empty --registers list still gives a registers member, as an empty object.
    EXPECT_EQ(records[0]["registers"], CJson::object());
    EXPECT_EQ(records[0]["error"]["message"], "error parsing - no 2nd operand for +");
}

TEST(EndToEnd, YesNoQuestionsTakeTheChosenAnswer) {
    for (const char* answer : {"yes", "no"}) {
        // The formula 1/(x+y-1) gives the 7 by 7 Hilbert matrix, and qr_alg on it ends with a
        // question that --answer settles without a user.
        const CProgramRun run = RunConsoleProgramProcess(
            {"--json", "--answer", answer, "-e", "init(\"1/(x+y-1)\",7,7)", "-e", "qr_alg(U)"});
        const std::vector<CJson> records = JsonLines(run.out);
        ASSERT_EQ(records.size(), 2u) << run.err;
        const CJson& messages = records[1]["messages"];
        // Guards the back() calls below, which need at least one message. The question is expected
        // last, so other messages may come before it.
        ASSERT_FALSE(messages.empty()) << answer;
        EXPECT_EQ(messages.back()["buttons"], "YesNo");
        EXPECT_EQ(messages.back()["answer"], std::string(answer) == "yes" ? "Yes" : "No");
    }
}

TEST(EndToEnd, EvalsAndCommandFilesRunInOrder) {
    CScratchFolder folder;
    const std::string script = folder.Path("script.txt");
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the program starts. The empty, blank and comment lines must give no record, and the carriage
    // return must not become part of "@3".
    std::ofstream(script) << "@2\n\n# a comment\n   \n@3\r\n";
    const CProgramRun run = RunConsoleProgramProcess(
        {"-q", "--json", "--registers", "", "-e", "@1", "-f", script, "-e", "@4"}, "@99\n");
    // "@99" waits on standard input but must not run, because the command line already names the
    // sources of commands.
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> commands;
    for (const CJson& record : JsonLines(run.out))
        commands.push_back(record["command"]);
    EXPECT_EQ(commands, (std::vector<std::string>{"@1", "@2", "@3", "@4"}));
}

// -f - reads the script from standard input, in its place among the other
// sources; its errors name the file "-".
TEST(EndToEnd, ScriptFromStandardInputRunsInItsPlace) {
    const CProgramRun run = RunConsoleProgramProcess(
        {"-q", "--json", "--registers", "", "-e", "@1", "-f", "-", "-e", "@4"},
        "@2\n# a comment\nfrobnicate(U)\n@3\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "-:3:1: \"frobnicate\" is not a word of the language\n");
    std::vector<std::string> commands;
    for (const CJson& record : JsonLines(run.out))
        commands.push_back(record["command"]);
    // The failed line has its own record, and the run goes on past it through the rest of the
    // script and the last -e.
    EXPECT_EQ(commands, (std::vector<std::string>{"@1", "@2", "frobnicate(U)", "@3", "@4"}));
}

TEST(EndToEnd, QuitEndsTheCommands) {
    // One record is left in both runs: ":quit" writes none, and the command after it does not run,
    // whether it comes from a later -e or from the same input.
    const CProgramRun fromArgs =
        RunConsoleProgramProcess({"--json", "-e", "@1", "-e", ":quit", "-e", "@2"});
    EXPECT_EQ(fromArgs.status, 0);
    EXPECT_EQ(JsonLines(fromArgs.out).size(), 1u);
    const CProgramRun fromInput = RunConsoleProgramProcess({"--json"}, "@1\n:quit\n@2\n");
    EXPECT_EQ(fromInput.status, 0);
    EXPECT_EQ(JsonLines(fromInput.out).size(), 1u);
}

TEST(EndToEnd, SavedDocumentOpensWithItsMatrix) {
    CScratchFolder folder;
    const std::string file = folder.Path("m.mtx");
    const CProgramRun save = RunConsoleProgramProcess(
        {"-q", "-e", "init(\"x-y\",4,2)", "-e", "<@four by two", "-e", ":save " + file});
    // Everything below opens the saved file, so the test stops here if it was not written.
    ASSERT_EQ(save.status, 0) << save.err;

    // Opened at start-up: U from the file, A and B copies of it; the empty command shows it.
    const CProgramRun open =
        RunConsoleProgramProcess({"--json", "--registers", "UAB", file, "-e", ""});
    ASSERT_EQ(open.status, 0) << open.err;
    std::vector<CJson> records = JsonLines(open.out);
    ASSERT_EQ(records.size(), 1u);
    const CJson u = records[0]["registers"]["U"]; // a copy: records is reused below
    // x-y over four rows and two columns runs from 1-1=0 and 1-2=-1 to 4-1=3 and 4-2=2.
    EXPECT_EQ(u["re"], CJson::parse("[[0,-1],[1,0],[2,1],[3,2]]"));
    EXPECT_EQ(u["caption"], "four by two");
    EXPECT_EQ(records[0]["registers"]["A"]["re"], u["re"]);
    EXPECT_EQ(records[0]["registers"]["B"]["re"], u["re"]);

    // Opened by :open: the display of the opened document is its record.
    const CProgramRun reopen = RunConsoleProgramProcess(
        {"--json", "--registers", "U", "-e", "init(\"1\",9,9)", "-e", ":open " + file});
    ASSERT_EQ(reopen.status, 0) << reopen.err;
    records = JsonLines(reopen.out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]["command"], ":open " + file);
    // U held a 9 by 9 matrix of ones before ":open", so equality with the saved elements shows
    // that the file replaced it.
    EXPECT_EQ(records[1]["registers"]["U"]["re"], u["re"]);
}

struct CStatusCase {
    friend void PrintTo(const CStatusCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* errStart; // what the error stream starts with
    // Rows that need a real check of the output leave this off. A row that sets it must name it
    // last, as the braces fill the fields in order.
    EStandardOutput output = EStandardOutput::Collected;
};

class ExitStatus : public testing::TestWithParam<CStatusCase> {};

TEST_P(ExitStatus, IsZeroOneOrTwo) {
    const CProgramRun run = RunConsoleProgramProcess(GetParam().args, "", GetParam().output);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    // Compares just as many characters as errStart has, so an empty errStart accepts whatever the
    // error stream holds.
    EXPECT_EQ(run.err.substr(0, std::string(GetParam().errStart).size()), GetParam().errStart);
    // Status 2 is for a command line that cannot be used: nothing has run, so standard output is
    // empty, and the first line break of the message is also its last character.
    if (GetParam().status == 2) {
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
    }
}

// A failure sticks: "OpenFails" and "FailedCommand" end with a good "@1" and still exit with 1. In
// "FailedCommand" R is 3 by 1, not square, and the third -e gives 3:1. "QuietToAFullDevice" exits
// with 0 because -q leaves nothing to write, while the same command without it fails on the full
// device.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitStatus,
    testing::Values(
        CStatusCase{"Done", {"-q", "-e", "@1"}, 0, ""}, CStatusCase{"Help", {"--help"}, 0, ""},
        CStatusCase{"UnknownOption", {"--bogus"}, 2, "korvanel-cli: unknown option '--bogus'"},
        CStatusCase{"BadAnswer", {"--answer", "perhaps", "-e", "@1"}, 2, "korvanel-cli: option"},
        CStatusCase{"MissingMatrixFile", {"/nonexistent/m.mtx", "-e", "@1"}, 1, "korvanel-cli: "},
        CStatusCase{"MissingCommandFile",
                    {"-f", "/nonexistent/c.txt"},
                    1,
                    "korvanel-cli: cannot open command file '/nonexistent/c.txt'"},
        CStatusCase{
            "OpenFails", {"-q", "-e", ":open /nonexistent/m.mtx", "-e", "@1"}, 1, "korvanel-cli: "},
        CStatusCase{"SaveFails", {"-q", "-e", ":save /nonexistent/dir/m.mtx"}, 1, "korvanel-cli: "},
        CStatusCase{"FailedCommand",
                    {"-q", "-e", "init(\"x\",3,1)", "-e", ">>R", "-e", "lu_decomp(R)", "-e", "@1"},
                    1,
                    "-e:3:1: Matrix is not square no action taken\n"},
        CStatusCase{"FullDevice",
                    {"-e", "@1"},
                    1,
                    "korvanel-cli: cannot write standard output\n",
                    EStandardOutput::FullDevice},
        CStatusCase{"HelpToAFullDevice",
                    {"--help"},
                    1,
                    "korvanel-cli: cannot write standard output\n",
                    EStandardOutput::FullDevice},
        CStatusCase{"ClosedPipe",
                    {"--json", "-e", "@1", "-e", "@2"},
                    1,
                    "korvanel-cli: cannot write standard output\n",
                    EStandardOutput::ClosedPipe},
        CStatusCase{"QuietToAFullDevice", {"-q", "-e", "@1"}, 0, "", EStandardOutput::FullDevice}),
    RowName());

TEST(EndToEnd, HelpAndVersionTexts) {
    const CProgramRun help = RunConsoleProgramProcess({"--help"});
    // rfind with position 0 can match only at the very start, so this tests the beginning of the
    // text and not just its presence.
    EXPECT_EQ(help.out.rfind("Usage: korvanel-cli [options] [FILE.mtx]\n", 0), 0u);
    for (const char* part : {"--stop-on-error", "FILE:LINE:COLUMN", "Exit status: 0", "130"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    const CProgramRun version = RunConsoleProgramProcess({"--version"});
    EXPECT_EQ(version.out.rfind("korvanel-cli ", 0), 0u);
    EXPECT_EQ(version.status, 0);
}

} // namespace
