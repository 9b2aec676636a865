/*
 * Moves matrices between files and memory by way of the format table. Reading loads the whole file
 * within a size limit, settles the format from the caller's choice or from the leading marks of
 * the bytes, and passes the bytes to that format's reader. Writing checks the shape, builds all
 * bytes in memory and only then goes to the file. Names whose extension also belongs to Korv
 * documents are handled apart in both directions.
 */
#include "exchange/MatrixExchange.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "exchange/MatrixMarket.h"
#include "exchange/NumpyArchive.h"
#include "exchange/NumpyArray.h"
#include "platform/WholeFile.h"

namespace {

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsDocumentName(const std::string& path) {
    const SExchangeFormat* row = FormatOfExtension(path);
    return row != nullptr && row->bDocumentExtension;
}

// The formats a matrix without elements can be written to.
std::string ShapeKeepingExtensions() {
    // With the present table this gives ".mm, .npy, .npz"; .mtx is left out because a plain export
    // to that name is refused.
    std::string list;
    for (const SExchangeFormat& row : ExchangeFormats())
        if (row.bKeepsEmptyShape && !row.bDocumentExtension)
            list += (list.empty() ? "" : ", ") + std::string(row.extension);
    return list;
}

// Csv doubles as the answer for bytes without a known mark, since delimited text has none to test
// for.
EMatrixFormat SniffedFormat(std::string_view bytes) {
    if (IsNpyData(bytes)) return EMatrixFormat::Npy;
    if (IsZipData(bytes)) return EMatrixFormat::Npz;
    if (IsMatrixMarketText(bytes)) return EMatrixFormat::MatrixMarket;
    return EMatrixFormat::Csv; // delimited text finds its own separator
}

std::string_view BytesOf(const std::vector<std::uint8_t>& data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

} // namespace

EMatrixFormat FormatOfPath(const std::string& path) {
    const SExchangeFormat* row = FormatOfExtension(path);
    return row != nullptr ? row->format : EMatrixFormat::Sniffed;
}

bool ExportFormat(const std::string& path, bool bMatrixMarket, EMatrixFormat& format,
                  std::string& error) {
    // The flag is tested before the path, which is what lets a .mtx name through: the document
    // check further down would refuse it.
    if (bMatrixMarket) {
        format = EMatrixFormat::MatrixMarket;
        return true;
    }
    // "-" has no extension and would end as an unknown one below, so it is settled here.
    if (path == "-") {
        format = EMatrixFormat::Csv;
        return true;
    }
    format = FormatOfPath(path);
    // The table maps .mtx to Matrix Market, so without this check the name would pass as an
    // ordinary export. On this refusal format is already set, so callers must go by the return
    // value.
    if (IsDocumentName(path)) {
        error = "\"" + path +
                "\" is the name of a Korv document: add --mm to write Matrix Market there";
        return false;
    }
    if (format == EMatrixFormat::Sniffed) {
        error = "\"" + path + "\" has no known extension (" + ExtensionList() + ", .mtx with --mm)";
        return false;
    }
    return true;
}

CMatrixReadResult ReadMatrixText(std::string_view bytes, EMatrixFormat format,
                                 const SReadOptions& options) {
    // Only Sniffed looks at the bytes; a format named by the caller is used even if the content
    // looks like another.
    if (format == EMatrixFormat::Sniffed) format = SniffedFormat(bytes);
    return FormatRow(format).read(bytes, options);
}

bool WriteMatrixBytes(const CMatrix& matrix, EMatrixFormat format, const SWriteOptions& options,
                      std::string& bytes, std::string& error) {
    return FormatRow(format).write(matrix, options, bytes, error);
}

std::string WriteMatrixText(const CMatrix& matrix, EMatrixFormat format, int digits) {
    SWriteOptions options;
    options.digits = digits;
    std::string bytes;
    std::string error;
    WriteMatrixBytes(matrix, format, options, bytes, error);
    return bytes;
}

// On failure text keeps its former content, as it is assigned only after the whole file was read.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error,
                  std::size_t maxBytes) {
    std::vector<std::uint8_t> data;
    if (!ReadWholeFile(path, maxBytes, data, error)) return false;
    text.assign(BytesOf(data));
    return true;
}

CMatrixReadResult ReadMatrixFile(const std::string& path, EMatrixFormat format,
                                 DocumentMatrixReader readDocument, const SReadOptions& options) {
    const SExchangeFormat* row = FormatOfExtension(path);
    std::vector<std::uint8_t> data;
    std::string error;
    // The limit follows the extension, not the format argument; a path with no known extension
    // gets the text limit.
    if (!ReadWholeFile(path, row != nullptr ? row->maxFileBytes : kMaxMatrixTextBytes, data, error))
        return ReadFailure(error);
    CMatrixReadResult result;
    // The content decides for a document extension: a .mtx file that starts as Matrix Market is
    // read as such, any other goes to readDocument by path. Without a readDocument the bytes are
    // read here in either case.
    if (readDocument != nullptr && IsDocumentName(path) && !IsMatrixMarketText(BytesOf(data))) {
        data = {};
        result = readDocument(path);
    } else {
        result = ReadMatrixText(BytesOf(data), format, options);
    }
    if (!result.m_bOk) {
        if (result.m_error.rfind("Cannot ", 0) != 0)
            result.m_error = "Cannot read \"" + path + "\": " + result.m_error + ".";
        return result;
    }
    // A caption that came with the matrix is kept; otherwise "/data/m.csv" gives the caption
    // "m.csv".
    if (result.m_matrix.Caption().empty()) result.m_matrix.SetCaption(FileName(path));
    return result;
}

EMatrixFormat ExchangeFormatOfFile(const std::string& path) {
    // Checked first without blocking: a FIFO would hold the open below.
    std::string error;
    if (!IsReadableRegularFile(path, error)) return EMatrixFormat::Sniffed;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return EMatrixFormat::Sniffed;
    char start[32];
    const std::size_t got = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
    const EMatrixFormat format = SniffedFormat(std::string_view(start, got));
    // Csv here means only that no mark was found, which is no evidence of delimited text, so the
    // caller gets Sniffed instead.
    return format == EMatrixFormat::Csv ? EMatrixFormat::Sniffed : format;
}

bool IsMatrixMarketFile(const std::string& path) {
    return ExchangeFormatOfFile(path) == EMatrixFormat::MatrixMarket;
}

bool CheckExportShape(const CMatrix& matrix, EMatrixFormat format, const std::string& path,
                      std::string& error) {
    // One zero dimension is enough to refuse: a 3 x 0 matrix fails for .csv but passes for .npy.
    if (FormatRow(format).bKeepsEmptyShape || (matrix.Rows() > 0 && matrix.Cols() > 0)) return true;
    error = "Cannot export a " + std::to_string(matrix.Rows()) + " x " +
            std::to_string(matrix.Cols()) + " matrix to \"" + path +
            "\": delimited text cannot hold a matrix without elements; " +
            ShapeKeepingExtensions() + " keep its shape.";
    return false;
}

bool ExportMatrixFile(const CMatrix& matrix, const std::string& path, EMatrixFormat format,
                      const SWriteOptions& options, std::string& error, bool bReplaceReadOnly) {
    // The shape check and the conversion come before the file is touched, so a failure in either
    // leaves an existing file unchanged.
    if (!CheckExportShape(matrix, format, path, error)) return false;
    std::string bytes;
    if (!WriteMatrixBytes(matrix, format, options, bytes, error)) return false;
    return WriteFileSafely(path, AsBytes(bytes), error, bReplaceReadOnly);
}
