#pragma once
// How far to trust the result of a numerical word: its backward error (how
// little the operands would have to change for the result to be exact), an
// estimate of the condition (how much such a change can move the result), and
// from both the decimal digits of the result that can be trusted, normwise:
// about −log10(condition · backward error), a whole number from 0 to 16.

#include <string>

struct SAccuracy {
    std::string m_word; // the word whose result this is ("p_pivot")
    double m_condition = 1.0;
    double m_backwardError = 0.0;
    int m_digits = 16;
};

// The digits trusted for these figures; 0 for NaN or an infinite product.
int DigitsTrusted(double condition, double backwardError);

// The figures with their digits.
SAccuracy MakeAccuracy(std::string word, double condition, double backwardError);

// "p_pivot: about 12 correct digits (condition 3.4e+03, backward error 1.1e-16)".
std::string AccuracyLine(const SAccuracy& accuracy);
