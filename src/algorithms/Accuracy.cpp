#include "algorithms/Accuracy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {
// A backward error below the unit roundoff is rounding in the residual itself:
// the result cannot be closer than its own rounding.
constexpr double kUnitRoundoff = 1.1102230246251565e-16;
constexpr int kMostDigits = 16;
constexpr double kTypicalMargin = 0.3; // log10(2): a bound within 2x of a decade reaches it

std::string Figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1e", value);
    return text;
}
} // namespace

int DigitsTrusted(double condition, double backwardError) {
    const double bound = std::max(condition, 1.0) * std::max(backwardError, kUnitRoundoff);
    if (!(bound < 1.0)) return 0; // NaN, infinite or no digit at all
    // The bound condition · backward error is met only when the rounding errors
    // line up with the operand's worst direction; the error met stays below it,
    // so a bound within a factor of 2 of the next decade counts that decade.
    const double digits = std::floor(-std::log10(bound) + kTypicalMargin);
    return static_cast<int>(std::clamp(digits, 0.0, static_cast<double>(kMostDigits)));
}

SAccuracy MakeAccuracy(std::string word, double condition, double backwardError) {
    return SAccuracy{std::move(word), condition, backwardError,
                     DigitsTrusted(condition, backwardError)};
}

std::string AccuracyLine(const SAccuracy& accuracy) {
    return accuracy.m_word + ": about " + std::to_string(accuracy.m_digits) + " correct digit" +
           (accuracy.m_digits == 1 ? "" : "s") + " (condition " + Figure(accuracy.m_condition) +
           ", backward error " + Figure(accuracy.m_backwardError) + ")";
}
