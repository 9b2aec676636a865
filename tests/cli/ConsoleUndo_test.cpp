// The console's :undo, :redo and :history, run in-process through the whole program.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/ConsoleProgram.h"
#include "cli/MatrixJson.h"

namespace {

struct SConsoleRun {
    std::string out;
    std::string err;
    int status;
};

SConsoleRun RunConsole(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunConsoleProgram(args, in, false, out, err);
    return {out.str(), err.str(), status};
}

// U's real parts of every JSON record, one record a line.
std::vector<CJson> RealParts(const std::string& text) {
    std::vector<CJson> parts;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (CJson record = CJson::parse(line); record.contains("registers"))
            parts.push_back(record["registers"]["U"]["re"]);
    return parts;
}

TEST(ConsoleUndo, UndoAndRedoShowTheDocumentAsTheStepLeavesIt) {
    const SConsoleRun run =
        RunConsole({"--json", "--registers", "U"},
                   "init(\"x+y\",2,2)\n2*U\n:undo\n:redo\n:undo\n:undo\n:undo\n");
    const std::vector<CJson> shown = RealParts(run.out);
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[2], shown[0]);              // :undo of 2*U
    EXPECT_EQ(shown[3], shown[1]);              // :redo
    EXPECT_EQ(shown[5], CJson::parse("[[0]]")); // back to the new document
    EXPECT_EQ(shown[6], shown[5]);              // nothing more to take back
    EXPECT_EQ(run.err, "-:7:1: nothing to undo\n");
    EXPECT_EQ(run.status, 1) << "the last :undo could not be taken";
}

TEST(ConsoleUndo, HistoryListsTheStepsOldestFirstAndMarksTheUndone) {
    const SConsoleRun run = RunConsole({}, "init(\"x\",3,1)\n@1/5\n:undo\n:history\n");
    EXPECT_NE(run.out.find("1  init(\"x\",3,1)\n2  (undone) @1/5\n"), std::string::npos) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_EQ(run.status, 0);
}

} // namespace
