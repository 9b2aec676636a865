#pragma once
// A fresh empty folder of its own for a test's files, removed with everything
// in it when the test ends: Write puts a file there, Read gives a file's
// bytes back.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class CScratchFolder {
public:
    // tag names the folder's kind in the temporary folder ("korv-TAG-XXXXXX").
    explicit CScratchFolder(const std::string& tag = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("korv-" + tag + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
    }
    ~CScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    std::string Path(const std::string& name) const { return m_path + "/" + name; }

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
    std::string m_path;
};
