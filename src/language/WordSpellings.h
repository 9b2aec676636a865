#pragma once
// The word a typed spelling names, and the nearest spelling of a word that is
// none of the language's (for the hint of a refused command), both read from
// the word table.

#include <optional>
#include <string>
#include <string_view>

#include "language/WordTable.h"

// The row a typed spelling names; nullptr for any other text (and for the
// internal tokens, which are never typed).
const SWord* FindWord(std::string_view word);

// The text opens with the spelling of a matrix word (expm(A)), which is then
// no statement, whatever its first letters.
bool StartsWithMatrixWord(std::string_view text);

// Which spellings a hint may offer: those of a matrix expression or those of a formula.
enum class EWordContext { Matrix, Formula, Statement };

// The spelling closest to word among those that fit the context, when one is
// close enough to be what was meant: the same letters in another case, a word
// that begins with it or that it begins with, or one or two letters apart.
std::optional<std::string> NearestWord(std::string_view word, EWordContext context);
