#include "exchange/MatrixExchange.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "exchange/DelimitedText.h"
#include "exchange/MatrixMarket.h"
#include "platform/WholeFile.h"

namespace {

std::string LowerExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string extension = path.substr(dot);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

std::string TooLargeText(const std::string& name) {
    return "Cannot read \"" + name + "\": it is larger than " +
           std::to_string(kMaxMatrixTextBytes / (1024 * 1024)) + " MB.";
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

EMatrixFormat FormatOfPath(const std::string& path) {
    const std::string extension = LowerExtension(path);
    if (extension == ".csv") return EMatrixFormat::Csv;
    if (extension == ".tsv") return EMatrixFormat::Tsv;
    if (extension == ".txt") return EMatrixFormat::BlankText;
    if (extension == ".mtx" || extension == ".mm") return EMatrixFormat::MatrixMarket;
    return EMatrixFormat::Sniffed;
}

bool ExportFormat(const std::string& path, bool bMatrixMarket, EMatrixFormat& format,
                  std::string& error) {
    if (bMatrixMarket) {
        format = EMatrixFormat::MatrixMarket;
        return true;
    }
    if (path == "-") {
        format = EMatrixFormat::Csv;
        return true;
    }
    format = FormatOfPath(path);
    if (format == EMatrixFormat::MatrixMarket && LowerExtension(path) == ".mtx") {
        error = "\"" + path +
                "\" is the name of a Korv document: add --mm to write Matrix Market there";
        return false;
    }
    if (format == EMatrixFormat::Sniffed) {
        error = "\"" + path + "\" has no known extension (.csv, .tsv, .txt, .mm or .mtx with --mm)";
        return false;
    }
    return true;
}

CMatrixReadResult ReadMatrixText(std::string_view text, EMatrixFormat format) {
    if (format == EMatrixFormat::MatrixMarket ||
        (format == EMatrixFormat::Sniffed && IsMatrixMarketText(text)))
        return ReadMatrixMarket(text);
    return ReadDelimitedText(text);
}

std::string WriteMatrixText(const CMatrix& matrix, EMatrixFormat format, int digits) {
    switch (format) {
    case EMatrixFormat::MatrixMarket:
        return WriteMatrixMarket(matrix, digits);
    case EMatrixFormat::Tsv:
        return WriteDelimitedText(matrix, '\t', digits);
    case EMatrixFormat::BlankText:
        return WriteDelimitedText(matrix, kBlankSeparated, digits);
    case EMatrixFormat::Sniffed:
    case EMatrixFormat::Csv:
        break;
    }
    return WriteDelimitedText(matrix, ',', digits);
}

bool ReadTextStream(std::FILE* stream, const std::string& name, std::string& text,
                    std::string& error) {
    std::string contents;
    std::vector<char> chunk(1 << 16);
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), stream);
        if (contents.size() + got > kMaxMatrixTextBytes) {
            error = TooLargeText(name);
            return false;
        }
        contents.append(chunk.data(), got);
        if (got < chunk.size()) break;
    }
    if (std::ferror(stream)) {
        error = "Cannot read \"" + name + "\": " + std::strerror(errno) + ".";
        return false;
    }
    text = std::move(contents);
    return true;
}

namespace {

// Opens path for reading as the document files are opened: without blocking
// (a FIFO), and only a regular file no larger than kMaxMatrixTextBytes, its
// size checked before anything is read. -1 with error else.
int OpenTextFile(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "Cannot open \"" + path + "\": " + std::strerror(errno) + ".";
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        error = "Cannot read \"" + path + "\": it is not a regular file.";
    else if (std::uintmax_t(info.st_size) > kMaxMatrixTextBytes)
        error = TooLargeText(path);
    if (!error.empty()) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    error.clear();
    const int fd = OpenTextFile(path, error);
    if (fd < 0) return false;
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        error = "Cannot read \"" + path + "\": " + std::strerror(errno) + ".";
        ::close(fd);
        return false;
    }
    // The stream read still stops at the limit: a file may grow while it is read.
    const bool bRead = ReadTextStream(file, path, text, error);
    std::fclose(file);
    return bRead;
}

CMatrixReadResult ReadMatrixFile(const std::string& path, EMatrixFormat format,
                                 DocumentMatrixReader readDocument) {
    std::string text;
    std::string error;
    if (!ReadTextFile(path, text, error)) return ReadFailure(error);
    CMatrixReadResult result;
    if (readDocument != nullptr && LowerExtension(path) == ".mtx" && !IsMatrixMarketText(text)) {
        text.clear();
        result = readDocument(path);
    } else {
        result = ReadMatrixText(text, format);
    }
    if (!result.m_bOk) {
        if (result.m_error.rfind("Cannot ", 0) != 0)
            result.m_error = "Cannot read \"" + path + "\": " + result.m_error + ".";
        return result;
    }
    if (result.m_matrix.Caption().empty()) result.m_matrix.SetCaption(FileName(path));
    return result;
}

bool IsMatrixMarketFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    char start[32];
    const std::size_t got = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
    return IsMatrixMarketText(std::string_view(start, got));
}

bool CheckExportShape(const CMatrix& matrix, EMatrixFormat format, const std::string& path,
                      std::string& error) {
    if (format == EMatrixFormat::MatrixMarket || (matrix.Rows() > 0 && matrix.Cols() > 0))
        return true;
    error = "Cannot export a " + std::to_string(matrix.Rows()) + " x " +
            std::to_string(matrix.Cols()) + " matrix to \"" + path +
            "\": delimited text cannot hold a matrix without elements; Matrix Market (.mm) "
            "keeps its shape.";
    return false;
}

bool ExportMatrixFile(const CMatrix& matrix, const std::string& path, EMatrixFormat format,
                      int digits, std::string& error, bool bReplaceReadOnly) {
    if (!CheckExportShape(matrix, format, path, error)) return false;
    const std::string text = WriteMatrixText(matrix, format, digits);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return WriteFileSafely(path, bytes, error, bReplaceReadOnly);
}
