#pragma once
// A small byte stream over an in-memory buffer for the matrix file: little-endian
// counts, binary64 doubles and length-prefixed single-byte texts. Writes append
// to the buffer; reads advance a cursor and fail, without moving it, when the
// buffer holds fewer bytes than asked for. The first failed read sets a sticky
// failure state. The files themselves are read and written by platform/WholeFile.h.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Largest matrix file the document reads into memory; saving refuses to write more.
inline constexpr std::size_t kMaxArchiveFileBytes = 64u * 1024u * 1024u;

class CByteArchive {
public:
    CByteArchive() = default;
    explicit CByteArchive(std::vector<std::uint8_t> data) : m_buffer(std::move(data)) {}
    CByteArchive(const std::uint8_t* data, std::size_t size) : m_buffer(data, data + size) {}

    void WriteUInt8(std::uint8_t value);
    void WriteUInt16(std::uint16_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteDouble(double value);
    // Length as one byte up to 254; else 0xFF and a 16-bit length below 0xFFFE;
    // else 0xFF, 0xFFFF and a 32-bit length; then the bytes without terminator.
    void WriteString(const std::string& text);

    bool ReadUInt8(std::uint8_t& value);
    bool ReadUInt16(std::uint16_t& value);
    bool ReadUInt32(std::uint32_t& value);
    bool ReadDouble(double& value);
    // Reads a text in the encoding above. Fails with the cursor on the prefix when
    // the prefix is incomplete, uses the 16-bit value 0xFFFE (a wide-character
    // marker this single-byte format never writes), or announces more bytes than
    // remain; the text is allocated only after the length was checked.
    bool ReadString(std::string& text);

    bool HasData() const { return m_position < m_buffer.size(); }
    std::size_t Remaining() const { return m_buffer.size() - m_position; }
    std::size_t Position() const { return m_position; }
    bool Failed() const { return m_bFailed; }
    // Why the last read failed ("" when none did).
    const std::string& FailureText() const { return m_failure; }

    const std::vector<std::uint8_t>& Buffer() const { return m_buffer; }

private:
    bool Take(std::size_t count, const std::uint8_t*& bytes);
    bool Fail(const char* why);
    void AppendLittleEndian(std::uint64_t value, unsigned bytes);

    std::vector<std::uint8_t> m_buffer;
    std::size_t m_position = 0;
    bool m_bFailed = false;
    std::string m_failure;
};
