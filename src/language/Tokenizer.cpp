#include "language/Tokenizer.h"

void CTokenizer::Tokenize(const std::string& text) {
    SetText(text);
    MakePostfix();
}

void CTokenizer::MakePostfix() {
    m_postfix.clear();
    m_constants.clear();
    m_initTexts.clear();
}
