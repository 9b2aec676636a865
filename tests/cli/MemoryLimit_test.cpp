// The console program under an address-space limit: a command that would need
// more memory than the machine gives is refused, and the program goes on.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <fstream>
#include <sstream>

#include "ProgramRunner.h"
#include "cli/MatrixJson.h"
#include "language/ExprEvaluator.h"

namespace {

// Runs korvanel-cli with args under RLIMIT_AS of limitBytes; stdout goes to
// out, stderr to err.
int RunUnderAddressLimit(const std::vector<std::string>& args, rlim_t limitBytes,
                         const std::string& out, const std::string& err = "/dev/null") {
    const std::string program = ConsoleProgramPath();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{limitBytes, limitBytes};
        const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = open("/dev/null", O_RDWR);
        const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (setrlimit(RLIMIT_AS, &limit) != 0 || file < 0 || null < 0 || errFile < 0) _exit(126);
        dup2(file, STDOUT_FILENO);
        dup2(null, STDIN_FILENO);
        dup2(errFile, STDERR_FILENO);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A+(A+(...(A))): every operand waits on the stack until the innermost arrives.
std::string NestedSum(int operands) {
    std::string text;
    for (int i = 1; i < operands; ++i)
        text += "A+(";
    return text + "A" + std::string(static_cast<std::size_t>(operands - 1), ')');
}

TEST(MemoryLimit, CommandsBeyondTwoGigabytesAreRefusedAndUStays) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
#endif
    CScratchFolder folder;
    const std::string script = folder.Path("script"), out = folder.Path("out");
    std::ofstream(script) << "init(\"x+y\",2048,2048)\n>>A\n"
                          << NestedSum(150) << "\n"
                          << "rows(2047..2048)\n>>X\n";
    const rlim_t twoGigabytes = rlim_t{2} << 30;
    // A command abandoned as too large is a failed one: status 1, the script goes on.
    ASSERT_EQ(RunUnderAddressLimit({"--json", "--registers", "X", "-f", script}, twoGigabytes, out),
              1);

    std::ifstream lines(out);
    std::vector<CJson> records;
    for (std::string line; std::getline(lines, line);)
        records.push_back(CJson::parse(line));
    ASSERT_EQ(records.size(), 5u);
    // Some command of the first three meets the limit; the others do not.
    int refused = 0;
    for (int i = 0; i < 3; ++i)
        for (const CJson& message : records[i]["messages"])
            refused += message["text"] == kTooLargeMessage;
    EXPECT_GE(refused, 1);
    // U is still the 2048 x 2048 matrix of x+y: its last two rows are whole.
    const CJson& x = records[4]["registers"]["X"];
    ASSERT_EQ(x["rows"], 2);
    ASSERT_EQ(x["cols"], 2048);
    EXPECT_EQ(x["re"][0][0], 2048.0);
    EXPECT_EQ(x["re"][1][2047], 4096.0);
}

// Registers that hold most of the memory leave room for the commands that add
// little: a command is charged for what it adds, not for what they hold.
TEST(MemoryLimit, SmallCommandsRunBesideRegistersThatHoldMostOfTheMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
#endif
    CScratchFolder folder;
    const std::string script = folder.Path("script"), out = folder.Path("out");
    {
        std::ofstream lines(script);
        lines << "init(\"x+y\",2048,2048)\n"; // 67 MB
        for (char letter : std::string("ABCDEFGHIJKLMNPQ"))
            lines << ">>" << letter << "\n";
        lines << "@1+1\nB\ninit(\"1\",1,1)\n>>A\nA$A\n>>R\n";
    }
    const rlim_t limit = rlim_t{2500} << 20; // the 17 registers hold about 1.1 GB of it
    ASSERT_EQ(RunUnderAddressLimit({"--json", "--registers", "R", "-f", script}, limit, out), 0);
    std::ifstream lines(out);
    std::vector<CJson> records;
    for (std::string line; std::getline(lines, line);)
        records.push_back(CJson::parse(line));
    ASSERT_EQ(records.size(), 23u);
    for (const CJson& record : records)
        EXPECT_TRUE(record["messages"].empty()) << record["command"];
    EXPECT_EQ(records[17]["scalar"][0], 2.0);
    // A is 1 x 1 after its store, so A$A stacked into R is a column of two ones.
    EXPECT_EQ(records[22]["registers"]["R"]["rows"], 2);
    EXPECT_EQ(records[22]["registers"]["R"]["re"][1][0], 1.0);
}

TEST(MemoryLimit, RecordOfALargeRegisterIsWrittenUnderTheLimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
#endif
    CScratchFolder folder;
    const std::string script = folder.Path("script"), out = folder.Path("out");
    // Sixteen registers of 2048 x 2048 hold about 1.1 GB; the record of A then
    // has to fit beside them.
    std::ofstream file(script);
    file << "init(\"x+y\",2048,2048)\n";
    for (char letter : std::string("BCDEFGHIJKLMNPQ"))
        file << ">>" << letter << "\n";
    file << ">>A\n@1+1\n";
    file.close();
    const rlim_t limit = rlim_t{2500} * 1000 * 1000;
    const int status =
        RunUnderAddressLimit({"--json", "--registers", "A", "-f", script}, limit, out);
    ASSERT_EQ(status, 0);

    std::ifstream lines(out);
    std::vector<std::string> records;
    for (std::string line; std::getline(lines, line);)
        records.push_back(line);
    ASSERT_EQ(records.size(), 18u);
    const CJson last = CJson::parse(records.back());
    EXPECT_EQ(last["scalar"], CJson::parse("[2.0,0.0]"));
    const CJson& a = last["registers"]["A"];
    ASSERT_EQ(a["rows"], 2048);
    EXPECT_EQ(a["re"][2047][2047], 4096.0);
}

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(MemoryLimit, ImportOfAFileAboveTheLimitReadsNothingOfIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
#endif
    CScratchFolder folder;
    const std::string big = folder.Path("big.csv"), script = folder.Path("script");
    const std::string out = folder.Path("out"), err = folder.Path("err");
    // 300 MB that take no disk; reading them first would need more than the limit.
    std::ofstream{big}.close();
    ASSERT_EQ(truncate(big.c_str(), off_t{300} << 20), 0);
    std::ofstream(script) << ":import A " << big << "\n@1/5\n";
    const rlim_t limit = rlim_t{200} << 20;
    const std::string refusal = "Cannot open \"" + big +
                                "\": the file is larger than 256 MB and cannot be a matrix file.\n";
    EXPECT_EQ(RunUnderAddressLimit({"-q", "--import", "A=" + big}, limit, out, err), 1);
    EXPECT_EQ(FileText(err), "korvanel-cli: " + refusal);
    EXPECT_EQ(RunUnderAddressLimit({"-q", "-f", script}, limit, out, err), 1);
    EXPECT_EQ(FileText(err), "korvanel-cli: " + refusal);
}

} // namespace
