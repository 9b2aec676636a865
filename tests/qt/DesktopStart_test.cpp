// What the desktop program answers before it starts (--help, --version) and
// where it keeps its settings.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "QtTestSupport.h"
#include "platform/Version.h"
#include "support/RowName.h"
#include "ui/qt/StartUsage.h"

namespace {

// Feeds argument lists to the start-up code and compares the beginning of the text it answers,
// where an empty answer means that the program goes on to open its window. The second half works
// on real settings files: it writes one in the earlier place, reads values through ProgramSettings
// and checks which of the two files they came from. Both files are shared state on disk, so the
// fixture removes them before and after its tests.
struct SAnswerCase {
    friend void PrintTo(const SAnswerCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::vector<const char*> arguments; // after the program name
    const char* startsWith;             // "" when the program is to start instead
};

class StartAnswers : public ::testing::TestWithParam<SAnswerCase> {};

// The prefix check alone would pass for a row that expects "", since substr(0, 0) is "" for
// whatever was answered. The second check closes that gap: the answer must be empty exactly when
// the expected text is.
TEST_P(StartAnswers, AnswerHelpAndVersionOnly) {
    std::vector<const char*> argv{"korvanel"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const std::string answer = StartAnswer(static_cast<int>(argv.size()), argv.data());
    const std::string expected = GetParam().startsWith;
    EXPECT_EQ(answer.substr(0, expected.size()), expected);
    EXPECT_EQ(answer.empty(), expected.empty()) << answer;
}

// With --version and -h together the help wins, although the version was asked for first. After
// "--" the word --help is a file name, so that row expects a start and no answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartAnswers,
    ::testing::Values(SAnswerCase{"Nothing", {}, ""}, SAnswerCase{"File", {"a.mtx"}, ""},
                      SAnswerCase{"Help", {"--help"}, "Usage: korvanel "},
                      SAnswerCase{"ShortHelp", {"-h"}, "Usage: korvanel "},
                      SAnswerCase{"HelpAll", {"--help-all"}, "Usage: korvanel "},
                      SAnswerCase{"Version", {"--version"}, "korvanel "},
                      SAnswerCase{"ShortVersion", {"-v"}, "korvanel "},
                      SAnswerCase{"HelpBeforeVersion", {"--version", "-h"}, "Usage: "},
                      SAnswerCase{"AfterFile", {"--new-instance", "a.mtx", "--help"}, "Usage: "},
                      SAnswerCase{"FileNamedLikeAnOption", {"--", "--help"}, ""}),
    RowName());

TEST(StartAnswers, VersionIsTheProjectsAndHelpNamesEveryOption) {
    EXPECT_EQ(StartVersionText(), std::string("korvanel ") + kProgramVersion + "\n");
    const std::string help = StartUsageText();
    for (const char* option :
         {"--new-instance", "--print-pdf OUT.pdf FILE.mtx",
          "--picture pattern|eigenvalues OUT.png|OUT.svg FILE.mtx", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// The settings an earlier version kept under its old name, with the blank.
class ProgramSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        QFile::remove(ProgramSettings().fileName());
        QFile::remove(EarlierSettingsFile());
    }
    // Removing a file that does not exist merely returns false, so SetUp serves for cleaning up as
    // well.
    void TearDown() override { SetUp(); }

    // The section name is written as QSettings escapes it in an INI file: Recent%20File%20List is
    // read back as "Recent File List". The folder is made first because opening a QFile creates no
    // folders, and the file is closed when the function returns, so a reader sees all of it.
    static void WriteEarlier(const QString& history) {
        QDir().mkpath(QFileInfo(EarlierSettingsFile()).path());
        QFile file(EarlierSettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[History]\nexpressions=" + history.toUtf8() +
                   "\n[Recent%20File%20List]\nFiles=/tmp/a.mtx\n");
    }
};

TEST_F(ProgramSettingsFile, IsKorvanelConfInAFolderOfTheProgram) {
    const QFileInfo file(ProgramSettings().fileName());
    EXPECT_EQ(file.fileName(), QStringLiteral("korvanel.conf"));
    EXPECT_EQ(file.dir().dirName(), QStringLiteral("korvanel"));
    EXPECT_TRUE(QFileInfo(EarlierSettingsFile()).fileName().startsWith(QLatin1Char(' ')))
        << "the earlier name, for the move";
}

TEST_F(ProgramSettingsFile, TakesTheEarlierFileOnceAndKeepsIt) {
    WriteEarlier(QStringLiteral("inv(U)"));
    // No korvanel.conf exists yet, so inv(U) can only have come from the earlier file.
    EXPECT_EQ(ProgramSettings().value(QStringLiteral("History/expressions")).toString(),
              QStringLiteral("inv(U)"));
    EXPECT_EQ(ProgramSettings().value(QStringLiteral("Recent File List/Files")).toString(),
              QStringLiteral("/tmp/a.mtx"));
    EXPECT_TRUE(QFileInfo::exists(ProgramSettings().fileName()));
    EXPECT_TRUE(QFileInfo::exists(EarlierSettingsFile()));

    // Once the program's own file exists, the earlier one is not read again.
    ProgramSettings().setValue(QStringLiteral("History/expressions"), QStringLiteral("det(U)"));
    // The earlier file now holds a third value, so a second takeover would show as qr_alg(U)
    // instead of det(U).
    WriteEarlier(QStringLiteral("qr_alg(U)"));
    EXPECT_EQ(ProgramSettings().value(QStringLiteral("History/expressions")).toString(),
              QStringLiteral("det(U)"));
}

} // namespace
