// The console with Python's files: --complex-format and --header on the
// command line and on ':' lines, numpy arrays in and out, and whole
// workspaces with :export all and :import all.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/ConsoleCommands.h"
#include "cli/ProgramRunner.h"
#include "exchange/NumpyArray.h"
#include "support/MatrixRows.h"

namespace {

// The expression joins two 1 by 1 matrices into one row, 1-2i beside 3i, and --export U=- writes
// it to standard output. Each format must change only the spelling of the imaginary part. The pair
// form needs quotes, since the comma inside (1,-2) would otherwise split the field.
TEST(PythonExchange, ComplexFormatChoosesTheTextOfExports) {
    CScratchFolder folder;
    const std::vector<std::pair<std::string, std::string>> forms = {
        {"i", "1-2i,0+3i\n"}, {"j", "1-2j,0+3j\n"}, {"pair", "\"(1,-2)\",\"(0,3)\"\n"}};
    for (const auto& [format, text] : forms) {
        const CProgramRun run =
            RunConsoleProgramProcess({"-e", "init(\"1-i(2)\",1,1)%+init(\"i(3)\",1,1)",
                                      "--complex-format", format, "--export", "U=-"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, text) << format;
    }
    // On a ':' line, for that export only.
    const CProgramRun line =
        RunConsoleProgramProcess({"-q", "-e", "init(\"i(2)\",1,1)", "-e",
                                  ":export U " + folder.Path("u.csv") + " --complex-format j", "-e",
                                  ":export U " + folder.Path("v.csv")});
    EXPECT_EQ(line.status, 0) << line.err;
    // The first export asks for j and the second names no format; the i in v.csv shows that the
    // choice did not stick.
    EXPECT_EQ(CScratchFolder::Read(folder.Path("u.csv")), "0+2j\n");
    EXPECT_EQ(CScratchFolder::Read(folder.Path("v.csv")), "0+2i\n");
}

TEST(PythonExchange, HeaderChoiceOnTheCommandLineAndOnALine) {
    CScratchFolder folder;
    // A table with labels on both sides: the first line begins with an empty corner and numbers
    // the columns, and the first field of each later line numbers the row. Only the 2 by 2 block
    // 1.5, 2, 3, 4.5 is data.
    const std::string path = folder.Write("frame.csv", ",0,1\n0,1.5,2.0\n1,3.0,4.5\n");
    const CProgramRun automatic =
        RunConsoleProgramProcess({"--import", "A=" + path, "-e", "A", "--export", "A=-"});
    EXPECT_EQ(automatic.status, 0) << automatic.err;
    EXPECT_EQ(automatic.out, "1.5,2\n3,4.5\n");
    EXPECT_NE(automatic.err.find("dropped as an index column"), std::string::npos) << automatic.err;
    // With --header no the labels count as data, so the same file gives 3 by 3 and the empty
    // corner becomes the 0 that standard error reports.
    const CProgramRun none = RunConsoleProgramProcess(
        {"--header", "no", "--import", "A=" + path, "-e", "A", "--export", "A=-"});
    EXPECT_EQ(none.out, "0,0,1\n0,1.5,2\n1,3,4.5\n");
    EXPECT_NE(none.err.find("1 empty cell read as 0."), std::string::npos) << none.err;
    const CProgramRun line = RunConsoleProgramProcess(
        {"-e", ":import A " + path + " --header no", "-e", "A", "--export", "A=-"});
    // This run has no -q and may print other text first, so the comparison starts at the matrix
    // and runs to the end of the output. If the matrix is absent, substr throws and the test
    // fails.
    EXPECT_EQ(line.out.substr(line.out.find("0,0,1")), "0,0,1\n0,1.5,2\n1,3,4.5\n");
}

TEST(PythonExchange, BadOptionValuesAreUsageErrors) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--header", "maybe"},
          std::vector<std::string>{"--complex-format", "k"}}) {
        // Parsing alone is enough here, so no process is started; the error has to name the option
        // at fault.
        const CCliParseResult parsed = ParseCliOptions(args);
        EXPECT_FALSE(parsed.Ok()) << args[0];
        EXPECT_NE(parsed.error.find(args[0]), std::string::npos) << parsed.error;
    }
    // Both bad lines go into one run. Finding the second usage text as well shows that the console
    // went on after the first mistake, and the exit status still reports it.
    const CProgramRun run = RunConsoleProgramProcess(
        {"-e", ":import A x.csv --header maybe", "-e", ":export U y.csv --complex-format k"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("usage: :import L PATH [--header auto|yes|no]"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("usage: :export L PATH"), std::string::npos) << run.err;
}

TEST(PythonExchange, NumpyArraysInAndOutAndWholeWorkspaces) {
    CScratchFolder folder;
    folder.Write("in.npy", WriteNpy(FromRows({{1, 2}, {3, 4}})));
    // The script saves inv(B) as u.npy, sets the scalar, archives the workspace, overwrites U with
    // a 1 by 1 zero and reads the archive back. again.npy can equal u.npy only if the import
    // restored U, and if neither the scalar command nor the export changed it.
    const std::string script = ":import B " + folder.Path("in.npy") + "\ninv(B)\n" + ":export U " +
                               folder.Path("u.npy") + "\n" + "@2+i(1)\n" + ":export all " +
                               folder.Path("ws.npz") + "\n" + "init(\"0\",1,1)\n:import all " +
                               folder.Path("ws.npz") + "\n:export U " + folder.Path("again.npy") +
                               "\n";
    const CProgramRun run = RunConsoleProgramProcess({"-f", folder.Write("script", script)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("every register written to " + folder.Path("ws.npz")), std::string::npos)
        << run.out;
    EXPECT_EQ(CScratchFolder::Read(folder.Path("again.npy")),
              CScratchFolder::Read(folder.Path("u.npy")));
    EXPECT_NE(run.out.find("registers read from " + folder.Path("ws.npz")), std::string::npos)
        << run.out;
    // The same from the command line.
    const CProgramRun options = RunConsoleProgramProcess(
        {"-q", "--import", "all=" + folder.Path("ws.npz"), "-e", "U", "--export",
         "all=" + folder.Path("again.npz"), "--export", "U=" + folder.Path("u2.npy")});
    EXPECT_EQ(options.status, 0) << options.err;
    EXPECT_EQ(CScratchFolder::Read(folder.Path("u2.npy")),
              CScratchFolder::Read(folder.Path("u.npy")));
    // Only the presence of the second archive is checked, not its bytes; the values are compared
    // through u2.npy.
    EXPECT_FALSE(CScratchFolder::Read(folder.Path("again.npz")).empty());
    // A .csv name is refused for all, because the whole workspace goes into a .npz archive.
    const CProgramRun refused =
        RunConsoleProgramProcess({"-e", ":export all " + folder.Path("ws.csv")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("every register is written to a .npz archive"), std::string::npos)
        << refused.err;
}

TEST(PythonExchange, HelpListsTheFormatTable) {
    // One string is looked for in both help texts, so they must list the extensions in the same
    // order and spacing.
    const std::string extensions = ".csv .tsv .txt .mm .mtx .npy .npz";
    EXPECT_NE(CliUsageText().find(extensions), std::string::npos) << CliUsageText();
    for (const char* option : {"--header auto|yes|no", "--complex-format i|j|pair"})
        EXPECT_NE(CliUsageText().find(option), std::string::npos) << option;
    const std::string help = ConsoleHelpText();
    EXPECT_NE(help.find(extensions), std::string::npos) << help;
    EXPECT_NE(help.find(":import L PATH [--header auto|yes|no]"), std::string::npos) << help;
}

} // namespace
