#pragma once
// Zip archives in memory through libzip, for numpy's .npz: a reader that
// hands out one member at a time, its declared size checked before anything is
// allocated, and a writer of stored (uncompressed) members, as numpy.savez
// writes them.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;

class CZipReader {
public:
    CZipReader();
    ~CZipReader();
    CZipReader(const CZipReader&) = delete;
    CZipReader& operator=(const CZipReader&) = delete;

    // Opens the archive held in bytes, which must outlive the reader.
    bool Open(std::string_view bytes, std::string& error);
    // The members' names, in the archive's order.
    const std::vector<std::string>& Names() const { return m_names; }
    // The index of the member of that name, or -1.
    long Find(std::string_view name) const;
    // Reads member index whole (its checksum checked); a member larger than
    // maxBytes is refused before it is read.
    bool Read(std::size_t index, std::size_t maxBytes, std::string& data, std::string& error);

private:
    struct zip* m_pArchive = nullptr;
    std::vector<std::string> m_names;
};

struct SZipMember {
    std::string name;
    std::string data;
};

// The bytes of an archive holding members in their order; false with a
// message when libzip fails. The members are let go as soon as the archive
// holds them, so a large workspace is not held three times over.
bool WriteZipArchive(std::vector<SZipMember> members, std::string& archive, std::string& error);
