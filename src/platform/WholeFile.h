#pragma once
// Whole-file reading and a safe whole-file write on the paths the user names:
// only regular files are read, saving replaces a file only where a direct write
// could change it, and symbolic links are followed. The messages speak of matrix
// files, the only files the program opens.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

// Reads the whole file at path into data. Anything but a regular file (a folder,
// a FIFO, a device) is refused without blocking, and so are a missing file, a
// file above maxBytes and a read error, with a message naming the path.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& data,
                   std::string& error);

// Reads all of stream (standard input) into data, at most maxBytes: more, or a
// read error, is refused with a message naming name.
bool ReadWholeStream(std::FILE* stream, const std::string& name, std::size_t maxBytes,
                     std::vector<std::uint8_t>& data, std::string& error);

// True when path names a regular file that can be opened for reading; checked
// without blocking, so a FIFO without a writer is refused at once. False with
// the message ReadWholeFile would give otherwise.
bool IsReadableRegularFile(const std::string& path, std::string& error);

// Writes data to path through a temporary file in the same folder that is flushed
// to disk and then renamed over the old file, so a failed write leaves the old
// file as it was. Symbolic links are followed to their final target, which is
// created when missing; a link loop fails with the system's reason. A file that
// a direct write could not open (read-only) is refused, and so is anything but
// a regular file. A read-only file (no write permission bit) is refused even
// for root, whom the system would let write it, unless bReplaceReadOnly. Under
// a file-size limit the write fails with "File too large".
bool WriteFileSafely(const std::string& path, std::span<const std::uint8_t> data,
                     std::string& error, bool bReplaceReadOnly = false);

// The bytes of a string, for WriteFileSafely.
inline std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// True when path (its links followed) is an existing regular file that a save
// refuses as read-only unless told to replace it.
bool IsReadOnlyFile(const std::string& path);

// True when path is such a read-only file and this process runs as root, whom
// the system would let replace it: the desktop asks before it does.
bool IsReadOnlyFileRootMayReplace(const std::string& path);
