/*
 * Compares the lower-cased text with three words; any other text returns false and leaves mode as
 * it was.
 */
#include "exchange/ExchangeOptions.h"

bool ParseHeaderMode(std::string_view text, EHeaderMode& mode) {
    const std::string lower = AsciiLower(text);
    if (lower == "auto")
        mode = EHeaderMode::Auto;
    else if (lower == "yes")
        mode = EHeaderMode::Yes;
    else if (lower == "no")
        mode = EHeaderMode::No;
    else
        return false;
    return true;
}
