/*
 * Encodes and decodes the fields of the matrix file in a memory buffer. Multi-byte writes go
 * through AppendLittleEndian, which fixes the byte order whatever the machine. Reads go through
 * Take, which checks the remaining bytes and moves the cursor, and LittleEndian reassembles the
 * value. Fields carry no type tags, so they must be read in the order they were written.
 */
#include "document/ByteArchive.h"

#include <cstring>

void CByteArchive::AppendLittleEndian(std::uint64_t value, unsigned bytes) {
    // The lowest byte goes first: 0x1234 in two bytes becomes 34 12.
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
    // The bit pattern is copied, not converted, so NaN payloads and the sign of zero are kept.
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AppendLittleEndian(bits, 8);
}

void CByteArchive::WriteString(const std::string& text) {
    const std::size_t length = text.size();
    // Length 254 is written as FE, 255 as FF FF 00, and 65534 as FF FF FF FE FF 00 00.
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
    // A later failure replaces the text. The flag stays set, but it does not block further reads.
    m_failure = why;
    m_bFailed = true;
    return false;
}

bool CByteArchive::Take(std::size_t count, const std::uint8_t*& bytes) {
    // Comparing with the remaining count avoids a sum of position and count that could overflow.
    if (Remaining() < count) return Fail("the file ends inside a field");
    bytes = m_buffer.data() + m_position;
    m_position += count;
    return true;
}

namespace {
std::uint64_t LittleEndian(const std::uint8_t* bytes, unsigned count) {
    std::uint64_t value = 0;
    // Counts down from the most significant byte; the test before the decrement ends the loop at
    // zero without wrapping the unsigned index.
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
    // The prefix is read in up to three steps that each move the cursor, so a failure in a later
    // step has to rewind to here. failAtStart also replaces the general message left by Take.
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
