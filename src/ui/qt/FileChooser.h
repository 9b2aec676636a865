#pragma once
// The file dialogs of the desktop program behind an interface of ours, so the
// tests answer them from a script and never block.

#include <QString>
#include <QStringList>

class QWidget;

// A drop-down list the dialog shows below the file name ("Column names:").
struct SFileChoice {
    QString label;
    QStringList items;
    int chosen = 0; // the entry shown first; the one chosen when the dialog closes
};

struct SFileRequest {
    enum class EMode {
        Open,      // an existing file
        OpenOrNew, // an existing file or the name of one to create
        Save,      // a name to write to
    };
    EMode mode = EMode::Open;
    QString title;                  // "" for the dialog's own title
    QStringList filters;            // in their order, e.g. "Korv Files (*.mtx)"
    QString start;                  // the name the dialog starts with
    SFileChoice* pChoice = nullptr; // a choice the dialog also offers, or none
};

class IFileChooser {
public:
    virtual ~IFileChooser() = default;
    // The chosen path, or "" when the user cancelled.
    virtual QString Choose(const SFileRequest& request) = 0;
};

// A name to save under, chosen with filter: a name without an extension gets
// the filter's first one ("Korv Files (*.mtx)" gives name.mtx); a filter
// naming none ("All files (*)") leaves the name as it is.
QString WithFilterExtension(const QString& path, const QString& filter);

// The toolkit's file dialogs. It asks no questions of its own: whoever asked
// for the name confirms a file to be created or overwritten.
class CQtFileChooser : public IFileChooser {
public:
    explicit CQtFileChooser(QWidget* parent = nullptr) : m_pParent(parent) {}
    void SetParent(QWidget* parent) { m_pParent = parent; }
    QString Choose(const SFileRequest& request) override;

private:
    QWidget* m_pParent;
};
