// The help names only what the program has: every word of the language a page
// writes as a call (<code>inv(</code>; <code class="foreign"> marks another
// program's) or heads a section with, every command-line option, every
// console command and every menu item ("File Open", "the Buttons menu's Set
// Solve button") is one of the programs' own.

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>

#include <map>
#include <set>
#include <sstream>

#include "QtTestSupport.h"
#include "language/WordSpellings.h"
#include "ui/Help.h"
#include "ui/HelpText.h"

namespace {

// The page without its comments (the check annotations of the examples).
std::string WithoutComments(std::string html) {
    for (std::size_t open = html.find("<!--"); open != std::string::npos;
         open = html.find("<!--", open))
        html.erase(open, html.find("-->", open) + 3 - open);
    return html;
}

std::set<std::string> Matches(const std::string& text, const char* pattern, int group = 1) {
    std::set<std::string> found;
    const QRegularExpression expression(QString::fromLatin1(pattern));
    auto it = expression.globalMatch(QString::fromStdString(text));
    while (it.hasNext())
        found.insert(it.next().captured(group).toStdString());
    return found;
}

// What a program prints for args, with input on its standard input.
std::string ProgramOutput(const QString& name, const QStringList& args, const QByteArray& input) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationDirPath() + "/" + name, args);
    program.write(input);
    program.closeWriteChannel();
    program.waitForFinished(20000);
    return (program.readAllStandardOutput() + program.readAllStandardError()).toStdString();
}

TEST(HelpNames, EveryWordAPageCallsOrHeadsIsAWordOfTheLanguage) {
    for (const SHelpPage& page : HelpPages()) {
        const std::string html = WithoutComments(page.m_html);
        std::set<std::string> words = Matches(html, R"(<code>([a-z_][a-z_0-9]*)\()");
        if (std::string(page.m_name) == "words.html") {
            for (const std::string& heading : Matches(html, R"x(<h3><a name="([a-z_0-9]+)">)x"))
                words.insert(heading);
        }
        for (const std::string& word : words)
            EXPECT_NE(FindWord(word), nullptr) << page.m_name << " names " << word;
    }
}

TEST(HelpNames, EveryOptionAndConsoleCommandIsTheProgramsOwn) {
    const std::string options =
        ProgramOutput("korvanel-cli", {"--help"}, {}) + ProgramOutput("korvanel", {"--help"}, {});
    const std::string consoleCommands = ProgramOutput("korvanel-cli", {"-q"}, ":help\n");
    ASSERT_NE(options.find("--json"), std::string::npos) << options;
    ASSERT_NE(consoleCommands.find(":show"), std::string::npos) << consoleCommands;
    const std::set<std::string> known = Matches(options, R"((--[a-z][a-z-]*))");
    const std::set<std::string> knownCommands = Matches(consoleCommands, R"((?:^|\s|,)(:[a-z]+))");
    for (const SHelpPage& page : HelpPages()) {
        const std::string html = WithoutComments(page.m_html);
        for (const std::string& option : Matches(html, R"((?:^|[\s>(\[])(--[a-z][a-z-]*))"))
            EXPECT_TRUE(known.contains(option)) << page.m_name << " names " << option;
        for (const std::string& command : Matches(html, R"(<code>(:[a-z]+))"))
            EXPECT_TRUE(knownCommands.contains(command)) << page.m_name << " names " << command;
    }
}

// A menu's items as words without accelerators, shortcuts or dots.
std::vector<std::string> ItemNames(QMenu& menu) {
    std::vector<std::string> names;
    for (QAction* action : menu.actions()) {
        QString text = action->text().section(QLatin1Char('\t'), 0, 0);
        text.remove(QLatin1Char('&'));
        while (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        if (!text.isEmpty()) names.push_back(text.toStdString());
    }
    return names;
}

// The words after a menu's name in the text: capitalised ones, "of" and "U"
// ("View Pattern of U"), at most five.
std::vector<std::string> MentionAfter(const std::vector<std::string>& words, std::size_t k) {
    std::vector<std::string> mention;
    for (std::size_t at = k; at < words.size() && mention.size() < 5; ++at) {
        const std::string& word = words[at];
        if (word.empty() || !(std::isupper(static_cast<unsigned char>(word[0])) || word == "of"))
            break;
        mention.push_back(word);
    }
    return mention;
}

// Some item of the menu starts with the mention's first word(s).
bool NamesAnItem(const std::vector<std::string>& items, const std::vector<std::string>& mention) {
    if (mention.empty()) return true;
    // "File Import's dialog" names the item Import.
    std::string first = mention[0];
    if (first.ends_with("'s")) first.resize(first.size() - 2);
    for (const std::string& item : items)
        if (item.rfind(first, 0) == 0 && (item.size() == first.size() || item[first.size()] == ' '))
            return true;
    return false;
}

class DesktopHelpNames : public DesktopFixture {};

TEST_F(DesktopHelpNames, EveryMenuItemAPageNamesIsInItsMenu) {
    std::map<std::string, std::vector<std::string>> menus;
    for (QAction* menu : window->menuBar()->actions()) {
        QString title = menu->text();
        title.remove(QLatin1Char('&'));
        menus[title.toStdString()] = ItemNames(*menu->menu());
    }
    ASSERT_TRUE(menus.contains("Buttons"));
    int mentions = 0;
    for (const SHelpPage& page : HelpPages()) {
        std::istringstream text(HelpPlainText(WithoutComments(page.m_html), 100000));
        std::vector<std::string> words;
        for (std::string word; text >> word;)
            words.push_back(word.substr(0, word.find_last_not_of(".,;:)'\"") + 1));
        for (std::size_t k = 0; k + 1 < words.size(); ++k) {
            const auto menu = menus.find(words[k]);
            if (menu == menus.end()) continue;
            // "the Buttons menu's Set Solve button"
            const std::size_t next = words[k + 1] == "menu's" ? k + 2 : k + 1;
            const std::vector<std::string> mention = MentionAfter(words, next);
            if (mention.empty()) continue;
            ++mentions;
            EXPECT_TRUE(NamesAnItem(menu->second, mention))
                << page.m_name << ": " << words[k] << " " << mention[0];
        }
    }
    EXPECT_GT(mentions, 10); // the pages do name menu items
}

} // namespace
