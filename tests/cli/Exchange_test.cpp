// Registers in and out of text files from the console: the options in a pipe,
// the :import and :export commands, refusals that change nothing, and the
// help texts that list them.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/ConsoleCommands.h"
#include "cli/ProgramRunner.h"
#include "ui/Help.h"

namespace {

// Checks how registers travel between text files and the program, through the --import and
// --export options and through the ':' commands. Each test works in a CScratchFolder of its own:
// WriteFile lays down the input, the program runs as a process, and ReadFile fetches what it
// wrote. Both helpers use binary mode, so contents are compared byte for byte. ReadFile gives an
// empty string for a missing file too, so a test that a file was not created has to try to open it
// instead. The refusal tests compare the state before and after the refused command.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes when the statement ends, so the file is complete before a program is
// started on it.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ConsoleExchange, ImportEvaluateExportInAPipe) {
    CScratchFolder folder;
    WriteFile(folder.Path("data.csv"), "x,y\n4,1\n2,3\n");
    const CProgramRun run = RunConsoleProgramProcess(
        {"--import", "A=" + folder.Path("data.csv"), "-e", "inv(A)", "--export", "U=-"});
    EXPECT_EQ(run.status, 0) << run.err;
    // A is [[4,1],[2,3]] with determinant 4*3-1*2=10, so the inverse is [[0.3,-0.1],[-0.2,0.4]].
    // "U=-" sends it to standard output, which must hold nothing else, even without -q.
    EXPECT_EQ(run.out, "0.3,-0.1\n-0.2,0.4\n");
    // The note on the skipped heading goes to the error stream, where it cannot mix with the
    // exported numbers.
    EXPECT_NE(run.err.find("Line 1 holds no numbers and was skipped as column names."),
              std::string::npos)
        << run.err;
}

TEST(ConsoleExchange, ImportFromStandardInputAndExportExactDigits) {
    CScratchFolder folder;
    const std::string out = folder.Path("third.mm");
    // "B=-" uses up standard input for the data, so the command has to come from -e. The data has
    // tabs, carriage returns and an empty last line, and still has to read as 2 by 2.
    const CProgramRun run = RunConsoleProgramProcess(
        {"-q", "--import", "B=-", "-e", "B*B", "--export", "U=" + out, "--digits", "17"},
        "1\t0.1\r\n0\t1\r\n\r\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // The caption comment is the language's business; the elements are exact.
    const std::string written = ReadFile(out);
    EXPECT_EQ(written.rfind("%%MatrixMarket matrix array real general\n", 0), 0u) << written;
    // The square of [[1,0.1],[0,1]] is [[1,0.2],[0,1]]. The array format lists it column by
    // column: 1, 0, then 0.2, 1. With 17 digits the double nearest to 0.2 prints as
    // 0.20000000000000001.
    const std::string elements = "\n2 2\n1\n0\n0.20000000000000001\n1\n";
    // Without this, a short file would make the subtraction in the next line wrap around, and
    // substr would throw.
    ASSERT_GT(written.size(), elements.size());
    EXPECT_EQ(written.substr(written.size() - elements.size()), elements);
}

TEST(ConsoleExchange, CommandsFromStandardInputImportFirstAndExportLast) {
    CScratchFolder folder;
    WriteFile(folder.Path("in.tsv"), "1\t2\n");
    // No -e or -f is given, so the commands are read from standard input. A has to be loaded
    // before the first of them and U written after the last.
    const CProgramRun run = RunConsoleProgramProcess(
        {"-q", "--import", "A=" + folder.Path("in.tsv"), "--export", "U=" + folder.Path("out.csv")},
        "A%+A\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // A is the row 1 2 and "%+" sets the two copies side by side, which gives one row of four.
    EXPECT_EQ(ReadFile(folder.Path("out.csv")), "1,2,1,2\n");
}

TEST(ConsoleExchange, ConsoleCommandsImportAndExportAnyRegister) {
    CScratchFolder folder;
    WriteFile(folder.Path("z.txt"), "(1,2) 3-4j\n");
    // The first line is refused for its lower-case register, and the other three must still run.
    // The data holds both spellings of a complex number, and the comma inside the parentheses must
    // not split the first one.
    const std::string script = ":import q " + folder.Path("z.txt") + "\n:import Q " +
                               folder.Path("z.txt") + "\n:export Q " + folder.Path("z.csv") +
                               "\n:export Q " + folder.Path("z.mtx") + " --mm --digits 3\n";
    const CProgramRun run = RunConsoleProgramProcess({}, script);
    EXPECT_EQ(run.status, 1) << "the lower-case q of the first line";
    EXPECT_NE(run.out.find("Q := 1 x 2 complex matrix from " + folder.Path("z.txt")),
              std::string::npos)
        << run.out;
    EXPECT_EQ(ReadFile(folder.Path("z.csv")), "1+2i,3-4i\n");
    // The first "1 2" is the size, one row by two columns; the second is the element 1+2i, written
    // as real and imaginary part. The comment line carries the name of the imported file.
    EXPECT_EQ(ReadFile(folder.Path("z.mtx")),
              "%%MatrixMarket matrix array complex general\n% z.txt\n1 2\n1 2\n3 -4\n");
    EXPECT_EQ(run.err.rfind("-:1:1: usage: :import L PATH", 0), 0u) << run.err;
}

// A refused import or export reports why, exits 1 at the end, and leaves the
// register and any existing file as they were.
struct CRefusal {
    const char* name;
    // Left empty when the case needs no input file; none is written then.
    std::string file;    // written to folder/"in" + extension
    std::string command; // %s stands for the folder
    const char* message;
};

TEST(ConsoleExchange, RefusalsChangeNothing) {
    const CRefusal refusals[] = {
        {"Ragged", "1,2\n3\n", ":import A %/in.csv", "line 2 has 1 elements where line 1 has 2."},
        {"NotANumber", "1\tx\n", ":import A %/in.tsv", "line 1, column 2: \"x\" is not a number."},
        {"MarketShort", "%%MatrixMarket matrix array real general\n2 2\n1\n", ":import A %/in.mm",
         "the file ends after 1 of the 4 entries."},
        {"Missing", "", ":import A %/none.csv", "No such file or directory."},
        {"KorvName", "", ":export A %/keep.mtx", "add --mm to write Matrix Market there"},
        {"UnknownExtension", "", ":export A %/a.dat", "has no known extension"},
        {"StdinHoldsCommands", "", ":import A -", "standard input holds the commands"},
    };
    for (const CRefusal& refusal : refusals) {
        CScratchFolder folder;
        std::string command = refusal.command;
        const std::string root = folder.Path("");
        // Replaces the two characters "%/", slash included, so root has to bring its own slash at
        // the end: "%/in.csv" becomes the folder followed by "in.csv".
        if (command.find('%') != std::string::npos) command.replace(command.find('%'), 2, root);
        // The input file takes its extension from the command's last dot, so ":import A
        // .../in.tsv" gets "in.tsv". The check for an empty file comes first because ":import A -"
        // has no dot, and substr would throw.
        if (!refusal.file.empty())
            WriteFile(folder.Path("in" + command.substr(command.rfind('.'))), refusal.file);
        WriteFile(folder.Path("keep.mtx"), "kept");
        // The commands arrive on standard input, which is also what makes ":import A -" a refusal.
        const CProgramRun run = RunConsoleProgramProcess(
            {"-q", "--json", "--registers", "A"}, "init(\"x+y\",2,2)\n" + command + "\n:show A\n");
        EXPECT_EQ(run.status, 1) << refusal.name;
        EXPECT_NE(run.err.find(refusal.message), std::string::npos)
            << refusal.name << ": " << run.err;
        // The first record is init's A, the last :show's: both the same A.
        const std::size_t first = run.out.find("\"A\"");
        const std::size_t last = run.out.rfind("\"A\"");
        // Two separate places are needed. This fails as well when "A" is not in the output at all,
        // since both searches then give npos.
        ASSERT_NE(first, last) << refusal.name << ": " << run.out;
        // The text up to the first closing brace covers the register's whole object as long as no
        // object is nested in it.
        const std::size_t firstEnd = run.out.find('}', first);
        const std::size_t lastEnd = run.out.find('}', last);
        EXPECT_EQ(run.out.substr(first, firstEnd - first), run.out.substr(last, lastEnd - last))
            << refusal.name;
        // The file is laid down for every case, but only the export to "keep.mtx" aims at it.
        EXPECT_EQ(ReadFile(folder.Path("keep.mtx")), "kept") << refusal.name;
    }
}

// A matrix without elements goes out to Matrix Market and comes back in its
// shape; delimited text, which could not tell the shape, refuses the export
// and writes nothing.
TEST(ConsoleExchange, EmptyMatricesKeepTheirShapeOrAreRefused) {
    struct SShape {
        const char* init;
        const char* size;
    };
    // One shape has rows but no columns, the other columns but no rows; both numbers must survive
    // the trip through the file.
    for (const SShape& shape : {SShape{"init(\"1\",3,0)", "\"rows\":3,\"cols\":0"},
                                SShape{"init(\"1\",0,2)", "\"rows\":0,\"cols\":2"}}) {
        CScratchFolder folder;
        const std::string market = folder.Path("e.mm");
        std::string script = std::string(shape.init) + "\n:export U " + market + "\n:import A " +
                             market + "\n:show A\n";
        // "-" is standard output and must stay as it is, while the other names are placed in the
        // folder.
        for (const char* name : {"e.csv", "e.tsv", "e.txt", "-"})
            script += std::string(":export U ") + (name[0] == '-' ? "-" : folder.Path(name)) + "\n";
        const CProgramRun run =
            RunConsoleProgramProcess({"-q", "--json", "--registers", "A"}, script);
        EXPECT_EQ(run.status, 1) << shape.init;
        const std::string last = run.out.substr(run.out.rfind("{\"command\":\":show A\""));
        // Rows and columns are looked for as one piece of text, so both must belong to the same
        // register.
        EXPECT_NE(last.find(shape.size), std::string::npos) << last;
        // Tests that the file is absent, since even an empty one would mean that the refused
        // export had touched the disk.
        for (const char* name : {"e.csv", "e.tsv", "e.txt"})
            EXPECT_FALSE(std::ifstream(folder.Path(name)).good()) << name;
        // One message is expected for each of the three files and one for "-", four in all. Moving
        // at by one after a match keeps the search from finding the same message again.
        std::size_t refusals = 0;
        for (std::size_t at = 0;
             (at = run.err.find("delimited text cannot hold a matrix without elements", at)) !=
             std::string::npos;
             ++at)
            ++refusals;
        EXPECT_EQ(refusals, 4u) << run.err;
    }
}

// Root may write any file; a save or export over a read-only one is still
// refused and keeps the file, unless --force is given.
TEST(ConsoleExchange, ReadOnlyFilesAreKeptAsRootUnlessForced) {
    // For other users the system itself denies writing to the file, so the program's own refusal
    // would not be what is tested.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can write a read-only file";
    struct SSave {
        const char* name;
        const char* file;
        std::vector<std::string> args; // % stands for the file
    };
    const SSave saves[] = {
        {"Save", "kept.mtx", {"-e", "init(\"x\",2,2)", "-e", ":save %"}},
        {"ExportCommand", "kept.csv", {"-e", "init(\"x\",2,2)", "-e", ":export U %"}},
        {"ExportOption", "kept.csv", {"-e", "init(\"x\",2,2)", "--export", "U=%"}},
    };
    for (const SSave& save : saves) {
        for (const bool bForce : {false, true}) {
            // A new folder for each round, because the forced run replaces the file that the next
            // round expects to find untouched.
            CScratchFolder folder;
            const std::string path = folder.Path(save.file);
            WriteFile(path, "kept");
            ::chmod(path.c_str(), 0444);
            std::vector<std::string> args = {"-q"};
            if (bForce) args.push_back("--force");
            // Taken by value, so filling in the path leaves the table's '%' in place for the
            // second round.
            for (std::string arg : save.args) {
                if (const std::size_t at = arg.find('%'); at != std::string::npos)
                    arg.replace(at, 1, path);
                args.push_back(arg);
            }
            const CProgramRun run = RunConsoleProgramProcess(args);
            const std::string when = std::string(save.name) + (bForce ? " forced" : "");
            EXPECT_EQ(run.status, bForce ? 0 : 1) << when << ": " << run.err;
            // Both sides are booleans: without --force the text must still be "kept", and with it
            // the text must have changed.
            EXPECT_EQ(ReadFile(path) == "kept", !bForce) << when;
            if (bForce) continue;
            EXPECT_NE(
                run.err.find("Permission denied. The file is read-only; --force replaces it."),
                std::string::npos)
                << when << ": " << run.err;
        }
    }
}

// A Matrix Market file named as FILE or given to :open becomes U of a new document.
TEST(ConsoleExchange, MatrixMarketFileOpensAsADocument) {
    CScratchFolder folder;
    const std::string path = folder.Path("collection.mtx");
    // The size line says 2 by 2 with one stored entry, and "1 2 9" puts 9 in row 1, column 2; the
    // elements not listed are zero.
    WriteFile(path, "%%MatrixMarket matrix coordinate integer general\n2 2 1\n1 2 9\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--json", "--registers", "UA", path, "-e", ":show A"},
          std::vector<std::string>{"--json", "--registers", "UA", "-e", ":open " + path, "-e",
                                   ":show A"}}) {
        const CProgramRun run = RunConsoleProgramProcess(args);
        EXPECT_EQ(run.status, 0) << run.err;
        // The last record is that of ":show A", so the checks below look at the copy in A and not
        // only at U.
        const std::string last = run.out.substr(run.out.rfind("{\"command\""));
        EXPECT_NE(last.find("\"caption\":\"collection.mtx\""), std::string::npos) << last;
        EXPECT_NE(last.find('9'), std::string::npos) << last;
    }
}

TEST(ConsoleExchange, HelpTextsNameEveryNewOptionAndCommand) {
    // The texts are searched for as parts of the help, so its wording may change around them, but
    // each option and command must keep this exact spelling.
    const std::string usage = CliUsageText();
    for (const char* option : {"--import L=PATH", "--export L=PATH", "--digits N", "--mm",
                               "--no-history", "korvanel/history", "--force"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    const std::string help = ConsoleHelpText();
    for (const char* command : {":import L PATH", ":export L PATH [--digits N] [--mm]"})
        EXPECT_NE(help.find(command), std::string::npos) << command;
    // The help window's pages: the console's and the one on files.
    const std::string console = HelpTopicText("console").value_or("");
    for (const char* text : {":import L PATH", ":export L PATH [--digits N] [--mm]", "--import",
                             "--export", "--digits", "--mm", "--no-history", "--force"})
        EXPECT_NE(console.find(text), std::string::npos) << text;
    // A missing page becomes an empty string, so each search below fails with the text it wanted
    // instead of an exception ending the test.
    const std::string files = HelpTopicText("files").value_or("");
    for (const char* text : {"Edit Paste", "File Import...", "File Export...", "Window Registers"})
        EXPECT_NE(files.find(text), std::string::npos) << text;
}

} // namespace
