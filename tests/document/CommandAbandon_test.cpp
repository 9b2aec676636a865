// A command abandoned part-way (out of memory, refused for its size, cancelled)
// leaves every register exactly as it was and shows why; the document goes on.

#include <gtest/gtest.h>

#include <new>
#include <sstream>

#include "KorvDocFixture.h"
#include "document/CommandTransaction.h"
#include "language/ExprEvaluator.h"
#include "platform/CommandAbandoned.h"
#include "support/RowName.h"

namespace {

// A view whose next load throws what the test arms it with.
class CThrowingView : public IDocumentView {
public:
    enum class EThrow { Nothing, OutOfMemory, Cancel };
    // Throws only on a load (store is false), which is when the document refreshes its views.
    // Exchanging m_next for Nothing before the throw makes it a single shot: later refreshes,
    // including those of the next command, pass undisturbed.
    void UpdateData(bool store) override {
        if (store || m_next == EThrow::Nothing) return;
        const EThrow what = std::exchange(m_next, EThrow::Nothing);
        if (what == EThrow::OutOfMemory) throw std::bad_alloc();
        throw CCommandAbandoned(kCancelledMessage);
    }
    EThrow m_next = EThrow::Nothing;
};

// Fills the registers, scalar, caption and set statement before each test, so that a lost or
// half-written value shows up in Images(). The throwing view joins last and starts unarmed.
class CommandAbandon : public DocumentTest {
protected:
    CommandAbandon() {
        for (const char* command : {R"t(init("1/(x+y-1)+i(x)",4,4))t", ">>A", "inv(U)", "qr_alg(A)",
                                    "A", "@1/4", "<@kept caption", R"t(set("7",2,3))t"})
            m_doc.EvaluateCommand(command);
        m_doc.GetRegister('B')->MarkTranspose();
        m_doc.AddView(m_thrower);
        m_messages.Clear();
    }
    // Flattens the state into strings, so one comparison covers all registers, the real part of
    // the scalar, the set statement and the two display flags.
    std::vector<std::string> Images() {
        std::vector<std::string> images;
        for (const CMatrix& reg : m_doc.Registers())
            images.push_back(Image(reg));
        images.push_back(std::to_string(m_doc.Scalar().m_re) + m_doc.SetStatementFormula() +
                         std::to_string(m_doc.SetStatementRow()) +
                         std::to_string(m_doc.ShowsNorm()) +
                         std::to_string(m_doc.ShowsDeterminant()));
        return images;
    }
    CThrowingView m_thrower;
};

// One command, the way it is interrupted, and the message that must be the last one shown.
struct SAbandonCase {
    const char* name;
    const char* command;
    CThrowingView::EThrow how;
    const char* message;
};

// gtest calls this to print a parameter; without it a failure would show raw bytes.
void PrintTo(const SAbandonCase& row, std::ostream* os) {
    *os << row.name;
}

class CommandAbandonCase : public CommandAbandon,
                           public testing::WithParamInterface<SAbandonCase> {};

TEST_P(CommandAbandonCase, EveryRegisterKeepsItsValueAndTheReasonIsShown) {
    const std::vector<std::string> before = Images();
    m_thrower.m_next = GetParam().how;
    m_doc.EvaluateCommand(GetParam().command);
    EXPECT_EQ(Images(), before);
    // Fatal on purpose, since back() on an empty vector is undefined.
    ASSERT_FALSE(m_messages.Texts().empty());
    EXPECT_EQ(m_messages.Texts().back(), GetParam().message);
    // The document goes on: the next command works.
    const CComplex first = Reg('U').ElementAt(0, 0);
    // Adds U to itself, so the first element must double; that also shows the view no longer
    // throws.
    m_doc.EvaluateCommand("+U");
    EXPECT_EQ(Reg('U').ElementAt(0, 0), first + first);
}

using EThrow = CThrowingView::EThrow;
// Running out of memory is reported with the same message as a matrix that is too large; a cancel
// has its own.
const SAbandonCase kAbandonCases[] = {
    {"MatrixExpressionOutOfMemory", "inv(U)", EThrow::OutOfMemory, kTooLargeMessage},
    {"EigenvectorsCancelled", "qr_alg(U)", EThrow::Cancel, kCancelledMessage},
    {"ProductOutOfMemory", "A*B*A", EThrow::OutOfMemory, kTooLargeMessage},
    {"StoreOutOfMemory", ">>C", EThrow::OutOfMemory, kTooLargeMessage},
    {"RowStatementCancelled", "rows(2,1)", EThrow::Cancel, kCancelledMessage},
    {"SetStatementOutOfMemory", R"t(set("x*9",1,1))t", EThrow::OutOfMemory, kTooLargeMessage},
    {"ScalarOutOfMemory", "@5", EThrow::OutOfMemory, kTooLargeMessage},
    {"CaptionCancelled", "<@new caption", EThrow::Cancel, kCancelledMessage},
};
INSTANTIATE_TEST_SUITE_P(Abandon, CommandAbandonCase, testing::ValuesIn(kAbandonCases), RowName());

struct SSizeCase {
    const char* name;
    const char* command;
};

void PrintTo(const SSizeCase& row, std::ostream* os) {
    *os << row.name;
}

// The view stays unarmed here, so the refusal comes from the command itself.
class TooLarge : public CommandAbandon, public testing::WithParamInterface<SSizeCase> {};

// Refused before anything is allocated: the rows of a matrix count, columns or not.
TEST_P(TooLarge, IsRefusedWithTheMessageAndNothingChanges) {
    const std::vector<std::string> before = Images();
    m_doc.EvaluateCommand(GetParam().command);
    EXPECT_EQ(Images(), before);
    EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{kTooLargeMessage});
}

// The square limit is 2048 by 2048, or 4194304 elements. 2049 by 2048 is 4196352, one row over.
// 4194304 by 1 has just the limit in elements and a million rows by 0 has none, yet both are
// refused because rows count by themselves.
const SSizeCase kSizeCases[] = {
    {"MillionRowsNoColumns", R"t(init("x",1000000,0))t"},
    {"FourMillionRowsOneColumn", R"t(init("x",4194304,1))t"},
    {"OneRowPastTheSquareLimit", R"t(init("x",2049,2048))t"},
};
INSTANTIATE_TEST_SUITE_P(Budget, TooLarge, testing::ValuesIn(kSizeCases), RowName());

TEST(ExactCopy, KeepsTheNotComputedValuesAndInitTexts) {
    CMatrix fresh;
    fresh.SetInitTexts("x+y", "", "");
    EXPECT_EQ(Image(ExactCopy(fresh)), Image(fresh));
    // A plain copy gives a different image, so it cannot stand in for ExactCopy where a register
    // has to be put back exactly.
    EXPECT_NE(Image(CMatrix(fresh)), Image(fresh));
}

} // namespace
