#pragma once
// Exact references for the accuracy tests: every double is an exact fraction,
// so rational Gaussian elimination solves the system as stored, with no
// rounding at all; only the final answer is rounded to doubles.

#include <gmpxx.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace exact {

using CRows = std::vector<std::vector<double>>;

// The solution x of a·x = b (a square and nonsingular, b with a's rows).
inline CRows Solve(const CRows& a, const CRows& b) {
    const std::size_t n = a.size(), k = b.empty() ? 0 : b[0].size();
    std::vector<std::vector<mpq_class>> m(n, std::vector<mpq_class>(n + k));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            m[i][j] = a[i][j];
        for (std::size_t j = 0; j < k; ++j)
            m[i][n + j] = b[i][j];
    }
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        while (m[pivot][c] == 0)
            ++pivot;
        std::swap(m[pivot], m[c]);
        for (std::size_t i = 0; i < n; ++i) {
            if (i == c || m[i][c] == 0) continue;
            const mpq_class factor = m[i][c] / m[c][c];
            for (std::size_t j = c; j < n + k; ++j)
                m[i][j] -= factor * m[c][j];
        }
    }
    CRows x(n, std::vector<double>(k));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < k; ++j)
            x[i][j] = mpq_class(m[i][n + j] / m[i][i]).get_d();
    return x;
}

// The inverse of a.
inline CRows Inverse(const CRows& a) {
    CRows identity(a.size(), std::vector<double>(a.size(), 0.0));
    for (std::size_t i = 0; i < a.size(); ++i)
        identity[i][i] = 1.0;
    return Solve(a, identity);
}

} // namespace exact
