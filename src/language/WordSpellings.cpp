/*
 * Looks up typed words in the word table and, for text that names nothing there, picks the closest
 * spelling as a hint. Lookup is exact and case-sensitive, while the hint search lowercases the
 * word, keeps the rows that fit the context and scores their spellings, the lowest score winning.
 * No state is kept between calls.
 */
#include "language/WordSpellings.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

using K = EWordKind;

// abs is a word of both kinds: the table lists it as a matrix word.
bool Fits(const SWord& word, EWordContext context) {
    switch (context) {
    case EWordContext::Matrix:
        return word.m_kind == K::MatrixWord || word.m_kind == K::Generator ||
               word.m_kind == K::Constant || word.m_kind == K::RandomWord;
    case EWordContext::Formula:
        return word.m_kind == K::ScalarFunction || word.m_kind == K::RandomWord ||
               word.m_kind == K::Constant || word.m_kind == K::Variable || word.m_scalar != nullptr;
    case EWordContext::Statement:
        return word.m_kind == K::Statement;
    }
    return false;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values other than EOF, so bytes at or above 0x80 need the
    // cast.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Edits (insertions, deletions, substitutions, swaps of neighbours) between a and b.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    const std::size_t n = a.size(), m = b.size();
    // d[i][j] is the distance between the first i characters of a and the first j of b.
    std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = 0; i <= n; ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= m; ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Swapped neighbours cost one edit instead of two substitutions: sni to sin is 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

bool StartsWith(std::string_view text, std::string_view start) {
    // Without the minimum of three, one-letter spellings such as x would match every word they
    // begin.
    return start.size() >= 3 && text.substr(0, start.size()) == start;
}

// Calls visit(spelling) for the spelling and every other spelling of row.
template <typename Visit> void EachSpelling(const SWord& row, Visit visit) {
    visit(row.m_spelling);
    std::string_view others = row.m_others;
    while (!others.empty()) {
        const std::size_t blank = others.find(' ');
        visit(others.substr(0, blank));
        // npos + 1 wraps to 0, which would repeat the last spelling forever.
        others = blank == std::string_view::npos ? std::string_view() : others.substr(blank + 1);
    }
}

} // namespace

const SWord* FindWord(std::string_view word) {
    const SWord* row = FindWordRow(word);
    return row != nullptr && row->m_kind != EWordKind::Internal ? row : nullptr;
}

bool StartsWithMatrixWord(std::string_view text) {
    // The whole leading run must be a spelling: expm(A) passes, expmx(A) does not. If nothing ends
    // the run, it is the full text.
    const std::size_t end = text.find_first_not_of("abcdefghijklmnopqrstuvwxyz_0123456789");
    const SWord* row = FindWord(text.substr(0, end));
    return row != nullptr && row->m_kind == EWordKind::MatrixWord;
}

std::optional<std::string> NearestWord(std::string_view word, EWordContext context) {
    // Long pasted runs get no hint rather than a costly search.
    if (word.empty() || word.size() > 40) return std::nullopt;
    const std::string lower = Lower(word);
    std::string_view best;
    std::size_t bestScore = 0;
    for (const SWord& row : kWordTable) {
        if (row.m_kind == EWordKind::Internal || !Fits(row, context)) continue;
        EachSpelling(row, [&](std::string_view candidate) {
            std::size_t score = 0; // lower is closer
            if (lower == candidate) {
                score = 0;
            } else if (word.size() < 3) {
                return; // a letter or two is close to too many words to hint at one
            } else if (StartsWith(candidate, lower) || StartsWith(lower, candidate)) {
                score = 1;
            } else {
                const std::size_t distance = EditDistance(lower, candidate);
                // One edit per three characters of the shorter word, at least one: choleksy
                // against cholesky allows 8 / 3 = 2, needs 1 and scores 2.
                const std::size_t allowed =
                    std::max<std::size_t>(1, std::min(word.size(), candidate.size()) / 3);
                if (distance > allowed) return;
                score = 1 + distance;
            }
            // On a tie the earlier table row stays: norm begins four spellings, and norm_max,
            // listed first, is offered.
            if (best.empty() || score < bestScore) {
                best = candidate;
                bestScore = score;
            }
        });
    }
    if (best.empty()) return std::nullopt;
    return std::string(best);
}
