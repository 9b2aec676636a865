// The accuracy figures through the built program: the --json record's
// "accuracy" object states digits within 2 of those right (against exact
// rational answers) and never more than 1 above, for the Hilbert matrices of
// orders 2 to 12; the display prints the line under the result and
// :accuracy repeats it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ProgramRunner.h"
#include "cli/MatrixJson.h"
#include "words/AccuracyTruthSupport.h"

namespace {

// The options come first, then each command behind its own -e, in the given order: later commands
// rely on registers stored by earlier ones.
std::vector<std::string> Args(const std::vector<std::string>& commands,
                              std::vector<std::string> options) {
    for (const std::string& command : commands) {
        options.push_back("-e");
        options.push_back(command);
    }
    return options;
}

// Takes the last line that is not empty as the record of the last command, here the solve, and
// skips those of the commands that prepare its operands.
CJson LastRecord(const std::string& out) {
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    return CJson::parse(last);
}

TEST(AccuracyEndToEnd, JsonDigitsAgreeWithTheDigitsRightForHilbertMatrices) {
    for (const char* word : {"p_pivot", "c_pivot", "qr_solve"})
        for (std::size_t n = 2; n <= 12; ++n) {
            const std::string order = std::to_string(n);
            SCOPED_TRACE(std::string(word) + " order " + order);
            // With x and y counted from 1, the first formula gives the Hilbert matrix and the
            // second the right-hand side 1 to n. The solution is then read from register U.
            const CProgramRun run = RunConsoleProgramProcess(
                Args({"init(\"1/(x+y-1)\"," + order + "," + order + ")", ">>A",
                      "init(\"x\"," + order + ",1)", ">>R", std::string(word) + "(A,R)"},
                     {"--json", "--registers", "U"}));
            // A failed run stops here and shows its error text, before its output is parsed as
            // JSON.
            ASSERT_EQ(run.status, 0) << run.err;
            const CJson record = LastRecord(run.out);
            ASSERT_TRUE(record.contains("accuracy")) << run.out;
            const CJson& accuracy = record["accuracy"];
            EXPECT_EQ(accuracy["word"], word);
            EXPECT_TRUE(accuracy["condition"].is_number());
            EXPECT_TRUE(accuracy["backwardError"].is_number());
            const int shownDigits = accuracy["digits"].get<int>();
            truthtable::CRows b(n, std::vector<double>(1));
            // Repeats the right-hand side of the command line, so the exact solver answers the
            // same system.
            for (std::size_t i = 0; i < n; ++i)
                b[i][0] = static_cast<double>(i + 1);
            const truthtable::CRows exactAnswer = exact::Solve(truthtable::Hilbert(n, 1.0), b);
            truthtable::CRows computed(n, std::vector<double>(1));
            for (std::size_t i = 0; i < n; ++i)
                computed[i][0] = record["registers"]["U"]["re"][i][0].get<double>();
            const int actual = truthtable::ActualDigits(computed, exactAnswer);
            // The bounds are uneven because overstating accuracy is worse than understating it:
            // with 6 digits right, 4 to 7 may be shown.
            EXPECT_LE(shownDigits, actual + 1);
            EXPECT_GE(shownDigits, actual - 2);
        }
}

TEST(AccuracyEndToEnd, DisplayPrintsTheLineAndAccuracyRepeatsIt) {
    const CProgramRun run =
        RunConsoleProgramProcess(Args({"init(\"1/(x+y-1)\",4,4)", ">>A", "init(\"1\",4,1)", ">>R",
                                       "p_pivot(A,R)", ":accuracy", "A+A", ":accuracy"},
                                      {}));
    ASSERT_EQ(run.status, 0) << run.err;
    // The text stops before the condition number, so the test fixes the digits but not that
    // figure.
    const std::string line = "p_pivot: about 13 correct digits (condition ";
    const std::size_t first = run.out.find(line);
    // This has to hold before the next search, since npos + 1 wraps to 0 and would search from the
    // start again.
    ASSERT_NE(first, std::string::npos) << run.out;
    EXPECT_NE(run.out.find(line, first + 1), std::string::npos) << ":accuracy repeats it";
    // A+A comes between the two :accuracy commands, so the second one has no figures to repeat.
    EXPECT_NE(run.out.find("the last command made no accuracy figures"), std::string::npos);
    // A command with no numerical word has no accuracy member.
    const CProgramRun json = RunConsoleProgramProcess(Args({"init(\"x\",2,2)", "A+A"}, {"--json"}));
    EXPECT_EQ(json.out.find("\"accuracy\""), std::string::npos) << json.out;
}

} // namespace
