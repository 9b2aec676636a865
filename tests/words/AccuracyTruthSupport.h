#pragma once
// The operands of the accuracy truth tables: systems whose exact answer is
// known (Hilbert matrices of orders 2 to 12, scaled and graded, and random
// matrices built from chosen singular values), and the digits of a computed
// answer that are actually right.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "support/ExactSolve.h"

namespace truthtable {

using exact::CRows;

struct SSystem {
    std::string name;
    CRows a, b; // b has integer entries
};

inline CRows Hilbert(std::size_t n, double scale) {
    CRows h(n, std::vector<double>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            h[i][j] = scale / static_cast<double>(i + j + 1);
    return h;
}

// lcm(1, ..., 2n − 1) times the Hilbert matrix: integers, stored exactly.
inline CRows IntegerHilbert(std::size_t n) {
    double lcm = 1.0;
    for (std::size_t k = 2; k < 2 * n; ++k)
        lcm = lcm * static_cast<double>(k) /
              static_cast<double>(std::gcd(static_cast<long long>(lcm), static_cast<long long>(k)));
    return Hilbert(n, lcm);
}

inline CRows IntegerColumn(std::size_t n) {
    CRows b(n, std::vector<double>(1));
    for (std::size_t i = 0; i < n; ++i)
        b[i][0] = static_cast<double>(i % 3 == 0 ? i + 1 : -static_cast<double>(i) - 1);
    return b;
}

// d·a·d with d = diag(2^(−step·i)): rows and columns graded by exact powers of two.
inline CRows Graded(CRows a, int step) {
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a.size(); ++j)
            a[i][j] = std::ldexp(a[i][j], -step * static_cast<int>(i + j));
    return a;
}

inline CRows Scaled(CRows a, int exponent) {
    for (auto& row : a)
        for (double& element : row)
            element = std::ldexp(element, exponent);
    return a;
}

// A random orthogonal matrix: the product of n Householder reflections of random vectors.
inline CRows RandomOrthogonal(std::size_t n, std::mt19937& engine) {
    std::normal_distribution<double> normal;
    CRows q(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        q[i][i] = 1.0;
    for (std::size_t r = 0; r < n; ++r) {
        std::vector<double> v(n);
        double norm = 0.0;
        for (double& x : v) {
            x = normal(engine);
            norm += x * x;
        }
        for (auto& row : q) { // q := q·(I − 2·v·vᵀ / vᵀv)
            double dot = 0.0;
            for (std::size_t k = 0; k < n; ++k)
                dot += row[k] * v[k];
            for (std::size_t k = 0; k < n; ++k)
                row[k] -= 2.0 * dot * v[k] / norm;
        }
    }
    return q;
}

// q1·diag(σ)·q2ᵀ with σ falling geometrically from 1 to 10^−decades.
inline CRows ChosenSingularValues(std::size_t n, double decades, unsigned seed) {
    std::mt19937 engine(seed);
    const CRows q1 = RandomOrthogonal(n, engine), q2 = RandomOrthogonal(n, engine);
    CRows a(n, std::vector<double>(n, 0.0));
    for (std::size_t k = 0; k < n; ++k) {
        const double sigma = std::pow(10.0, -decades * static_cast<double>(k) / (n - 1));
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                a[i][j] += q1[i][k] * sigma * q2[j][k];
    }
    return a;
}

inline std::vector<SSystem> Systems() {
    std::vector<SSystem> systems;
    for (std::size_t n = 2; n <= 12; ++n) {
        const std::string order = std::to_string(n);
        systems.push_back({"hilbert_" + order, Hilbert(n, 1.0), IntegerColumn(n)});
        systems.push_back({"integer_hilbert_" + order, IntegerHilbert(n), IntegerColumn(n)});
        systems.push_back(
            {"tiny_hilbert_" + order, Scaled(Hilbert(n, 1.0), -900), IntegerColumn(n)});
        systems.push_back(
            {"huge_hilbert_" + order, Scaled(Hilbert(n, 1.0), 900), IntegerColumn(n)});
        systems.push_back(
            {"graded_hilbert_" + order, Graded(Hilbert(n, 1.0), 2), IntegerColumn(n)});
    }
    for (int decades = 0; decades <= 15; ++decades)
        for (std::size_t n : {5u, 12u, 20u})
            systems.push_back(
                {"singular_values_" + std::to_string(n) + "_1e-" + std::to_string(decades),
                 ChosenSingularValues(n, decades, 40u + decades), IntegerColumn(n)});
    return systems;
}

// ‖computed − exact‖₁ / ‖exact‖₁ as decimal digits, floor, 0 to 16.
inline int ActualDigits(const CRows& computed, const CRows& exactAnswer) {
    double error = 0.0, size = 0.0;
    for (std::size_t j = 0; j < exactAnswer[0].size(); ++j) {
        double columnError = 0.0, columnSize = 0.0;
        for (std::size_t i = 0; i < exactAnswer.size(); ++i) {
            columnError += std::fabs(computed[i][j] - exactAnswer[i][j]);
            columnSize += std::fabs(exactAnswer[i][j]);
        }
        error = std::max(error, columnError);
        size = std::max(size, columnSize);
    }
    if (error == 0.0) return 16;
    if (!(error < size)) return 0;
    return static_cast<int>(std::clamp(std::floor(-std::log10(error / size)), 0.0, 16.0));
}

} // namespace truthtable
