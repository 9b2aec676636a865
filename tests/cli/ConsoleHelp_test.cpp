// The console's :help WORD prints the same help the desktop help window shows.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/ConsoleProgram.h"
#include "cli/MatrixJson.h"
#include "ui/Help.h"

namespace {

struct CHelpRun {
    std::string out;
    std::string err;
};

// Runs the program on the typed input and keeps both streams. The return value is dropped, so
// these tests judge by the text alone.
CHelpRun RunProgram(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    RunConsoleProgram(args, in, false, out, err);
    return {out.str(), err.str()};
}

TEST(ConsoleHelp, WordPrintsItsTopic) {
    const CHelpRun text = RunProgram({}, ":help p_pivot\n");
    // The expected text is fetched from the help source itself, so rewording a topic does not
    // break the test; the search below pins down one phrase of its content.
    EXPECT_EQ(text.out, HelpTopicText("p_pivot").value());
    EXPECT_NE(text.out.find("partial pivoting"), std::string::npos);
    EXPECT_TRUE(text.err.empty()) << text.err;
    const CHelpRun json = RunProgram({"--json"}, ":help qr_alg\n");
    EXPECT_EQ(CJson::parse(json.out)["output"], HelpTopicText("qr_alg").value());
}

TEST(ConsoleHelp, UnknownWordIsReportedAndChangesNothing) {
    // Since -q silences init, the output is just what :show prints. It proves that commands after
    // the failed :help still run and that U still holds 1 and 2.
    const CHelpRun run = RunProgram({"-q"}, "init(\"x\",2,1)\n:help frobnicate\n:show U\n");
    EXPECT_NE(run.err.find("no help for 'frobnicate'"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "\nRow dimn Col dimn 2 1\n     cols-> 1\n1    1.\n2    2.\n\n");
}

} // namespace
