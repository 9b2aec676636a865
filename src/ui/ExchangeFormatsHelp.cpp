#include "ui/ExchangeFormatsHelp.h"

#include <algorithm>

#include "exchange/ExchangeFormats.h"

// A preformatted block: it reads the same in the help window and as the
// console's plain text.
std::string ExchangeFormatsHtml() {
    std::size_t width = 0;
    for (const SExchangeFormat& row : ExchangeFormats())
        width = std::max(width, row.name.size());
    std::string html = "<pre>\n";
    for (const SExchangeFormat& row : ExchangeFormats()) {
        std::string line = std::string(row.extension);
        line.resize(6, ' ');
        line += std::string(row.name) + std::string(width + 2 - row.name.size(), ' ');
        line +=
            row.bDocumentExtension
                ? "read; written as Matrix Market when asked (--mm), being a Korv document's too"
                : "read and written";
        html += line + "\n";
    }
    return html + "</pre>";
}
