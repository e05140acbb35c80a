/*
 * Keeps the recent files and the bookmarks, two numbered lists in the settings file, and fills
 * their popup menus each time these open. Free functions read, prune and rewrite the lists;
 * TRecentFiles ties them to the window's actions and menus. Each command reads its list afresh and
 * writes it back instead of holding a copy between calls. Choosing an entry pauses the window's
 * timers, hands the file to a load hook and then restarts the timers that were running.
 */
#include "window/RecentFiles.h"

#include "core/FileRoutines.h"
#include "core/IniText.h"
#include "core/ListHelpers.h"
#include "core/ProgramSettings.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/WriterText.h"
#include "options/uListManager.h"
#include "platform/Str.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

const char* const kMRUSection = "FileMRU";
const char* const kBookmarksSection = "Bookmarks";

// A directory of that name does not count as a file.
bool fileExists(const std::string& path)
{
    const QFileInfo fi(Q(path));
    return fi.exists() && !fi.isDir();
}

std::string fileNameOnly(const std::string& path) { return S(QFileInfo(Q(path)).fileName()); }

// The position of the entry that matches `item` without regard to case, or -1.
int indexOfFolded(const TStrings& list, const std::string& item)
{
    // Folded once, ahead of the search, instead of once per entry.
    const std::string folded = ini::FoldCase(item);
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const std::string& s) { return ini::EqualsFolded(s, folded); });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

QAction* addFileItem(QMenu& menu, const QString& caption, const std::string& path, const QIcon& icon)
{
    QAction* item = menu.addAction(icon, caption);
    item->setToolTip(WriterToolTip(Q(path)));
    item->setStatusTip(Q(path));
    return item;
}

QIcon fileIcon(const std::string& path)
{
    // Lower-cased first, so a suffix in capitals also gets the series icon.
    const bool series = QFileInfo(Q(path)).suffix().toLower() == QStringLiteral("qlseries");
    return QApplication::style()->standardIcon(series ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
}

// The settings file's achievement flags (section "Achievements").
bool hasGlobalAchievement(const TBigIniFile& ini, const std::string& key) { return ini.ReadBool("Achievements", key, false); }

void setGlobalAchievement(TBigIniFile& ini, const std::string& key)
{
    ini.WriteBool("Achievements", key, true);
    ini.UpdateFile();
}

} // namespace

// Missing files go first, so the length test sees only the survivors. A list of exactly
// MRUMaxEntries stays whole; one entry more cuts it to MRUCutTo. The cut takes the tail, which
// holds the oldest entries because AddToMRU puts the newest in front.
void PruneMRUList(TStrings& list)
{
    std::erase_if(list, [](const std::string& s) { return !fileExists(s); });
    if (list.size() > static_cast<std::size_t>(MRUMaxEntries))
        list.resize(MRUCutTo);
}

void AddToMRU(TBigIniFile& ini, const std::string& fileName)
{
    TStrings list;
    ini.ReadNumberedList(kMRUSection, list);
    // A known file moves to the front and the others keep their order: with A, B, C, D and C
    // opened again, found is 2 and the rotation gives C, A, B, D. The entry keeps its stored
    // spelling even if fileName differs in case.
    const int found = indexOfFolded(list, fileName);
    if (found >= 0)
        std::rotate(list.begin(), list.begin() + found, list.begin() + found + 1);
    else
        list.insert(list.begin(), fileName);
    // Pruning covers the new name as well, so a file that is not yet on disk does not stay in the
    // list.
    PruneMRUList(list);
    ini.WriteNumberedList(kMRUSection, list);
    ini.UpdateFile();
}

// Reading also writes: the pruned list replaces the stored one, so a file that is missing now is
// forgotten even if it comes back later.
TStrings ReadPrunedMRU(TBigIniFile& ini)
{
    TStrings list;
    ini.ReadNumberedList(kMRUSection, list);
    PruneMRUList(list);
    ini.WriteNumberedList(kMRUSection, list);
    ini.UpdateFile();
    return list;
}

void PurgeMissingFiles(TBigIniFile& ini, const std::string& section)
{
    static const std::array<std::string, 5> kAddresses = {"http:", "https:", "ftp:", "about:", "ftps:"};
    TStrings list;
    ini.ReadNumberedList(section, list);
    // True means the entry is removed. An entry containing one of the address prefixes anywhere,
    // in any case, is kept without looking at the disk. The rest stay if they exist as a file or a
    // directory, whereas PruneMRUList drops directories.
    std::erase_if(list, [](const std::string& entry) {
        const std::string lower = S(Q(entry).toLower());
        for (const std::string& a : kAddresses)
            if (lower.find(a) != std::string::npos)
                return false;
        return !QFileInfo::exists(Q(entry)) && !QFileInfo(Q(AddBackslash(entry))).isDir();
    });
    ini.WriteNumberedList(section, list);
}

TRecentFiles::TRecentFiles(TfrmMain& main, TProgramSettings& prefs, TRecentFilesHooks hooks)
    : QObject(&main), main_(main), prefs_(prefs), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("RecentFiles"));
}

// The window is the parent and deletes the object; the caller only borrows the pointer.
TRecentFiles* TRecentFiles::install(TfrmMain& main, TProgramSettings& prefs, TRecentFilesHooks hooks)
{
    auto* handlers = new TRecentFiles(main, prefs, std::move(hooks));
    handlers->connectAll();
    return handlers;
}

// May be called again. The flag keeps the actions from being connected twice, which would run a
// command twice per click, while the menus are compared by pointer, so a popup that has been
// replaced in `ui` is connected anew.
void TRecentFiles::connectAll()
{
    if (!actionsConnected_) {
        const std::array<std::pair<const char*, void (TRecentFiles::*)()>, 3> commands = {{
            {"actBookmarksAdd", &TRecentFiles::actBookmarksAddExecute},
            {"actBookmarksDelete", &TRecentFiles::actBookmarksDeleteExecute},
            {"actBookmarksManager", &TRecentFiles::actBookmarksManagerExecute},
        }};
        for (const auto& [name, handler] : commands)
            if (QAction* a = main_.action(QLatin1String(name))) {
                // No rule of the refresh switches these off: they are always available.
                a->setEnabled(true);
                connect(a, &QAction::triggered, this, handler);
                actionsConnected_ = true;
            }
    }
    QMenu* mru = main_.ui.popMRU;
    if (mru && mru != mruConnected_) {
        mruConnected_ = mru;
        mru->setToolTipsVisible(true);
        connect(mru, &QMenu::aboutToShow, this, &TRecentFiles::popMRUPopup);
    }
    QMenu* bookmarks = main_.ui.popBookmarks;
    if (bookmarks && bookmarks != bookmarksConnected_) {
        bookmarksConnected_ = bookmarks;
        bookmarks->setToolTipsVisible(true);
        connect(bookmarks, &QMenu::aboutToShow, this, &TRecentFiles::popBookmarksPopup);
    }
}

void TRecentFiles::AddToMRU(const std::string& fileName) { ::AddToMRU(prefs_.SettingsIni(), fileName); }

// Runs on aboutToShow, which the tool bar's overflow entry also emits to have the menu refilled
// before copying its entries.
void TRecentFiles::popMRUPopup()
{
    QMenu* mru = main_.ui.popMRU;
    if (!mru)
        return;
    mru->clear();
    for (const std::string& path : ReadPrunedMRU(prefs_.SettingsIni())) {
        QAction* item = addFileItem(*mru, WriterCaption(Q(fileNameOnly(path))), path, fileIcon(path));
        connect(item, &QAction::triggered, this, [this, item] { mnuFileItemClick(item); });
    }
}

void TRecentFiles::popBookmarksPopup()
{
    QMenu* bookmarks = main_.ui.popBookmarks;
    if (!bookmarks)
        return;
    // clear() deletes only actions that the menu owns and that are shown nowhere else. Actions
    // owned by the window are merely taken out, so they can be added again below.
    bookmarks->clear();
    for (const char* name : {"actBookmarksAdd", "actBookmarksDelete"})
        if (QAction* a = main_.action(QLatin1String(name)))
            bookmarks->addAction(a);
    bookmarks->addSeparator();
    if (QAction* a = main_.action(QStringLiteral("actBookmarksManager")))
        bookmarks->addAction(a);
    bookmarks->addSeparator();
    TStrings list;
    prefs_.SettingsIni().ReadNumberedList(kBookmarksSection, list);
    // Missing files are only skipped here; the list keeps them until the program closes.
    for (const std::string& path : list)
        if (fileExists(path)) {
            QAction* item = addFileItem(*bookmarks, WriterCaption(Q(ShortenPath(path, 75))), path, fileIcon(path));
            connect(item, &QAction::triggered, this, [this, item] { mnuFileItemClick(item); });
        }
}

void TRecentFiles::mnuFileItemClick(QAction* item)
{
    if (!item)
        return;
    const std::string file = S(item->toolTip());
    // A busy window refuses before touching the timers, so that a refused click cannot leave
    // auto-save and the per-second refresh switched off.
    if (main_.EditorBusy || main_.LoadSaveBusy)
        return;
    // Any of these may be null, so both loops test before use.
    const std::array<QTimer*, 4> timers = {main_.tmrUpdate, main_.tmrUpdateCounts, main_.tmrUpdateScenes,
                                           main_.tmrAutoSave};
    std::array<bool, 4> wasActive{};
    for (std::size_t i = 0; i < timers.size(); ++i)
        if (timers[i]) {
            // Must be read before stop(), after which isActive() is false for every timer.
            wasActive[i] = timers[i]->isActive();
            timers[i]->stop();
        }
    if (fileExists(file)) {
        const bool series = QFileInfo(Q(file)).suffix().toLower() == QStringLiteral("qlseries");
        // The suffix picks the hook. An unset hook loads nothing, and the timers are restored all
        // the same.
        const auto& load = series ? hooks_.LoadSeries : hooks_.LoadProject;
        try {
            if (load)
                load(file);
        } catch (...) {
            // A failed open leaves the window as it was; the timers still come back below.
        }
    }
    // Only the timers that ran come back: an auto-save switched off stays off.
    for (std::size_t i = 0; i < timers.size(); ++i)
        if (timers[i] && wasActive[i])
            timers[i]->start();
}

void TRecentFiles::actBookmarksAddExecute()
{
    TBigIniFile& ini = prefs_.SettingsIni();
    AddToIniList(ini, kBookmarksSection, main_.work().ProjectFileName, BookmarksMax);
    if (hasGlobalAchievement(ini, "AddedBookmark"))
        return;
    // Stored before the hook is called, so a bookmark added while the message is showing does not
    // bring it up a second time.
    setGlobalAchievement(ini, "AddedBookmark");
    if (hooks_.ShowAchievement)
        hooks_.ShowAchievement("First Use: Add Bookmark", "You've added a Bookmark for the first time!");
}

void TRecentFiles::actBookmarksDeleteExecute()
{
    // A copy, so the question and the removal concern the same file even if the project changes in
    // between.
    const std::string file = main_.work().ProjectFileName;
    {
        // This first look only decides whether to ask at all: an unnamed project or one without a
        // bookmark ends here. The list goes out of scope before the question opens.
        TStrings list;
        prefs_.SettingsIni().ReadNumberedList(kBookmarksSection, list);
        if (file.empty() || indexOfFolded(list, file) < 0)
            return;
    }
    if (Ask("Delete [" + fileNameOnly(file) + "] from Bookmarks?") != TfrmAsk::ResultYes)
        return;
    // Read again: other commands may have changed the settings while the question was open.
    TBigIniFile& ini = prefs_.SettingsIni();
    TStrings list;
    ini.ReadNumberedList(kBookmarksSection, list);
    // The position is searched for again because the earlier one may no longer fit. If the
    // bookmark has gone meanwhile, nothing is written.
    const int found = indexOfFolded(list, file);
    if (found < 0)
        return;
    list.erase(list.begin() + found);
    ini.WriteNumberedList(kBookmarksSection, list);
    ini.UpdateFile();
}

void TRecentFiles::actBookmarksManagerExecute()
{
    TStrings list;
    prefs_.SettingsIni().ReadNumberedList(kBookmarksSection, list);
    // The manager edits this local list through the pointer and must be done with it on return;
    // the settings change only when the list is written back below.
    ShowListManager("Quillaro - Bookmark Manager", &list, "Quillaro Documents|*.quil");
    TBigIniFile& ini = prefs_.SettingsIni();
    ini.WriteNumberedList(kBookmarksSection, list);
    ini.UpdateFile();
}
