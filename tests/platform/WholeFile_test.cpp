/*
 * Checks reading and writing whole files against a real file system: WriteFileSafely,
 * ReadWholeFile and ReadWholeStream run on small files, and the result, the error text and what is
 * left in the folder are compared. Most tests share a fixture that gives each one its own
 * temporary folder, so a listing of that folder shows a leftover temporary file. Conditions that
 * affect a whole process, such as a lowered size limit or a changed user, are either restored
 * before the checks or set in a forked child that reports through its exit status.
 */
#include "platform/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {
// The read limit of these tests; the document passes its own.
constexpr std::size_t kLimit = 1024 * 1024;
} // namespace

namespace {
class FileFolder : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
        // finished name is read back from the same string.
        std::string pattern = testing::TempDir() + "korv-file-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }
    // Reads with a plain stream rather than ReadWholeFile, so a write is judged independently of
    // the code under test. A file that cannot be opened comes back as empty bytes, not as a
    // failure.
    static Bytes Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller goes on.
    static void Put(const std::string& path, const Bytes& data) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }
    // Lists every entry, hidden ones too. Directory order is unspecified, hence the sort before
    // comparing with a fixed list.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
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
    ASSERT_TRUE(WriteFileSafely(path, Bytes{9}, error)) << error;
    EXPECT_EQ(Contents(path), (Bytes{9}));
    EXPECT_EQ(Names(), std::vector<std::string>{"a.mtx"});

    Bytes back;
    ASSERT_TRUE(ReadWholeFile(path, kLimit, back, error)) << error;
    EXPECT_EQ(back, (Bytes{9}));
}

// A temporary name formed by adding a suffix of two or more bytes to this one would exceed the
// limit and fail. The second save repeats the check with the file already there.
TEST_F(FileFolder, AFileNameNearTheLengthLimitSaves) {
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
    // With the usual umask a newly created file gets 0644, and one from mkstemp gets 0600, so 0640
    // survives only if the mode is carried over.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    fs::create_symlink(target, link);
    std::string error;
    ASSERT_TRUE(WriteFileSafely(link, Bytes{5}, error)) << error;
    // is_symlink looks at the link itself. Renaming a temporary file onto the link's own path
    // would have left a regular file here.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(target), (Bytes{5}));
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileFolder, FailedWriteKeepsTheOldFile) {
    const std::string path = PathOf("keep.mtx");
    Put(path, Bytes{4, 3, 2, 1});
    // A file-size limit makes the write of the temporary file fail part-way.
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write past the limit fail with an
    // error code instead.
    auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Lowering the soft limit alone leaves the hard one in place, so an unprivileged process may
    // raise it again afterwards.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The result is kept rather than asserted here, because the limit and the signal handler
    // belong to the whole test process and must be restored before a check can return early or
    // write output.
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
    const Case cases[] = {{PathOf("missing/x.mtx"), false}, {PathOf("sub"), true}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteFileSafely(c.path, Bytes{1}, error)) << c.path;
        EXPECT_NE(error.find("Cannot save \"" + c.path + "\": "), std::string::npos) << error;
        // The 42 is a marker: a failed read must leave the caller's bytes as they were.
        Bytes data{42};
        error.clear();
        EXPECT_FALSE(ReadWholeFile(c.path, kLimit, data, error)) << c.path;
        EXPECT_NE(error.find("\"" + c.path + "\": "), std::string::npos) << error;
        EXPECT_EQ(data, Bytes{42});
    }
    EXPECT_TRUE(fs::is_directory(m_folder / "sub"));
    EXPECT_TRUE(fs::is_empty(m_folder / "sub"));
}

TEST_F(FileFolder, ReadRefusesAFileBeyondTheLimit) {
    const std::string path = PathOf("huge.mtx");
    {
        std::ofstream out(path, std::ios::binary);
        // Seeking to 1048576 and writing one byte gives a size of 1048577 without filling the
        // disk.
        out.seekp(std::streamoff(kLimit)); // sparse: one byte over the limit
        out.put('\0');
    }
    Bytes data;
    std::string error;
    EXPECT_FALSE(ReadWholeFile(path, kLimit, data, error));
    EXPECT_EQ(error, "Cannot open \"" + path +
                         "\": the file is larger than 1 MB and cannot be a matrix file.");
    EXPECT_TRUE(data.empty());
}

namespace {
// Runs check in a child process, as an unprivileged user when the test runs as
// root (root may write any file, so a permission test needs someone else), and
// returns its exit status; -1 when a signal ended it.
int RunInChild(const fs::path& folder, const std::function<int()>& check) {
    const pid_t child = ::fork();
    // The child has its own copy of the test's state, so a failed expectation there would not
    // reach the parent; the exit status carries the result. _exit skips the exit handlers and
    // buffered output inherited from the parent.
    if (child == 0) {
        // mkdtemp creates the folder with mode 0700, so it is opened to others while the process
        // is still root.
        if (::geteuid() == 0) {
            ::chmod(folder.c_str(), 0777);
            // The group goes first: once the user id is dropped, the process may no longer change
            // its group.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
        }
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST_F(FileFolder, ReadOnlyFileIsRefusedAsADirectWriteWouldBe) {
    const std::string path = PathOf("P");
    const int status = RunInChild(m_folder, [&] {
        // Written inside the child so that the file belongs to the user who then saves. The folder
        // stays writable, so replacing the file by a rename would succeed; the refusal has to come
        // from the file's own mode.
        Put(path, Bytes{1, 2});
        if (::chmod(path.c_str(), 0444) != 0) return 91;
        std::string error;
        if (WriteFileSafely(path, Bytes{9}, error)) return 1;
        if (error != "Cannot save \"" + path + "\": Permission denied.") return 2;
        return Contents(path) == Bytes{1, 2} ? 0 : 3;
    });
    EXPECT_EQ(status, 0) << "1: saved over it, 2: another message, 3: its contents changed";
    EXPECT_EQ(Names(), std::vector<std::string>{"P"});
}

TEST_F(FileFolder, DanglingLinksAreWrittenThroughToTheirTarget) {
    // first -> second -> target.mtx, which does not exist yet; relative links.
    fs::create_symlink("second", m_folder / "first");
    // A relative target is resolved from the folder holding the link, not from the working
    // directory.
    fs::create_symlink("target.mtx", m_folder / "second");
    std::string error;
    ASSERT_TRUE(WriteFileSafely(PathOf("first"), Bytes{3, 1}, error)) << error;
    EXPECT_TRUE(fs::is_symlink(m_folder / "first"));
    EXPECT_TRUE(fs::is_symlink(m_folder / "second"));
    EXPECT_EQ(Contents(PathOf("target.mtx")), (Bytes{3, 1}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "second", "target.mtx"}));
}

TEST_F(FileFolder, LinkLoopIsRefusedWithTheSystemsReason) {
    fs::create_symlink("b", m_folder / "a");
    // Creating a link does not require its target to exist, so the loop can be closed in two
    // steps.
    fs::create_symlink("a", m_folder / "b");
    std::string error;
    EXPECT_FALSE(WriteFileSafely(PathOf("a"), Bytes{1}, error));
    EXPECT_EQ(error, "Cannot save \"" + PathOf("a") + "\": Too many levels of symbolic links.");
    EXPECT_TRUE(fs::is_symlink(m_folder / "a"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FileFolder, FileSizeLimitIsReportedNotFatalAndLeavesNoTemporary) {
    const std::string path = PathOf("keep.mtx");
    Put(path, Bytes{4, 3});
    // The child keeps the default SIGXFSZ action: the save itself must not die of it.
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        // Both soft and hard limits drop to 16 bytes; nothing needs restoring, as they end with
        // the child.
        const struct rlimit small { 16, 16 };
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(91);
        std::string error;
        if (WriteFileSafely(path, Bytes(1000, 0xAB), error)) ::_exit(1);
        ::_exit(error == "Cannot save \"" + path + "\": File too large." ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status has a meaning only after a normal exit, so death by signal stops the test
    // here.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Contents(path), (Bytes{4, 3}));
    EXPECT_EQ(Names(), std::vector<std::string>{"keep.mtx"});
}

TEST_F(FileFolder, OnlyRegularFilesAreOpenedAndNothingBlocks) {
    const std::string fifo = PathOf("pipe.mtx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0); // no writer: a blocking open would hang
    fs::create_directory(m_folder / "folder.mtx");
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {fifo, "it is not a regular file (a pipe or a device), not a matrix file."},
        {"/dev/null", "it is not a regular file (a pipe or a device), not a matrix file."},
        {PathOf("folder.mtx"), "it is a folder, not a matrix file."},
    };
    for (const Case& c : cases) {
        Bytes data{42};
        std::string error;
        EXPECT_FALSE(ReadWholeFile(c.path, kLimit, data, error)) << c.path;
        EXPECT_EQ(error, "Cannot open \"" + c.path + "\": " + c.reason);
        EXPECT_EQ(data, Bytes{42});
    }
    std::string error;
    EXPECT_FALSE(WriteFileSafely(fifo, Bytes{1}, error));
    EXPECT_EQ(error,
              "Cannot save \"" + fifo + "\": it is not a regular file (a pipe or a device).");
    // A save that renamed a temporary file over the pipe would have turned it into a regular file.
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

namespace {

// Standard input is read whole up to the limit, in chunks: a stream of
// exactly the limit is read, one byte more refused.
TEST(WholeStream, ReadsUpToTheLimitAndRefusesMore) {
    std::string bytes(70000, 'x');
    bytes[0] = '\0'; // binary data reads as it is
    // The limits are 70000, which just fits, and 69999, which is one byte short.
    for (const std::size_t limit : {bytes.size(), bytes.size() - 1}) {
        std::FILE* stream = ::fmemopen(bytes.data(), bytes.size(), "rb");
        ASSERT_NE(stream, nullptr);
        std::vector<std::uint8_t> data;
        std::string error;
        const bool bRead = ReadWholeStream(stream, "standard input", limit, data, error);
        std::fclose(stream);
        if (limit == bytes.size()) {
            EXPECT_TRUE(bRead) << error;
            EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
        } else {
            EXPECT_FALSE(bRead);
            // The message gives the limit in whole megabytes, rounded down: 69999 / 1048576 is 0.
            EXPECT_EQ(error, "Cannot read \"standard input\": it is larger than 0 MB.");
        }
    }
}

} // namespace
