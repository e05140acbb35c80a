#pragma once
// The frame the works registry and the ideas manager share: a window of its own with a menu bar,
// a tool bar, the document's rows in a list sorted by a click on a header, the status bar with
// the counts and a message, and the timer that keeps the commands in step with the rows.
#include <QDialog>
#include <QStringList>

#include <functional>
#include <string>

class QAction;
class QLabel;
class QMenuBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class QVBoxLayout;
class TMainStatus;
class TOpenWork;
class TProgramSettings;
class TWriterLabel;

// What the registry, ideas and submissions windows take of the program: the settings, the open
// work's backup folder, the main status bar, the main window's commands, and the registration of a work.
struct TToolWindowLinks {
    TProgramSettings* Prefs = nullptr;
    const TOpenWork* Work = nullptr;
    TMainStatus* Status = nullptr;
    // The main window's command of that name; nullptr when it has none.
    std::function<QAction*(const char* name)> Action;
    // The window the tool window is owned by.
    QWidget* Owner = nullptr;
    std::function<void(const std::string& fileName)> RegisterWork;
};

struct TToolListSpec {
    const char* ObjectName; // "frmRegistry"
    QString Title;
    const char* MenuName;    // "mnuRegistry"
    const char* ToolBarName; // "tbRegistry"
    const char* ListName;    // "lvRegistry"
    QStringList Columns;
    const int* Widths; // the designed width of each column
};

class TToolListWindow : public QDialog {
    Q_OBJECT
public:
    QMenuBar* menu = nullptr;
    QStatusBar* sbar = nullptr;
    TWriterLabel* sbarPanels[4] = {};
    QTimer* tmrUpdate = nullptr;

    // The document the rows come from and go to.
    std::string DocumentFileName;

    QAction* action(const char* name) const;
    QString panelText(int index) const;

    // The counts, the document's name and what its commands may do now.
    virtual void tmrUpdateTimer() = 0;

protected:
    TToolListWindow(QWidget* parent, const TToolListSpec& spec);

    // Makes the status bar and lays the window out: menu, tool bar, list, `belowList` (when
    // given) and the status bar.
    void finishLayout(QWidget* belowList = nullptr);
    // Starts the timer and brings the commands in step at once.
    void startUpdates(int interval);

    // A command of the window, found by its object name; `keys` may be empty.
    template <class Window>
    QAction* addCommand(const char* name, const QString& caption, const QString& keys, void (Window::*handler)())
    {
        QAction* a = newCommand(name, caption, keys);
        connect(a, &QAction::triggered, static_cast<Window*>(this), handler);
        QWidget::addAction(a);
        return a;
    }

    // The row count, the selection's count and the document's name in the first three panels.
    void showCounts();
    // The message panel.
    void setMessage(const std::string& text);
    int selectedCount() const;
    void invertSelection();

    QToolBar* toolBar_ = nullptr;
    QTreeWidget* list_ = nullptr;

private:
    QAction* newCommand(const char* name, const QString& caption, const QString& keys);
};
