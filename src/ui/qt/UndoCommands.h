#pragma once
// Edit Undo and Edit Redo of the main window. In a text field with typing to
// take back, the keys undo and redo the typing, as in every text field;
// elsewhere they take back the active document's last step or do it again.
// The menu items say what they would undo or redo.

#include <QObject>

class CMainWindow;
class QAction;

inline constexpr const char* kUndoText = "&Undo";
inline constexpr const char* kRedoText = "&Redo";

class CUndoCommands : public QObject {
    Q_OBJECT

public:
    // Takes the window's Undo action and adds Redo beside it in the Edit menu.
    explicit CUndoCommands(CMainWindow& window);

    void Undo();
    void Redo();
    // Sets the item texts from the active document's history.
    void UpdateTexts();
    QAction* RedoAction() const { return m_pRedo; }

private:
    CMainWindow& m_window;
    QAction* m_pUndo;
    QAction* m_pRedo;
};
