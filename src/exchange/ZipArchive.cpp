/*
 * Reads and builds zip archives in memory on top of libzip. The reader wraps the caller's bytes in
 * a source, opens it read-only and lists the names once, after which members are found and
 * unpacked by index. The writer lets libzip build the archive into a growable memory source and
 * then copies the bytes out. Much of the code is about ownership: libzip takes over a source only
 * when the call given it succeeds, and it does not copy the buffers it is given.
 */
#include "exchange/ZipArchive.h"

#include <zip.h>

namespace {

std::string ZipErrorText(zip_error_t* error) {
    return std::string("the zip archive cannot be read: ") + zip_error_strerror(error);
}

} // namespace

CZipReader::CZipReader() = default;

CZipReader::~CZipReader() {
    // Discarded rather than closed, since there are no changes to write back.
    if (m_pArchive != nullptr) zip_discard(m_pArchive);
}

bool CZipReader::Open(std::string_view bytes, std::string& error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free the buffer. It keeps pointing at bytes, which is why they
    // must outlive the reader.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    if (source != nullptr) m_pArchive = zip_open_from_source(source, ZIP_RDONLY, &zipError);
    if (m_pArchive == nullptr) {
        // A failed open leaves the source with the caller; after a successful one it belongs to
        // the archive.
        if (source != nullptr) zip_source_free(source);
        error = ZipErrorText(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    zip_error_fini(&zipError);
    const zip_int64_t count = zip_get_num_entries(m_pArchive, 0);
    for (zip_int64_t k = 0; k < count; ++k) {
        const char* name = zip_get_name(m_pArchive, static_cast<zip_uint64_t>(k), 0);
        // A missing name is kept as an empty one, so that positions in m_names stay equal to
        // libzip's indexes.
        m_names.emplace_back(name != nullptr ? name : "");
    }
    return true;
}

long CZipReader::Find(std::string_view name) const {
    // With duplicate names the first member wins.
    for (std::size_t k = 0; k < m_names.size(); ++k)
        if (m_names[k] == name) return static_cast<long>(k);
    return -1;
}

bool CZipReader::Read(std::size_t index, std::size_t maxBytes, std::string& data,
                      std::string& error) {
    zip_stat_t info;
    // libzip marks in valid which fields it filled in; size means nothing without its flag.
    if (zip_stat_index(m_pArchive, index, 0, &info) != 0 || (info.valid & ZIP_STAT_SIZE) == 0) {
        error = ZipErrorText(zip_get_error(m_pArchive));
        return false;
    }
    if (info.size > maxBytes) {
        error = "the member " + m_names[index] + " is larger than " +
                std::to_string(maxBytes / (1024 * 1024)) + " MB";
        return false;
    }
    zip_file_t* file = zip_fopen_index(m_pArchive, index, 0);
    if (file == nullptr) {
        error = ZipErrorText(zip_get_error(m_pArchive));
        return false;
    }
    std::string contents(static_cast<std::size_t>(info.size), '\0');
    const zip_int64_t got = zip_fread(file, contents.data(), contents.size());
    // One more read finds the end, where libzip checks the member's checksum.
    char probe = 0;
    // The extra read gives 0 only at a proper end: 1 would mean more data than declared, and -1 an
    // error such as a wrong checksum.
    const bool bWhole =
        got == static_cast<zip_int64_t>(contents.size()) && zip_fread(file, &probe, 1) == 0;
    // The text must be fetched before zip_fclose, which frees the file and its error. data is left
    // untouched on failure.
    if (!bWhole) error = ZipErrorText(zip_file_get_error(file));
    zip_fclose(file);
    if (!bWhole) return false;
    data = std::move(contents);
    return true;
}

namespace {

// The bytes a finished in-memory archive holds.
bool SourceBytes(zip_source_t* source, std::string& archive, std::string& error) {
    zip_stat_t info;
    // Needs a source whose archive has been closed, because zip_close is what writes the bytes and
    // settles the size.
    if (zip_source_stat(source, &info) != 0 || zip_source_open(source) != 0) {
        error = std::string("the zip archive cannot be made: ") +
                zip_error_strerror(zip_source_error(source));
        return false;
    }
    std::string bytes(static_cast<std::size_t>(info.size), '\0');
    const zip_int64_t got = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    if (got != static_cast<zip_int64_t>(bytes.size())) {
        error = "the zip archive cannot be made: it could not be read back";
        return false;
    }
    archive = std::move(bytes);
    return true;
}

// The members must stay alive and unchanged until zip_close: only pointers to their data are
// handed over here, and libzip reads them when it closes the archive.
bool AddMembers(zip_t* zipArchive, const std::vector<SZipMember>& members) {
    for (const SZipMember& member : members) {
        zip_source_t* data =
            zip_source_buffer(zipArchive, member.data.data(), member.data.size(), 0);
        if (data == nullptr) return false;
        // On success the archive owns data; on failure it is still ours and is freed below. The
        // overwrite flag makes a later member replace an earlier one of the same name.
        const zip_int64_t index = zip_file_add(zipArchive, member.name.c_str(), data,
                                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(data);
            return false;
        }
        if (zip_set_file_compression(zipArchive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE,
                                     0) != 0)
            return false;
    }
    return true;
}

} // namespace

bool WriteZipArchive(std::vector<SZipMember> members, std::string& archive, std::string& error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    zip_t* zipArchive =
        source != nullptr ? zip_open_from_source(source, ZIP_TRUNCATE, &zipError) : nullptr;
    if (zipArchive == nullptr) {
        if (source != nullptr) zip_source_free(source);
        error = std::string("the zip archive cannot be made: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    zip_error_fini(&zipError);
    // The source outlives the archive: its buffer holds the archive's bytes.
    zip_source_keep(source);
    const bool bAdded = AddMembers(zipArchive, members);
    // A failed zip_close leaves the archive open, so both failures end in zip_discard, after the
    // error text has been taken from the archive.
    if (!bAdded || zip_close(zipArchive) != 0) {
        error = std::string("the zip archive cannot be made: ") +
                zip_error_strerror(zip_get_error(zipArchive));
        zip_discard(zipArchive);
        zip_source_free(source);
        return false;
    }
    // Not before this point: until zip_close returned, libzip was still reading from these
    // buffers.
    members.clear();
    const bool bRead = SourceBytes(source, archive, error);
    zip_source_free(source);
    return bRead;
}
