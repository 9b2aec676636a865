// Ctrl+C in the console calculator: it cancels the running command, which
// leaves every register as it was, and a script goes on and ends with 130.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <utility>

#include "ProgramRunner.h"
#include "cli/ConsoleInterrupt.h"
#include "cli/ConsoleProgress.h"

namespace {

// CPU time a cancelled command may take after the signal: its step at the
// checkpoint, the putting back of the registers and the record.
constexpr double kAfterSignalSeconds = 0.5;

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The registers member of a JSON record line, compared as text; the record's
// closing brace or an "error" member follows it.
std::string RegistersOf(const std::string& record) {
    const std::size_t at = record.find("\"registers\":");
    if (at == std::string::npos) return std::string();
    const std::size_t error = record.find(",\"error\":", at);
    return record.substr(at, (error == std::string::npos ? record.size() - 1 : error) - at);
}

// Lines written to path so far, counted in chunks: the records are megabytes long.
std::size_t CountLines(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    std::size_t lines = 0;
    char chunk[1 << 16];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;)
        lines += static_cast<std::size_t>(std::count(chunk, chunk + got, '\n'));
    ::close(fd);
    return lines;
}

// User and system CPU time of process pid in clock ticks, from /proc.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // Fields after the command name in parentheses; utime and stime are the 12th and 13th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i)
        if (i >= 12) ticks += std::atol(field.c_str());
    return ticks;
}

bool WaitForLines(const std::string& path, std::size_t count) {
    for (int i = 0; i < 300; ++i) {
        if (CountLines(path) >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// korvanel-cli with args, its commands written to a pipe as the test goes;
// standard output and error go to files in folder.
class CPipedConsole {
public:
    CPipedConsole(const CScratchFolder& folder, const std::vector<std::string>& args)
        : m_out(folder.Path("out")), m_err(folder.Path("err")) {
        // A program that has ended makes a write fail, not end the test.
        std::signal(SIGPIPE, SIG_IGN);
        int input[2];
        if (::pipe(input) != 0) return;
        const std::string program = ConsoleProgramPath();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        m_child = ::fork();
        if (m_child == 0) {
            ::dup2(input[0], STDIN_FILENO);
            ::close(input[1]);
            const int outFile = ::open(m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int errFile = ::open(m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(outFile, STDOUT_FILENO);
            ::dup2(errFile, STDERR_FILENO);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(input[0]);
        m_input = input[1];
    }
    ~CPipedConsole() {
        if (m_input >= 0) ::close(m_input);
        if (m_child > 0) ::waitpid(m_child, nullptr, 0);
    }
    CPipedConsole(const CPipedConsole&) = delete;
    CPipedConsole& operator=(const CPipedConsole&) = delete;

    bool Send(const std::string& text) {
        return ::write(m_input, text.data(), text.size()) == ssize_t(text.size());
    }
    // Sends command and, once the program has computed for tenths of a second
    // more (a fixed sleep could fall before the command on a busy machine, or
    // after its end on a fast one), the signal. Returns the CPU time so far.
    long SendAndSignal(const std::string& command, int tenths, int signal) {
        const long before = CpuTicks(m_child);
        Send(command);
        const long wanted = before + sysconf(_SC_CLK_TCK) * tenths / 10;
        long ticks = before;
        for (int i = 0; i < 2000 && (ticks = CpuTicks(m_child)) < wanted; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(m_child, signal);
        return ticks;
    }
    // CPU time the program has spent since ticks, in seconds.
    double CpuSecondsSince(long ticks) const {
        return double(CpuTicks(m_child) - ticks) / double(sysconf(_SC_CLK_TCK));
    }
    // Closes the input and waits: the exit status, or -1 - the signal that ended it.
    int Finish() {
        ::close(std::exchange(m_input, -1));
        int status = 0;
        ::waitpid(std::exchange(m_child, -1), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1 - WTERMSIG(status);
    }
    pid_t Child() const { return m_child; }
    const std::string& Out() const { return m_out; }
    const std::string& Err() const { return m_err; }

private:
    std::string m_out;
    std::string m_err;
    pid_t m_child = -1;
    int m_input = -1;
};

TEST(ConsoleCancel, InterruptCancelsEigenvectorsAndKeepsEveryRegister) {
    CScratchFolder folder;
    CPipedConsole console(folder, {"--json", "--registers", "all"});
    ASSERT_TRUE(console.Send("init(\"1/(x+y-1)+x/(y+2)\",300,300)\n>>A\n"));
    ASSERT_TRUE(WaitForLines(console.Out(), 2));
    // Shortly after it starts.
    console.SendAndSignal("qr_alg(U)\n", 1, SIGINT);
    ASSERT_TRUE(console.Send("@1/5\n")); // the script goes on after the cancelled line
    const int status = console.Finish();

    EXPECT_EQ(status, 130);
    const std::vector<std::string> records = Lines(console.Out());
    ASSERT_EQ(records.size(), 4u);
    EXPECT_NE(records[2].find("\"text\":\"Command cancelled\""), std::string::npos);
    EXPECT_EQ(RegistersOf(records[2]), RegistersOf(records[1]));
    // A cancelled command failed; the interrupt's 130 comes before the failure's 1.
    EXPECT_NE(records[2].find("\"error\":{\"message\":\"Command cancelled\""), std::string::npos);
    EXPECT_EQ(Lines(console.Err()), std::vector<std::string>{"-:3:1: Command cancelled"});
    EXPECT_NE(records[3].find("\"scalar\":[0.2,0.0]"), std::string::npos)
        << records[3].substr(0, 200);
}

// A signal while a long command of a script in a pipe runs cancels that command,
// early in it or late, at its next checkpoint: every register stays, and the
// program computes little more after the signal (each of these commands would
// go on for seconds). After Ctrl+C the script goes on and ends with 130;
// SIGTERM and SIGHUP end it with 143 and 129.
struct SSignalCase {
    const char* name;
    const char* setup; // A holds a large matrix, U a small one
    const char* command;
    const char* answer; // to "Do you also want approximate eigenvectors?"
    int tenths;         // CPU time of the command before the signal
    int signal;
    int status;
};

void PrintTo(const SSignalCase& c, std::ostream* out) {
    *out << c.name;
}

class SignalDuringCommand : public testing::TestWithParam<SSignalCase> {};

TEST_P(SignalDuringCommand, CancelsItAndKeepsEveryRegister) {
    const SSignalCase& c = GetParam();
    CScratchFolder folder;
    // Every register but the large A, whose record lines would be too long.
    CPipedConsole console(
        folder, {"--json", "--answer", c.answer, "--registers", "BCDEFGHIJKLMNPQRSTUVWXYZ"});
    ASSERT_TRUE(console.Send(std::string(c.setup) + "init(\"x-y\",2,2)\n"));
    ASSERT_TRUE(WaitForLines(console.Out(), 5));
    const long signalled = console.SendAndSignal(std::string(c.command) + "\n", c.tenths, c.signal);
    ASSERT_TRUE(WaitForLines(console.Out(), 6));
    EXPECT_LT(console.CpuSecondsSince(signalled), kAfterSignalSeconds);
    const bool bGoesOn = c.signal == SIGINT;
    // After SIGTERM or SIGHUP the program may have ended: the line is lost.
    EXPECT_TRUE(console.Send("@1/5\n") || !bGoesOn);
    EXPECT_EQ(console.Finish(), c.status);

    const std::vector<std::string> records = Lines(console.Out());
    ASSERT_EQ(records.size(), bGoesOn ? 7u : 6u);
    EXPECT_NE(records[5].find("\"error\":{\"message\":\"Command cancelled\""), std::string::npos)
        << records[5].substr(0, 300);
    EXPECT_EQ(RegistersOf(records[5]), RegistersOf(records[4]));
    EXPECT_EQ(Lines(console.Err()), std::vector<std::string>{"-:6:1: Command cancelled"});
    if (bGoesOn) {
        EXPECT_NE(records[6].find("\"scalar\":[0.2,0.0]"), std::string::npos);
    }
}

constexpr const char* kInverseSetup = "init(\"1/(x+y-1)+x/(y+2)\",1600,1600)\n>>A\n"
                                      "init(\"1\",1,1)\n>>R\n";
constexpr const char* kEigenSetup = "init(\"1/(x+y-1)+x/(y+2)\",600,600)\n>>A\n"
                                    "init(\"1\",1,1)\n>>R\n";
constexpr const char* kSolveSetup = "init(\"1/(x+y-1)+x/(y+2)\",1800,1800)\n>>A\n"
                                    "init(\"x\",1800,1)\n>>R\n";
constexpr const char* kLowerSetup = "init(\"x+y+1\",1500,1500,\"1\",\"x+0\")\n>>A\n"
                                    "init(\"1\",1,1)\n>>R\n";
constexpr const char* kLongInit =
    "init(\"sin(x)*cos(y)+exp(x/y)+sqrt(x*y)+ln(x+y)+atan(x-y)+sinh(x/y)+cos(x*y)+sin(y/x)+"
    "sqrt(x+y)+exp(y/x)+ln(x*y)\",2000,2000)";

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalDuringCommand,
    testing::Values(
        SSignalCase{"InterruptEarlyInInverse", kInverseSetup, "inv(A)", "yes", 1, SIGINT, 130},
        SSignalCase{"InterruptLateInInverse", kInverseSetup, "inv(A)", "yes", 15, SIGINT, 130},
        SSignalCase{"InterruptInPivotedSolve", kSolveSetup, "p_pivot(A,R)", "yes", 2, SIGINT, 130},
        SSignalCase{"InterruptInQrIterations", kEigenSetup, "qr_alg(A)", "no", 3, SIGINT, 130},
        SSignalCase{"InterruptInProduct", kInverseSetup, "A*A", "yes", 3, SIGINT, 130},
        SSignalCase{"InterruptInForwardSubstitution", kLowerSetup, "forward_sub(A,A)", "yes", 3,
                    SIGINT, 130},
        SSignalCase{"InterruptInQrSolve", kSolveSetup, "qr_solve(A,R)", "yes", 5, SIGINT, 130},
        SSignalCase{"InterruptInPowerMethod", kSolveSetup, "power_method(A,R)", "yes", 3, SIGINT,
                    130},
        SSignalCase{"InterruptInInit", kInverseSetup, kLongInit, "yes", 2, SIGINT, 130},
        SSignalCase{"InterruptInExponential", kSolveSetup, "expm(A)", "yes", 30, SIGINT, 130},
        SSignalCase{"TerminateInInverse", kInverseSetup, "inv(A)", "yes", 5, SIGTERM, 143},
        SSignalCase{"TerminateInQrIterations", kEigenSetup, "qr_alg(A)", "no", 3, SIGTERM, 143},
        SSignalCase{"HangUpInPivotedSolve", kSolveSetup, "p_pivot(A,R)", "yes", 2, SIGHUP, 129}),
    [](const testing::TestParamInfo<SSignalCase>& row) { return std::string(row.param.name); });

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Ctrl+C during the reading of a large file by :import or the writing of one
// by :export cancels that line at its next checkpoint: the register and the
// file stay as they were, no temporary file is left, and the script goes on.
TEST(ConsoleCancel, InterruptCancelsImportAndExportAndKeepsRegisterAndFile) {
    CScratchFolder folder;
    const std::string path = folder.Path("large.csv");
    CPipedConsole console(folder, {"--json", "--registers", "B"});
    ASSERT_TRUE(
        console.Send("init(\"1/(x+y-1)+x/(y+2)\",2000,2000)\n>>A\n:export A " + path + "\n"));
    ASSERT_TRUE(WaitForLines(console.Out(), 3));
    const std::string written = FileText(path);
    ASSERT_GT(written.size(), 50'000'000u);

    long signalled = console.SendAndSignal(":import B " + path + "\n", 1, SIGINT);
    ASSERT_TRUE(WaitForLines(console.Err(), 1));
    EXPECT_LT(console.CpuSecondsSince(signalled), kAfterSignalSeconds);
    // Six digits would write another text over the file.
    signalled = console.SendAndSignal(":export A " + path + " --digits 6\n", 1, SIGINT);
    ASSERT_TRUE(WaitForLines(console.Err(), 2));
    EXPECT_LT(console.CpuSecondsSince(signalled), kAfterSignalSeconds);
    ASSERT_TRUE(console.Send("@1/5\n"));
    EXPECT_EQ(console.Finish(), 130);

    EXPECT_EQ(Lines(console.Err()),
              (std::vector<std::string>{"-:4:1: Command cancelled", "-:5:1: Command cancelled"}));
    const std::vector<std::string> records = Lines(console.Out());
    ASSERT_EQ(records.size(), 6u);
    for (const std::size_t cancelled : {3u, 4u})
        EXPECT_NE(records[cancelled].find(",\"error\":{\"message\":\"Command cancelled\""),
                  std::string::npos)
            << records[cancelled];
    EXPECT_NE(records[5].find("\"scalar\":[0.2,0.0]"), std::string::npos);
    EXPECT_EQ(RegistersOf(records[5]), RegistersOf(records[1]));
    EXPECT_TRUE(FileText(path) == written);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path("")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"err", "large.csv", "out"}));
}

// Ctrl+C while the program waits for the next line of a pipe is no end of the
// input: the line sent after it still runs.
TEST(ConsoleCancel, InterruptBetweenLinesKeepsTheScriptGoing) {
    CScratchFolder folder;
    CPipedConsole console(folder, {"--json", "--registers", "U"});
    ASSERT_TRUE(console.Send("@1/4\n"));
    ASSERT_TRUE(WaitForLines(console.Out(), 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // into the next read
    ::kill(console.Child(), SIGINT);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(console.Send("@1/5\n"));
    EXPECT_EQ(console.Finish(), 130);
    const std::vector<std::string> records = Lines(console.Out());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(records[1].find("\"scalar\":[0.2,0.0]"), std::string::npos);
}

TEST(ConsoleProgress, StaysQuietForTheFirstSecondAndFollowsCtrlC) {
    InstallConsoleInterrupt();
    std::ostringstream err;
    CConsoleProgress progress(err, true);
    progress.Report(0.5, "LU decomposition");
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(progress.IsCancelled());
    std::raise(SIGINT);
    EXPECT_TRUE(progress.IsCancelled());
    EXPECT_TRUE(TakeConsoleInterrupt());
    EXPECT_FALSE(progress.IsCancelled());
    std::signal(SIGINT, SIG_DFL);
}

} // namespace
