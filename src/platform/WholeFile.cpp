#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <span>

namespace {

std::string SystemError(const char* what, const std::string& path) {
    return std::string(what) + " \"" + path + "\": " + std::strerror(errno) + ".";
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

enum class EReadResult { Done, TooLarge, Failed };

// Reads the rest of fd in chunks rather than trusting the reported size: a
// growing file reports a stale one.
EReadResult ReadChunks(int fd, std::uintmax_t reportedSize, std::size_t maxBytes,
                       std::vector<std::uint8_t>& contents) {
    if (reportedSize > maxBytes) return EReadResult::TooLarge; // before any read
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return EReadResult::Failed;
        if (got == 0) return EReadResult::Done;
        if (contents.size() + std::size_t(got) > maxBytes) return EReadResult::TooLarge;
        contents.insert(contents.end(), chunk, chunk + got);
    }
}

// Opens path for reading without blocking (a FIFO without a writer would block
// a plain open) and keeps it only when it is a regular file; -1 with error else.
int OpenRegularFile(const std::string& path, struct stat& info, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = SystemError("Cannot open", path);
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        error = "Cannot open \"" + path + "\": " +
                (folder ? "it is a folder, not a matrix file."
                        : "it is not a regular file (a pipe or a device), not a matrix file.");
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

bool ReadWholeStream(std::FILE* stream, const std::string& name, std::size_t maxBytes,
                     std::vector<std::uint8_t>& data, std::string& error) {
    std::vector<std::uint8_t> contents;
    std::uint8_t chunk[65536];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, stream);
        if (contents.size() + got > maxBytes) {
            error = "Cannot read \"" + name + "\": it is larger than " +
                    std::to_string(maxBytes / (1024 * 1024)) + " MB.";
            return false;
        }
        contents.insert(contents.end(), chunk, chunk + got);
        if (got < sizeof chunk) break;
    }
    if (std::ferror(stream)) {
        error = SystemError("Cannot read", name);
        return false;
    }
    data = std::move(contents);
    return true;
}

bool IsReadableRegularFile(const std::string& path, std::string& error) {
    struct stat info {};
    const int fd = OpenRegularFile(path, info, error);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& data,
                   std::string& error) {
    struct stat info {};
    const int fd = OpenRegularFile(path, info, error);
    if (fd < 0) return false;
    std::vector<std::uint8_t> contents;
    const EReadResult result = ReadChunks(fd, std::uintmax_t(info.st_size), maxBytes, contents);
    if (result == EReadResult::Failed) error = SystemError("Cannot read", path);
    ::close(fd);
    if (result == EReadResult::TooLarge)
        error = "Cannot open \"" + path + "\": the file is larger than " +
                std::to_string(maxBytes / (1024 * 1024)) + " MB and cannot be a matrix file.";
    if (result != EReadResult::Done) return false;
    data = std::move(contents);
    return true;
}

namespace {

// The path a save writes: symbolic links followed one by one to a path that is
// no link (which may not exist yet: a dangling link's target is created).
// False with errno ELOOP after as many links as the system itself follows.
bool ResolveTarget(const std::string& path, std::string& target) {
    constexpr int kMaxLinks = 40;
    target = path;
    for (int links = 0;; ++links) {
        struct stat info;
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        if (links == kMaxLinks) {
            errno = ELOOP;
            return false;
        }
        std::string next(std::size_t(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(target.c_str(), next.data(), next.size());
        if (length < 0) return false;
        next.resize(std::size_t(length));
        target = (!next.empty() && next[0] == '/') ? next : FolderOf(target) + "/" + next;
    }
}

// A file no one may write by its permission bits; root could, but a save
// replaces it only when told to.
bool IsWriteProtected(const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// An existing regular file is replaced only when a direct write could open it
// and it is not write-protected, unless bReplaceReadOnly.
bool MayReplace(const std::string& target, const struct stat& old, bool bReplaceReadOnly) {
    if (S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (bReplaceReadOnly) return true;
    if (IsWriteProtected(old)) {
        errno = EACCES;
        return false;
    }
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Creates a new file in the folder of target, named apart from target so that a
// name near the length limit still leaves room; returns its descriptor or -1.
int CreateTemporary(const std::string& target, std::string& tempPath) {
    static unsigned s_nCounter = 0;
    const std::string folder = FolderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "/.korv-save-" + std::to_string(::getpid()) + "-" +
                   std::to_string(++s_nCounter) + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t wrote = ::write(fd, data.data() + done, data.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += std::size_t(wrote);
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd); // best effort: the rename itself has already happened
    ::close(fd);
}

// Writes the temporary file and renames it over target; errno says why not.
bool WriteAndRename(const std::string& target, bool replacing, const struct stat& old,
                    std::span<const std::uint8_t> data) {
    std::string tempPath;
    const int fd = CreateTemporary(target, tempPath);
    if (fd < 0) return false;
    // The new file keeps the permissions of the one it replaces.
    bool ok = (!replacing || ::fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, data) &&
              ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(tempPath.c_str(), target.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) ::unlink(tempPath.c_str());
    errno = savedErrno;
    return ok;
}

} // namespace

bool IsReadOnlyFile(const std::string& path) {
    std::string target;
    struct stat info {};
    if (!ResolveTarget(path, target) || ::stat(target.c_str(), &info) != 0 ||
        !S_ISREG(info.st_mode))
        return false;
    return IsWriteProtected(info) || ::access(target.c_str(), W_OK) != 0;
}

bool IsReadOnlyFileRootMayReplace(const std::string& path) {
    return ::geteuid() == 0 && IsReadOnlyFile(path);
}

bool WriteFileSafely(const std::string& path, std::span<const std::uint8_t> data,
                     std::string& error, bool bReplaceReadOnly) {
    // Past a file-size limit the write fails with EFBIG instead of the signal
    // ending the program, so the temporary file is removed and the user told.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string target;
    struct stat old {};
    bool ok = ResolveTarget(path, target);
    const bool replacing = ok && ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode) && !S_ISDIR(old.st_mode)) {
        error = "Cannot save \"" + path + "\": it is not a regular file (a pipe or a device).";
        return false;
    }
    if (ok && replacing) ok = MayReplace(target, old, bReplaceReadOnly);
    if (ok) ok = WriteAndRename(target, replacing, old, data);
    if (!ok) {
        error = SystemError("Cannot save", path);
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}
