#include "document/ByteArchive.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void CByteArchive::AppendLittleEndian(std::uint64_t value, unsigned bytes) {
    for (unsigned i = 0; i < bytes; ++i)
        m_buffer.push_back(std::uint8_t(value >> (8 * i)));
}

void CByteArchive::WriteUInt8(std::uint8_t value) {
    m_buffer.push_back(value);
}
void CByteArchive::WriteUInt16(std::uint16_t value) {
    AppendLittleEndian(value, 2);
}
void CByteArchive::WriteUInt32(std::uint32_t value) {
    AppendLittleEndian(value, 4);
}

void CByteArchive::WriteDouble(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AppendLittleEndian(bits, 8);
}

void CByteArchive::WriteString(const std::string& text) {
    const std::size_t length = text.size();
    if (length < 0xFF) {
        WriteUInt8(std::uint8_t(length));
    } else if (length < 0xFFFE) {
        WriteUInt8(0xFF);
        WriteUInt16(std::uint16_t(length));
    } else {
        WriteUInt8(0xFF);
        WriteUInt16(0xFFFF);
        WriteUInt32(std::uint32_t(length));
    }
    m_buffer.insert(m_buffer.end(), text.begin(), text.end());
}

bool CByteArchive::Fail(const char* why) {
    m_failure = why;
    m_bFailed = true;
    return false;
}

bool CByteArchive::Take(std::size_t count, const std::uint8_t*& bytes) {
    if (Remaining() < count) return Fail("the file ends inside a field");
    bytes = m_buffer.data() + m_position;
    m_position += count;
    return true;
}

namespace {
std::uint64_t LittleEndian(const std::uint8_t* bytes, unsigned count) {
    std::uint64_t value = 0;
    for (unsigned i = count; i-- > 0;)
        value = value << 8 | bytes[i];
    return value;
}
} // namespace

bool CByteArchive::ReadUInt8(std::uint8_t& value) {
    const std::uint8_t* bytes = nullptr;
    if (!Take(1, bytes)) return false;
    value = bytes[0];
    return true;
}

bool CByteArchive::ReadUInt16(std::uint16_t& value) {
    const std::uint8_t* bytes = nullptr;
    if (!Take(2, bytes)) return false;
    value = std::uint16_t(LittleEndian(bytes, 2));
    return true;
}

bool CByteArchive::ReadUInt32(std::uint32_t& value) {
    const std::uint8_t* bytes = nullptr;
    if (!Take(4, bytes)) return false;
    value = std::uint32_t(LittleEndian(bytes, 4));
    return true;
}

bool CByteArchive::ReadDouble(double& value) {
    const std::uint8_t* bytes = nullptr;
    if (!Take(8, bytes)) return false;
    const std::uint64_t bits = LittleEndian(bytes, 8);
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool CByteArchive::ReadString(std::string& text) {
    const std::size_t start = m_position;
    auto failAtStart = [&](const char* why) {
        m_position = start;
        return Fail(why);
    };
    std::uint8_t shortLength = 0;
    if (!ReadUInt8(shortLength)) return failAtStart("the file ends inside a text");
    std::uint64_t length = shortLength;
    if (shortLength == 0xFF) {
        std::uint16_t midLength = 0;
        if (!ReadUInt16(midLength)) return failAtStart("the file ends inside a text");
        length = midLength;
        if (midLength == 0xFFFE)
            return failAtStart("a text in the file uses a wide-character encoding");
        if (midLength == 0xFFFF) {
            std::uint32_t longLength = 0;
            if (!ReadUInt32(longLength)) return failAtStart("the file ends inside a text");
            length = longLength;
        }
    }
    if (length > Remaining())
        return failAtStart("a text in the file is longer than the rest of the file");
    const char* chars = reinterpret_cast<const char*>(m_buffer.data() + m_position);
    text.assign(chars, std::size_t(length));
    m_position += std::size_t(length);
    return true;
}

namespace {
std::string SystemError(const char* what, const std::string& path) {
    return std::string(what) + " \"" + path + "\": " + std::strerror(errno) + ".";
}
} // namespace

namespace {
enum class EReadResult { Done, TooLarge, Failed };

// Reads the rest of file in chunks rather than trusting a reported size: pipes
// and special files report none, and a growing file reports a stale one.
EReadResult ReadChunks(std::FILE* file, std::vector<std::uint8_t>& contents) {
    struct stat info;
    if (::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode) &&
        std::uintmax_t(info.st_size) > kMaxArchiveFileBytes)
        return EReadResult::TooLarge; // refused before any of it is read
    std::uint8_t chunk[65536];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        if (contents.size() + got > kMaxArchiveFileBytes) return EReadResult::TooLarge;
        contents.insert(contents.end(), chunk, chunk + got);
        if (got < sizeof chunk) return std::ferror(file) ? EReadResult::Failed : EReadResult::Done;
    }
}
} // namespace

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& data, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = SystemError("Cannot open", path);
        return false;
    }
    std::vector<std::uint8_t> contents;
    const EReadResult result = ReadChunks(file, contents);
    if (result == EReadResult::Failed) error = SystemError("Cannot read", path);
    std::fclose(file);
    if (result == EReadResult::TooLarge)
        error = "Cannot open \"" + path + "\": the file is larger than " +
                std::to_string(kMaxArchiveFileBytes / (1024 * 1024)) +
                " MB and cannot be a matrix file.";
    if (result != EReadResult::Done) return false;
    data = std::move(contents);
    return true;
}

namespace {
// The path a save replaces: the target of a symbolic link, else path itself.
std::string ResolveTarget(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
    return path;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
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

bool WriteAll(int fd, const std::vector<std::uint8_t>& data) {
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
} // namespace

bool WriteFileSafely(const std::string& path, const std::vector<std::uint8_t>& data,
                     std::string& error) {
    const std::string target = ResolveTarget(path);
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        error = SystemError("Cannot save", path);
        return false;
    }
    std::string tempPath;
    const int fd = CreateTemporary(target, tempPath);
    if (fd < 0) {
        error = SystemError("Cannot save", path);
        return false;
    }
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
    if (!ok) {
        ::unlink(tempPath.c_str());
        errno = savedErrno;
        error = SystemError("Cannot save", path);
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}
