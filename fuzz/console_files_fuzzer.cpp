// Runs up to eight lines of arbitrary bytes through the console calculator in
// JSON mode, console commands included: :open, :save, :import and :export
// read and write files, but only by plain names in a folder of the harness's
// own (emptied before each input), so a fuzzed path names no other file. No
// line may fault, every output line must be one JSON record, and no write may
// leave a temporary file behind.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "console_run.h"
#include "fuzz_input.h"

namespace {

std::string s_folder;

void RemoveOwnFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(s_folder, ignored);
}

// The harness's folder, made once and made the working directory; removed
// when the program ends.
void EnterOwnFolder() {
    static const bool s_bEntered = [] {
        char folder[] = "/tmp/korv-console-files-XXXXXX";
        if (::mkdtemp(folder) == nullptr || ::chdir(folder) != 0) return false;
        s_folder = folder;
        std::atexit(RemoveOwnFolder);
        return true;
    }();
    if (!s_bEntered) __builtin_trap();
}

void EmptyFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(".", ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

// Any line but one whose words could name a file outside the folder.
bool StaysInFolder(const std::string& line) {
    return line.find('/') == std::string::npos && line.find("..") == std::string::npos &&
           line.find('~') == std::string::npos && line.find('\0') == std::string::npos;
}

bool LeftTemporaryFile() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(".", ignored))
        if (entry.path().filename().string().rfind(".korv-save-", 0) == 0) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = fuzz_input::Lines(data, size, 8);
    for (const std::string& line : lines)
        if (!fuzz_input::StaysSmall(line) || !StaysInFolder(line)) return 0;
    EnterOwnFolder();
    EmptyFolder();
    console_run::RunAsJson(lines);
    if (LeftTemporaryFile()) __builtin_trap();
    return 0;
}
