// Words typed without an operand: one-operand words act on U (slot 0); the
// words that need a second operand are refused (the refusal table has them).

#include "KorvDocFixture.h"

namespace {

TEST_F(DocumentTest, BareWordsActOnU) {
    struct SCase {
        const char* command;
        MatrixRows u; // U afterwards
        bool bDetCached;
    };
    const SCase cases[] = {
        {"det", {{1, 2}, {3, 4}}, true},
        {"inv", {{-2, 1}, {1.5, -0.5}}, false},
        {"norm_2", {{1, 2}, {3, 4}}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.command);
        Set('U', {{1, 2}, {3, 4}});
        m_messages.Clear();
        m_doc.EvaluateCommand(c.command);
        const CMatrix& u = Reg('U');
        ASSERT_EQ(u.Rows(), 2u);
        for (std::uint32_t i = 0; i < 2; ++i)
            for (std::uint32_t j = 0; j < 2; ++j) {
                EXPECT_NEAR(u.ElementAt(i, j).m_re, c.u[i][j].m_re, 1e-15);
                EXPECT_EQ(u.ElementAt(i, j).m_im, 0.0);
            }
        EXPECT_EQ(u.HasDeterminant(), c.bDetCached);
        if (c.bDetCached) {
            EXPECT_NEAR(u.Determinant().m_re, -2.0, 1e-15);
        }
        EXPECT_TRUE(m_messages.Shown().empty());
    }
}

} // namespace
