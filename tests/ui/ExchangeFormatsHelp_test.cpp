// The help pages and the README list the exchange formats of the one format
// table, so none of them can name an extension the program does not read or
// leave out one it does.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "exchange/ExchangeFormats.h"
#include "ui/ExchangeFormatsHelp.h"
#include "ui/Help.h"

namespace {

TEST(ExchangeFormatsHelp, PagesShowTheTableInPlaceOfTheirMark) {
    for (const char* name : {"files.html", "console.html"}) {
        const SHelpPage* page = FindHelpPage(name);
        ASSERT_NE(page, nullptr) << name;
        const std::string html = page->m_html;
        EXPECT_EQ(html.find(kExchangeFormatsMark), std::string::npos) << name;
        EXPECT_NE(html.find(ExchangeFormatsHtml()), std::string::npos) << name;
    }
    const std::string table = ExchangeFormatsHtml();
    for (const SExchangeFormat& row : ExchangeFormats())
        EXPECT_NE(table.find(std::string(row.extension) + " "), std::string::npos) << row.extension;
}

TEST(ExchangeFormatsHelp, TheReadmeTableHasEveryExtensionInOrder) {
    std::ifstream in(KORV_SOURCE_DIR "/README.md");
    const std::string readme((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(readme.empty());
    std::size_t from = readme.find("| extension | format |");
    ASSERT_NE(from, std::string::npos);
    for (const SExchangeFormat& row : ExchangeFormats()) {
        const std::size_t at = readme.find("| `" + std::string(row.extension) + "` |", from);
        EXPECT_NE(at, std::string::npos) << row.extension << " is not in the README's table";
        if (at != std::string::npos) from = at;
    }
}

// The console's manual page is written by hand: its --import paragraph names
// every extension the table reads.
TEST(ExchangeFormatsHelp, TheManualPageNamesEveryExtension) {
    std::ifstream in(KORV_SOURCE_DIR "/data/man/korvanel-cli.1");
    const std::string page((std::istreambuf_iterator<char>(in)), {});
    const std::size_t from = page.find(".BI \\-\\-import \" L=PATH\"");
    ASSERT_NE(from, std::string::npos);
    const std::string paragraph = page.substr(from, page.find(".TP", from) - from);
    for (const SExchangeFormat& row : ExchangeFormats())
        EXPECT_NE(paragraph.find(" " + std::string(row.extension)), std::string::npos)
            << row.extension << " is not in the manual page's --import";
}

} // namespace
