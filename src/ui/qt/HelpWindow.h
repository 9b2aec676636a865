#pragma once
// The help window: the pages shipped in the program in a browser, the topics
// of the contents page in a list beside it, Back, Forward and Contents, and a
// search box (Ctrl+F) that looks through the page shown and then the others.
// One window per owner: Open finds it or makes it.

#include <QTextBrowser>
#include <QWidget>
#include <string_view>

class QLabel;
class QLineEdit;
class QListWidget;

// A browser whose documents and links are the help pages.
class CHelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit CHelpBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
};

class CHelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    // The help window of owner, made on first use; shown and raised.
    static CHelpWindow* Open(QWidget* owner);

    void ShowContents();
    // The page of a word of the language or a topic name; the contents when none.
    void ShowTopic(std::string_view word);
    // Ctrl+F: shows the search box and puts the focus into it.
    void StartSearch();
    // Finds text after the cursor in the page shown, then from the top of the
    // following pages (wrapping round); false, with a note, when no page holds it.
    bool FindNext(const QString& text);

    CHelpBrowser* Browser() const { return m_pBrowser; }
    QListWidget* Topics() const { return m_pTopics; }
    QLineEdit* SearchBox() const { return m_pSearch; }
    QLabel* SearchNote() const { return m_pNote; }

private:
    QWidget* CreateSearchBar();
    void ShowPage(const QString& page, const QString& anchor = QString());
    // The pages in contents order: the contents page first.
    QStringList PageOrder() const;
    void SelectTopicOf(const QUrl& source);

    CHelpBrowser* m_pBrowser;
    QListWidget* m_pTopics;
    QWidget* m_pSearchBar = nullptr;
    QLineEdit* m_pSearch = nullptr;
    QLabel* m_pNote = nullptr;
};

enum class EHelpPlace { Elsewhere, ExpressionBox, Spreadsheet };
// F1 and Shift+F1: the statements of the language when the focus is in the
// expression box, the page of the grid in the rest of the spreadsheet form
// (a cell, the dimension and scalar boxes, the block buttons), the contents
// otherwise.
void OpenContextHelp(QWidget* owner, EHelpPlace place);

class CMainWindow;
// Binds the Help menu, F1, Shift+F1 and the About box's Getting Started of
// window to its help window.
void ConnectHelpCommands(CMainWindow& window);
