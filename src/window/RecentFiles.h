#pragma once
// The remembered lists of files in the settings file: recent files ("FileMRU") and bookmarked
// projects ("Bookmarks"), with the main window's menus and commands over them.
#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QTimer;
class TBigIniFile;
class TfrmMain;
class TProgramSettings;

using TStrings = std::vector<std::string>;

// Recent files kept: a list may hold this many; one more cuts it to MRUCutTo.
constexpr int MRUMaxEntries = 36;
constexpr int MRUCutTo = 35;
constexpr int BookmarksMax = 250;

// Drops the entries that name no existing file, then applies the 36/35 cut.
void PruneMRUList(TStrings& list);
// Puts fileName at the top of "FileMRU" of the settings (an entry that matches without regard to
// case moves up in its stored spelling), prunes the list and writes the file at once.
void AddToMRU(TBigIniFile& settings, const std::string& fileName);
// Reads "FileMRU", prunes it, writes it back and returns it.
TStrings ReadPrunedMRU(TBigIniFile& settings);
// Removes from the numbered list `section` of the document the entries that name neither an
// existing file nor an existing folder; web and other outside addresses stay. Writes nothing: the
// caller writes the document (an unchanged list leaves it unchanged).
void PurgeMissingFiles(TBigIniFile& ini, const std::string& section);

// What the recent-file and bookmark commands need from other areas of the program.
struct TRecentFilesHooks {
    std::function<void(const std::string&)> LoadProject;
    std::function<void(const std::string&)> LoadSeries;
    // The achievement banner (title, text).
    std::function<void(const std::string&, const std::string&)> ShowAchievement;
};

// The main window's handlers for recent files and bookmarks. A child of the window: it connects
// to the bookmark actions and to the menus "popMRU" and "popBookmarks" by name.
class TRecentFiles : public QObject {
    Q_OBJECT
public:
    TRecentFiles(TfrmMain& main, TProgramSettings& prefs, TRecentFilesHooks hooks);

    // Creates the handlers as a child of the window and connects them; the window's one call.
    static TRecentFiles* install(TfrmMain& main, TProgramSettings& prefs, TRecentFilesHooks hooks = {});

    // Connects the actions and whichever of the two menus exist; a second call adds nothing twice.
    void connectAll();

    void AddToMRU(const std::string& fileName);
    void popMRUPopup();
    void popBookmarksPopup();
    // Opens the file named by the item's hint: a ".qlSeries" as the series, anything else as the work.
    void mnuFileItemClick(QAction* item);
    void actBookmarksAddExecute();
    void actBookmarksDeleteExecute();
    void actBookmarksManagerExecute();

    TRecentFilesHooks& hooks() { return hooks_; }

private:
    TfrmMain& main_;
    TProgramSettings& prefs_;
    TRecentFilesHooks hooks_;
    bool actionsConnected_ = false;
    QMenu* mruConnected_ = nullptr;
    QMenu* bookmarksConnected_ = nullptr;
};
