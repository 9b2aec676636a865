// Feeds arbitrary bytes to the tokenizer. The postfix text holds only the
// characters it may, one constant per "&" mark, is never longer than the text,
// and tokenizing the same text again gives the same result.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "language/Tokenizer.h"
#include "language/Tokens.h"

namespace {

bool AllowedInPostfix(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (Tokens::IsTokenByte(static_cast<char>(byte))) return true; // token bytes
    if (c >= 'A' && c <= 'Z') return c != 'O';
    if ((c >= 'a' && c <= 'e') || c == 'm' || (c >= 'u' && c <= 'z')) return true;
    return c != '\0' && std::strchr("&+-*/^%$", c) != nullptr;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CTokenizer first;
    first.Tokenize(text);
    const std::string& postfix = first.Postfix();
    if (first.Text().size() != text.size() || postfix.size() > text.size()) __builtin_trap();
    if (!std::all_of(postfix.begin(), postfix.end(), AllowedInPostfix)) __builtin_trap();
    if (static_cast<std::size_t>(std::count(postfix.begin(), postfix.end(), '&')) !=
        first.Constants().size())
        __builtin_trap();
    CTokenizer second;
    second.Tokenize(text);
    if (second.Postfix() != postfix || !SameBits(second.Constants(), first.Constants()) ||
        second.InitTexts() != first.InitTexts())
        __builtin_trap();
    return 0;
}
