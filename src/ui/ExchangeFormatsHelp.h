#pragma once
// The help pages' table of the exchange formats, made from the format table
// so the pages list what the program reads and writes.

#include <string>

// The mark a help page holds where the table goes.
inline constexpr const char* kExchangeFormatsMark = "<!--exchange-formats-->";

// Each extension with its format's name and whether it is read and written,
// one line each.
std::string ExchangeFormatsHtml();
