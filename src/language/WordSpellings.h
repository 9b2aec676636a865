#pragma once
// Every spelling the language accepts for its words, with what each applies
// to and how many operands it takes, and the nearest spelling of a word that
// is none of them (for the hint of a refused command).

#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class EWordKind {
    MatrixWord,     // acts on matrices: inv(A), p_pivot(A,R)
    Generator,      // init("formula",rows,cols)
    ScalarFunction, // acts on numbers in a formula: sin(x)
    RandomWord,     // u_rand: a random value, or u_ra(a,w)
    Constant,       // pi
    Variable,       // x, y, z and their other names
    Statement,      // rows(...), set(...), ...: only at the start of a command
};

struct SWordSpelling {
    const char* m_spelling;
    EWordKind m_kind;
    int m_nOperands; // of a matrix word; 0 for the others
};

std::span<const SWordSpelling> WordSpellings();

// The entry of an exact spelling; nullptr for any other text.
const SWordSpelling* FindWord(std::string_view word);

// Which spellings a hint may offer: those of a matrix expression or those of a formula.
enum class EWordContext { Matrix, Formula, Statement };

// The spelling closest to word among those that fit the context, when one is
// close enough to be what was meant: the same letters in another case, a word
// that begins with it or that it begins with, or one or two letters apart.
std::optional<std::string> NearestWord(std::string_view word, EWordContext context);
