/*
 * Runs one program to its end and hands back what it wrote. The input goes into a scratch file,
 * then a forked child points its standard streams at files, a full device or a broken pipe and
 * execs, while the parent waits before it reads the output files back. Redirection has to come
 * before execv, because the program inherits the streams as they stand. A failure in the child
 * reaches the parent only as an exit code: 126 for a stream that did not open, 127 for a failed
 * exec.
 */
#include "ProgramRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Leaves by _exit, because the child holds copies of the parent's stdio buffers and exit handlers,
// which must not run a second time.
void Redirect(const std::string& path, int fd, int flags) {
    const int file = open(path.c_str(), flags, 0600);
    if (file < 0) _exit(126);
    dup2(file, fd);
    close(file);
}

// In the child: standard output as asked; pipeEnd is the writing end of a pipe
// whose reading end is already closed.
void RedirectOutput(EStandardOutput output, const std::string& path, int pipeEnd) {
    switch (output) {
    case EStandardOutput::Collected:
        Redirect(path, STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
        break;
    case EStandardOutput::FullDevice:
        Redirect("/dev/full", STDOUT_FILENO, O_WRONLY);
        break;
    case EStandardOutput::ClosedPipe:
        dup2(pipeEnd, STDOUT_FILENO);
        close(pipeEnd);
        break;
    }
}

} // namespace

std::string ConsoleProgramPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "korvanel-cli")
        .string();
}

CProgramRun RunConsoleProgramProcess(const std::vector<std::string>& args, const std::string& input,
                                     EStandardOutput output) {
    // Files instead of pipes: no deadlock however much the program writes.
    CScratchFolder folder("cli");
    const std::string in = folder.Path("in"), out = folder.Path("out"), err = folder.Path("err");
    std::ofstream(in, std::ios::binary) << input;
    const std::string program = ConsoleProgramPath();
    // The pointers borrow from program and args, so both must stay unchanged until execv.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // The reading end is closed before the program starts: its first write finds no reader.
    int closedPipe[2] = {-1, -1};
    if (output == EStandardOutput::ClosedPipe) {
        if (pipe(closedPipe) != 0) return {};
        close(closedPipe[0]);
    }
    CProgramRun run;
    const pid_t child = fork();
    if (child == 0) {
        Redirect(in, STDIN_FILENO, O_RDONLY);
        RedirectOutput(output, out, closedPipe[1]);
        Redirect(err, STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (closedPipe[1] >= 0) close(closedPipe[1]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    // Only Collected creates this file; in the other modes ReadAll finds nothing to open and
    // returns an empty string.
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}
