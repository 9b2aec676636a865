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
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "ProgramRunner.h"
#include "cli/ConsoleInterrupt.h"
#include "cli/ConsoleProgress.h"

namespace {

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

TEST(ConsoleCancel, InterruptCancelsEigenvectorsAndKeepsEveryRegister) {
    CScratchFolder folder;
    const std::string out = folder.Path("out"), err = folder.Path("err");
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    const std::string program = ConsoleProgramPath();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::close(input[1]);
        const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(outFile, STDOUT_FILENO);
        ::dup2(errFile, STDERR_FILENO);
        ::execl(program.c_str(), program.c_str(), "--json", "--registers", "all", nullptr);
        ::_exit(127);
    }
    ::close(input[0]);
    auto send = [&](const std::string& text) {
        ASSERT_EQ(::write(input[1], text.data(), text.size()), ssize_t(text.size()));
    };
    send("init(\"1/(x+y-1)+x/(y+2)\",300,300)\n>>A\n");
    ASSERT_TRUE(WaitForLines(out, 2));
    // Shortly after it starts: once the program has computed for a tenth of a
    // second since the command was sent (a fixed sleep could fall before the
    // command on a busy machine, or after its end on a fast one).
    const long before = CpuTicks(child);
    send("qr_alg(U)\n");
    for (int i = 0; i < 500 && CpuTicks(child) < before + sysconf(_SC_CLK_TCK) / 10; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(child, SIGINT);
    send("@1/5\n"); // the script goes on after the cancelled line
    ::close(input[1]);
    int status = 0;
    ::waitpid(child, &status, 0);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 130);
    const std::vector<std::string> records = Lines(out);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_NE(records[2].find("\"text\":\"Command cancelled\""), std::string::npos);
    EXPECT_EQ(RegistersOf(records[2]), RegistersOf(records[1]));
    // A cancelled command failed; the interrupt's 130 comes before the failure's 1.
    EXPECT_NE(records[2].find("\"error\":{\"message\":\"Command cancelled\""), std::string::npos);
    EXPECT_EQ(Lines(err), std::vector<std::string>{"-:3:1: Command cancelled"});
    EXPECT_NE(records[3].find("\"scalar\":[0.2,0.0]"), std::string::npos)
        << records[3].substr(0, 200);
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
