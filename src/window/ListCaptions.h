#pragma once
#include <QObject>

class QLabel;
class TfrmMain;

// The captions above the chapter, series, to-do, quick-search and favourites lists: they light up
// under the mouse, and a click saves the project or the series or runs the quick search.
class TListCaptions : public QObject {
    Q_OBJECT
public:
    // Watches the main window's captions; owned by the main window.
    explicit TListCaptions(TfrmMain& main);

    // The hover look: blue and underlined, the project caption also italic; navy when the mouse leaves.
    static void setHover(QLabel& caption, bool over, bool italic);

    void stProjectClick();
    void stProjectToDoClick();
    void stSeriesClick();
    void stQuickSearchClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run(const char* actionName);

    TfrmMain& main_;
};
