// The accuracy line of a numerical word in the desktop: the status line after
// the command and the tooltip of the scalar line's label, both gone after a
// command that makes no figures.

#include <QLineEdit>

#include "QtTestSupport.h"
#include "ui/ControlIds.h"
#include "ui/qt/StatusLine.h"

namespace {

class DesktopAccuracy : public DesktopFixture {};

TEST_F(DesktopAccuracy, StatusLineAndScalarTooltipTellTheDigits) {
    for (const char* command : {"init(\"1/(x+y-1)\",4,4)", ">>A", "init(\"1\",4,1)", ">>R"})
        TypeCommand(QString::fromLatin1(command));
    TypeCommand(QStringLiteral("p_pivot(A,R)"));
    const QString status = window->StatusLine()->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("p_pivot: about 13 correct digits (condition ")))
        << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral(", backward error "))) << status.toStdString();
    QWidget* label = Form().Control(ctl::kScalarLabel);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->toolTip(), status);
    TypeCommand(QStringLiteral("A+A"));
    EXPECT_FALSE(window->StatusLine()->text().contains(QStringLiteral("correct digit")));
    EXPECT_EQ(label->toolTip(), QString());
}

} // namespace
