/*
 * Tests the two file functions beneath saving and opening: WriteFileSafely, which must leave
 * either the new contents or the old file, and ReadWholeFile, which must leave its output alone
 * when it fails. The tests work in a temporary folder made for each of them. Files are mostly
 * prepared and inspected with plain streams, so an error in one function cannot hide one in the
 * other, and a folder listing exposes leftover temporary files.
 */
#include "document/ByteArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {
class FileFolder : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "korv-file-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }
    // A file that cannot be opened gives an empty result here, not an error.
    static Bytes Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void Put(const std::string& path, const Bytes& data) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_folder;
};
} // namespace

TEST_F(FileFolder, WritesANewFileAndReplacesAnOldOneLeavingNoTemporary) {
    const std::string path = PathOf("a.mtx");
    std::string error;
    ASSERT_TRUE(WriteFileSafely(path, Bytes{1, 2, 3}, error)) << error;
    EXPECT_EQ(Contents(path), (Bytes{1, 2, 3}));
    // The second write is shorter than the first, so bytes left over from the old file would show.
    ASSERT_TRUE(WriteFileSafely(path, Bytes{9}, error)) << error;
    EXPECT_EQ(Contents(path), (Bytes{9}));
    EXPECT_EQ(Names(), std::vector<std::string>{"a.mtx"});

    Bytes back;
    ASSERT_TRUE(ReadWholeFile(path, back, error)) << error;
    EXPECT_EQ(back, (Bytes{9}));
}

TEST_F(FileFolder, AFileNameNearTheLengthLimitSaves) {
    // A temporary name made by adding two or more characters to this one would pass the limit of
    // 255 and could not be created.
    const std::string path = PathOf(std::string(250, 'n') + ".mtx"); // 254 of 255 bytes
    std::string error;
    ASSERT_TRUE(WriteFileSafely(path, Bytes{1}, error)) << error;
    ASSERT_TRUE(WriteFileSafely(path, Bytes{2}, error)) << error;
    EXPECT_EQ(Contents(path), Bytes{2});
    EXPECT_EQ(Names().size(), 1u);
}

TEST_F(FileFolder, ReplacementKeepsPermissionsAndFollowsSymbolicLinks) {
    const std::string target = PathOf("target.mtx");
    const std::string link = PathOf("link.mtx");
    Put(target, Bytes{7, 7});
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    fs::create_symlink(target, link);
    std::string error;
    ASSERT_TRUE(WriteFileSafely(link, Bytes{5}, error)) << error;
    // The target behind the link is replaced; renaming a new file over the link itself would turn
    // the link into a regular file.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(target), (Bytes{5}));
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileFolder, FailedWriteKeepsTheOldFile) {
    const std::string path = PathOf("keep.mtx");
    Put(path, Bytes{4, 3, 2, 1});
    // A file-size limit makes the write of the temporary file fail part-way.
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. While it is ignored,
    // the write returns an error instead.
    auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again. 16 bytes are far fewer
    // than the 1000 to be written.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The result is kept and judged later, because limit and signal handling apply to the whole
    // process and must be restored first.
    const bool ok = WriteFileSafely(path, Bytes(1000, 0xAB), error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("Cannot save \"" + path + "\""), std::string::npos) << error;
    EXPECT_EQ(Contents(path), (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(Names(), std::vector<std::string>{"keep.mtx"});
}

TEST_F(FileFolder, BadPathsFailWithMessagesNamingThem) {
    struct Case {
        std::string path;
        bool isFolder;
    };
    fs::create_directory(m_folder / "sub");
    // The first path has no parent folder; the second names a folder, which can be neither
    // replaced by a file nor read as one.
    const Case cases[] = {{PathOf("missing/x.mtx"), false}, {PathOf("sub"), true}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteFileSafely(c.path, Bytes{1}, error)) << c.path;
        EXPECT_NE(error.find("Cannot save \"" + c.path + "\": "), std::string::npos) << error;
        // A marker value that must survive the failed read.
        Bytes data{42};
        error.clear();
        EXPECT_FALSE(ReadWholeFile(c.path, data, error)) << c.path;
        EXPECT_NE(error.find("\"" + c.path + "\": "), std::string::npos) << error;
        EXPECT_EQ(data, Bytes{42});
    }
    EXPECT_TRUE(fs::is_directory(m_folder / "sub"));
    // A temporary file left in the folder that stood in the way would show here.
    EXPECT_TRUE(fs::is_empty(m_folder / "sub"));
}

TEST_F(FileFolder, ReadRefusesAFileBeyondTheLimit) {
    const std::string path = PathOf("huge.mtx");
    {
        std::ofstream out(path, std::ios::binary);
        out.seekp(std::streamoff(kMaxArchiveFileBytes)); // sparse: one byte over the limit
        out.put('\0');
    }
    Bytes data;
    std::string error;
    EXPECT_FALSE(ReadWholeFile(path, data, error));
    EXPECT_NE(error.find("is larger than"), std::string::npos) << error;
    EXPECT_TRUE(data.empty());
}
