/*
 * Checks that the register letter test, the letter-to-index mapping and its reverse agree with one
 * string of 25 letters, and that other characters get no index.
 */
#include <gtest/gtest.h>

#include <string>

#include "words/RegisterLetters.h"

namespace {

// The operand table holds the letters in alphabetical order with O left out.
TEST(RegisterLetters, TableEntriesRunThroughTheAlphabetWithoutO) {
    const std::string letters = "ABCDEFGHIJKLMNPQRSTUVWXYZ";
    // Asserted, since the loop below indexes letters up to kCount.
    ASSERT_EQ(static_cast<int>(letters.size()), registers::kCount);
    EXPECT_EQ(std::string(registers::kAllLetters.data()), letters);
    for (int entry = 0; entry < registers::kCount; ++entry) {
        const char letter = letters[static_cast<std::size_t>(entry)];
        EXPECT_TRUE(registers::IsRegisterLetter(letter)) << letter;
        EXPECT_EQ(registers::Index(letter), entry) << letter;
        EXPECT_EQ(registers::Letter(entry), letter) << entry;
    }
}

TEST(RegisterLetters, OAndNonLettersHaveNoEntry) {
    // @ and [ sit just outside A to Z in ASCII, so a range check off by one shows here.
    for (char c : std::string("O@[aoz0 \x7f")) {
        EXPECT_FALSE(registers::IsRegisterLetter(c)) << static_cast<int>(c);
        EXPECT_EQ(registers::Index(c), -1) << static_cast<int>(c);
    }
}

} // namespace
