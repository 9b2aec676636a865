#include "language/WordSpellings.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

using K = EWordKind;

// Short forms come after the word they shorten, so a hint names the full word.
constexpr SWordSpelling kSpellings[] = {
    {"det", K::MatrixWord, 1},
    {"cond", K::MatrixWord, 1},
    {"norm_1", K::MatrixWord, 1},
    {"norm_2", K::MatrixWord, 1},
    {"norm_max", K::MatrixWord, 1},
    {"inv", K::MatrixWord, 1},
    {"inverse", K::MatrixWord, 1},
    {"inve", K::MatrixWord, 1},
    {"inver", K::MatrixWord, 1},
    {"invers", K::MatrixWord, 1},
    {"tra", K::MatrixWord, 1},
    {"transpose", K::MatrixWord, 1},
    {"tran", K::MatrixWord, 1},
    {"trans", K::MatrixWord, 1},
    {"transp", K::MatrixWord, 1},
    {"transpo", K::MatrixWord, 1},
    {"transpos", K::MatrixWord, 1},
    {"abs", K::MatrixWord, 1},
    {"hess", K::MatrixWord, 1},
    {"lu_decomp", K::MatrixWord, 1},
    {"cholesky", K::MatrixWord, 1},
    {"qr_factor", K::MatrixWord, 1},
    {"qr_alg", K::MatrixWord, 1},
    {"c_av", K::MatrixWord, 1},
    {"c_avg", K::MatrixWord, 1},
    {"c_su", K::MatrixWord, 1},
    {"c_sum", K::MatrixWord, 1},
    {"c_co", K::MatrixWord, 1},
    {"c_cov", K::MatrixWord, 1},
    {"qr_solve", K::MatrixWord, 2},
    {"p_pivot", K::MatrixWord, 2},
    {"c_pivot", K::MatrixWord, 2},
    {"backward_sub", K::MatrixWord, 2},
    {"forward_sub", K::MatrixWord, 2},
    {"power_method", K::MatrixWord, 2},
    {"init", K::Generator, 0},
    {"sin", K::ScalarFunction, 0},
    {"cos", K::ScalarFunction, 0},
    {"tan", K::ScalarFunction, 0},
    {"sec", K::ScalarFunction, 0},
    {"csc", K::ScalarFunction, 0},
    {"cot", K::ScalarFunction, 0},
    {"sinh", K::ScalarFunction, 0},
    {"asin", K::ScalarFunction, 0},
    {"acos", K::ScalarFunction, 0},
    {"atan", K::ScalarFunction, 0},
    {"exp", K::ScalarFunction, 0},
    {"ln", K::ScalarFunction, 0},
    {"log", K::ScalarFunction, 0},
    {"sqrt", K::ScalarFunction, 0},
    {"arg", K::ScalarFunction, 0},
    {"i", K::ScalarFunction, 0},
    {"u_rand", K::RandomWord, 0},
    {"u_ra", K::RandomWord, 0},
    {"pi", K::Constant, 0},
    {"x", K::Variable, 0},
    {"y", K::Variable, 0},
    {"z", K::Variable, 0},
    {"u", K::Variable, 0},
    {"v", K::Variable, 0},
    {"w", K::Variable, 0},
    {"m", K::Variable, 0},
    {"mu", K::Variable, 0},
    {"rows", K::Statement, 0},
    {"cols", K::Statement, 0},
    {"exr", K::Statement, 0},
    {"exc", K::Statement, 0},
    {"elmrowop", K::Statement, 0},
    {"set", K::Statement, 0},
};

// abs is a word of both kinds: the table lists it as a matrix word.
bool Fits(const SWordSpelling& word, EWordContext context) {
    switch (context) {
    case EWordContext::Matrix:
        return word.m_kind == K::MatrixWord || word.m_kind == K::Generator ||
               word.m_kind == K::Constant || word.m_kind == K::RandomWord;
    case EWordContext::Formula:
        return word.m_kind == K::ScalarFunction || word.m_kind == K::RandomWord ||
               word.m_kind == K::Constant || word.m_kind == K::Variable ||
               std::string_view(word.m_spelling) == "abs";
    case EWordContext::Statement:
        return word.m_kind == K::Statement;
    }
    return false;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Edits (insertions, deletions, substitutions, swaps of neighbours) between a and b.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = 0; i <= n; ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= m; ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

bool StartsWith(std::string_view text, std::string_view start) {
    return start.size() >= 3 && text.substr(0, start.size()) == start;
}

} // namespace

std::span<const SWordSpelling> WordSpellings() {
    return kSpellings;
}

const SWordSpelling* FindWord(std::string_view word) {
    for (const SWordSpelling& spelling : kSpellings)
        if (word == spelling.m_spelling) return &spelling;
    return nullptr;
}

std::optional<std::string> NearestWord(std::string_view word, EWordContext context) {
    // Long pasted runs get no hint rather than a costly search.
    if (word.empty() || word.size() > 40) return std::nullopt;
    const std::string lower = Lower(word);
    const SWordSpelling* best = nullptr;
    std::size_t bestScore = 0;
    for (const SWordSpelling& spelling : kSpellings) {
        if (!Fits(spelling, context)) continue;
        const std::string_view candidate = spelling.m_spelling;
        std::size_t score = 0; // lower is closer
        if (lower == candidate)
            score = 0;
        else if (word.size() < 3)
            continue; // a letter or two is close to too many words to hint at one
        else if (StartsWith(candidate, lower) || StartsWith(lower, candidate))
            score = 1;
        else {
            const std::size_t distance = EditDistance(lower, candidate);
            const std::size_t allowed =
                std::max<std::size_t>(1, std::min(word.size(), candidate.size()) / 3);
            if (distance > allowed) continue;
            score = 1 + distance;
        }
        if (best == nullptr || score < bestScore) {
            best = &spelling;
            bestScore = score;
        }
    }
    if (best == nullptr) return std::nullopt;
    return std::string(best->m_spelling);
}
