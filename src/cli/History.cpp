/*
 * Finds the history file's path, creates the folders above it and tests whether the file can be
 * used. ConsoleHistoryPath runs these steps in that order and gives back an empty path when one
 * fails, which leaves the session without a history file.
 */
#include "cli/History.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

std::string HistoryFilePath() {
    std::string state = Environment("XDG_STATE_HOME");
    if (state.empty() || state[0] != '/') {
        const std::string home = Environment("HOME");
        if (home.empty()) return "";
        state = home + "/.local/state";
    }
    return state + "/korvanel/history";
}

bool MakeHistoryFolder(const std::string& path) {
    // Starting at 1 skips the root slash, and the file's own name is left alone because no slash
    // follows it: "/h/state/korvanel/history" makes /h, /h/state and /h/state/korvanel.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

int OpenHistoryFile(const std::string& path, std::string& why) {
    why.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP)
            why = "it is a symbolic link";
        else if (errno != ENOENT)
            why = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    // Testing the open descriptor rather than the path means the answer holds for the very file
    // that was opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        why = "it is not a regular file (a folder, a pipe or a device)";
        return -1;
    }
    return fd;
}

std::string ConsoleHistoryPath(bool bNoHistory, std::ostream& err) {
    if (bNoHistory) return "";
    std::string path = HistoryFilePath(); // not const: returned by move
    if (path.empty() || !MakeHistoryFolder(path)) return "";
    std::string why;
    const int fd = OpenHistoryFile(path, why);
    if (fd >= 0) ::close(fd);
    // An empty reason covers both a file that opened and one that does not exist yet.
    if (why.empty()) return path;
    err << "korvanel-cli: the history file \"" << path << "\" is skipped: " << why
        << "; this session's history is not kept\n"
        << std::flush;
    return "";
}
