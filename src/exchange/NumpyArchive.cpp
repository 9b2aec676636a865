/*
 * Picks one array out of a zip archive held in memory, and wraps one matrix as an archive with a
 * single member. Reading opens the archive, chooses a member, unpacks it whole within kMaxNpyBytes
 * and hands the bytes to ReadNpy; a failure at one of these steps becomes the message of the
 * result. Writing passes the bytes of WriteNpy on to WriteZipArchive.
 */
#include "exchange/NumpyArchive.h"

#include <vector>

#include "exchange/NumpyArray.h"
#include "exchange/ZipArchive.h"

namespace {

bool IsNpyMember(std::string_view name) {
    // Strictly longer, so a member called just ".npy", which would have an empty array name, does
    // not count.
    return name.size() > kNpyExtension.size() &&
           name.substr(name.size() - kNpyExtension.size()) == kNpyExtension;
}

// The member to read, or -1 with a message.
long ChooseMember(const CZipReader& archive, const std::string& wanted, std::string& error) {
    if (!wanted.empty()) {
        // A name that is not found is no failure yet: the search below still accepts a lone array,
        // and only otherwise does the message mention the name.
        const long named = archive.Find(NpyMemberName(wanted));
        if (named >= 0) return named;
    }
    std::vector<std::size_t> arrays;
    std::string listed;
    for (std::size_t k = 0; k < archive.Names().size(); ++k) {
        const std::string& name = archive.Names()[k];
        if (!IsNpyMember(name)) continue;
        arrays.push_back(k);
        listed += (listed.empty() ? "" : ", ") + name.substr(0, name.size() - 4);
    }
    if (arrays.size() == 1) return static_cast<long>(arrays[0]);
    if (arrays.empty())
        error = "the archive holds no .npy array";
    else
        error = "the archive holds the arrays " + listed +
                (wanted.empty() ? std::string(": name one") : " and none named " + wanted);
    return -1;
}

} // namespace

bool IsZipData(std::string_view bytes) {
    // The second signature is the end record, with which an archive without members begins.
    return bytes.substr(0, 4) == "PK\x03\x04" || bytes.substr(0, 4) == "PK\x05\x06";
}

std::string NpyMemberName(std::string_view array) {
    return std::string(array) + std::string(kNpyExtension);
}

CMatrixReadResult ReadNpz(std::string_view bytes, const SReadOptions& options) {
    CZipReader archive;
    std::string error;
    std::string data;
    if (!archive.Open(bytes, error)) return ReadFailure(error);
    const long member = ChooseMember(archive, options.member, error);
    if (member < 0 || !archive.Read(static_cast<std::size_t>(member), kMaxNpyBytes, data, error))
        return ReadFailure(error);
    CMatrixReadResult result = ReadNpy(data);
    if (!result.m_bOk)
        result.m_error = archive.Names()[static_cast<std::size_t>(member)] + ": " + result.m_error;
    return result;
}

bool WriteNpz(const CMatrix& matrix, const SWriteOptions& options, std::string& bytes,
              std::string& error) {
    return WriteZipArchive({{NpyMemberName(options.member), WriteNpy(matrix)}}, bytes, error);
}
