/*
 * Works out where the console's line history is kept and prepares the folders for it.
 * ConsoleHistoryPath joins the two steps and turns a failure of either into an empty path.
 */
#include "cli/History.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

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
    // Starting at 1 skips the root slash. Each prefix ending before a slash is made in turn, so
    // parents come before children and the file itself is not created.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        // A folder that is already there counts as made.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

std::string ConsoleHistoryPath(bool bNoHistory) {
    if (bNoHistory) return "";
    const std::string path = HistoryFilePath();
    return !path.empty() && MakeHistoryFolder(path) ? path : "";
}
