#pragma once
// A folder of its own for a test's files, removed with everything in it when
// the test ends: Write puts a file there, Read gives a file's bytes back.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

class CScratchFolder {
public:
    // tag tells the folders of different tests apart; the process id those of
    // test programs running at the same time.
    explicit CScratchFolder(const std::string& tag)
        : m_folder(std::filesystem::temp_directory_path() /
                   ("korv-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_folder);
    }
    ~CScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    std::string Path(const std::string& name) const { return (m_folder / name).string(); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path m_folder;
};
