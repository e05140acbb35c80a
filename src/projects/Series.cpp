/*
 * Runs the series page: a list of works held in a series document, with their word counts, goals
 * and totals. LoadSeries checks the document, then passes its files to AddProjectToSeries, which
 * lets JoinWorkToSeries do the reading and fills the row from its hooks. SaveSeries goes the other
 * way and turns the rows back into file names. The list widget holds the names and counts, while
 * the open work and series live in the shared TOpenWork. SeriesFileName has to be set before works
 * are added, because the search for duplicates depends on it.
 */
#include "projects/Series.h"

#include "core/FileRoutines.h"
#include "window/WriterRows.h"
#include "window/HeaderBar.h"
#include "window/RecentFiles.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "projects/SideDocumentCheck.h"
#include "reports/LogViewer.h"
#include "reports/ReportsFront.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace {

// A folder does not count as a file, and an empty name is answered without asking the disk.
bool fileExists(const std::string& f) { return !f.empty() && QFileInfo(Q(f)).isFile(); }
std::string nameOnly(const std::string& f) { return S(QFileInfo(Q(f)).fileName()); }
// Key for comparing file names. Both sides have to go through it, as a raw name and a key need not
// match.
std::string asciiUpper(const std::string& s) { return SeriesPathKey(s); }

// Handles waiting events in the middle of a long step, so the window can repaint. Other handlers
// may run inside this call, so what they can change must not be assumed to be the same afterwards.
void pump() { QCoreApplication::processEvents(); }

// Meant for the hidden data columns, which hold plain digits. Text that is no number, an empty
// cell included, counts as 0, so one bad row does not spoil a total.
std::int64_t cellNumber(const QTreeWidgetItem& row, int column)
{
    bool ok = false;
    const qlonglong n = row.text(column).toLongLong(&ok);
    return ok ? n : 0;
}

// Writes each number twice: formatted for the eye and as bare digits for adding up. They must be
// set together, or the totals would no longer agree with the rows shown.
void setCounts(QTreeWidgetItem& row, std::int64_t words, std::int64_t goal)
{
    row.setText(scWordCount, Q(SeriesThousands(words)));
    row.setText(scDataWC, QString::number(words));
    row.setText(scGoal, Q(SeriesThousands(goal)));
    row.setText(scGoalData, QString::number(goal));
}

} // namespace

// The accessors below follow the context's pointers without testing them, so each pointer has to
// be set before its accessor is used, and what it points to must outlive this object.
TSeries::TSeries(TSeriesContext context, ProjectsFront& projects) : c_(std::move(context)), projects_(projects) {}

TOpenWork& TSeries::work() const { return *c_.Work; }

TProgramSettings& TSeries::prefs() const { return *c_.Prefs; }

ElementsFront& TSeries::elements() const { return *c_.Elements; }

QWidget* TSeries::window() const { return c_.Window; }

QTreeWidget* TSeries::seriesList() const { return c_.List; }

QStackedWidget* TSeries::projectPages() const { return c_.ProjectPages; }

QTabWidget* TSeries::projectTabs() const { return c_.ProjectTabs; }

QTabWidget* TSeries::editorPages() const { return c_.EditorPages; }

bool& TSeries::silentNew() const { return *c_.SilentNew; }

void TSeries::init()
{
    QTreeWidget& lv = *seriesList();
    lv.setColumnCount(scColumnCount);
    lv.setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Filename"), QStringLiteral("Word Count"),
                        QStringLiteral("Data WC"), QStringLiteral("Goal"), QStringLiteral("Goal Data")});
    lv.setColumnWidth(scTitle, 200);
    lv.setColumnWidth(scWordCount, 100);
    lv.setColumnWidth(scGoal, 150);
    // These columns carry the data behind the visible ones: the file name that identifies the row
    // and the digits that RefreshTotals sums.
    for (int hidden : {scFileName, scDataWC, scGoalData})
        lv.setColumnHidden(hidden, true);
    lv.headerItem()->setTextAlignment(scWordCount, Qt::AlignCenter);
    lv.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The order of the rows is the order SaveSeries passes on, so the view must not sort them
    // itself.
    lv.setSortingEnabled(false);
    lv.header()->setSectionsClickable(false);
    lv.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A placeholder until RefreshTotals fills in the sections.
    for (int i = 0; i < c_.Totals->sectionCount(); ++i)
        c_.Totals->setSectionText(i, QStringLiteral("000,000"));

    const std::pair<const char*, void (TSeries::*)()> commands[] = {
        {"actSeriesNew", &TSeries::actSeriesNewExecute},
        {"actSeriesOpen", &TSeries::actSeriesOpenExecute},
        {"actSeriesSave", &TSeries::actSeriesSaveExecute},
        {"actSeriesSaveAs", &TSeries::actSeriesSaveAsExecute},
        {"actSeriesAdd", &TSeries::actSeriesAddExecute},
        {"actSeriesEdit", &TSeries::actSeriesEditExecute},
        {"actSeriesDelete", &TSeries::actSeriesDeleteExecute},
        {"actSeriesMoveUp", &TSeries::actSeriesMoveUpExecute},
        {"actSeriesMoveDown", &TSeries::actSeriesMoveDownExecute},
        {"actSeriesViewLog", &TSeries::actSeriesViewLogExecute},
        {"actSeriesProperties", &TSeries::actSeriesPropertiesExecute},
        {"actSeriesItemProp", &TSeries::actSeriesItemPropExecute},
    };
    // An action the window does not provide is skipped. The handler is copied into the lambda,
    // because the table is gone once init returns; `this` is held as a bare pointer and must stay
    // valid while the window can still trigger the action.
    for (const auto& [name, handler] : commands)
        if (QAction* a = c_.Action(name))
            QObject::connect(a, &QAction::triggered, window(), [this, h = handler] { (this->*h)(); });
    // A series is started or opened from nothing: these two need no state, so nothing disables them.
    for (const char* name : {"actSeriesNew", "actSeriesOpen"})
        if (QAction* a = c_.Action(name))
            a->setEnabled(true);
    QObject::connect(&lv, &QTreeWidget::itemDoubleClicked, window(), [this] { lvSeriesDblClick(); });
}

void TSeries::audit(const std::string& Kind, const std::string& Text) const
{
    AuditSeries(prefs().SideDocuments, work(), Kind, Text);
}

// Goes together with startTimers: a path that returns early after stopping must start them again,
// as the duplicate case in AddProjectToSeries does.
void TSeries::stopTimers()
{
    c_.UpdateTimer->stop();
    c_.AutoSaveTimer->stop();
    c_.HourlyTimer->stop();
}

void TSeries::startTimers()
{
    c_.UpdateTimer->start();
    // An auto-save interval of 0 means the user turned auto-save (and the hourly watcher) off.
    if (prefs().Settings.AutoSaveTimer > 0) {
        c_.AutoSaveTimer->start();
        c_.HourlyTimer->start();
    }
}

void TSeries::setStatus(const std::string& Text)
{
    c_.Status->setPanelText(TMainStatus::PanelMessage, Q(Text));
}

std::string TSeries::backupFolder() const
{
    return SeriesBackupFolder(work(), prefs().Settings);
}

void TSeries::showSeriesPage()
{
    projectPages()->setCurrentIndex(0);
    projectTabs()->setCurrentWidget(c_.Page);
}

// Gives the warning itself, so a caller only has to return when the answer is false.
bool TSeries::requireSeries() const
{
    if (!work().SeriesFileName.empty())
        return true;
    NotifyWarning("Please create a series file first!");
    return false;
}

bool TSeries::writeBackup() { return WriteSeriesBackup(backupFolder(), work().SeriesFileName); }

void TSeries::rotateBackup() { RotateSeriesBackup(backupFolder(), work().SeriesFileName); }

bool TSeries::IsInSeries(const std::string& FileName) const { return SeriesIndexOf(FileName) >= 0; }

int TSeries::SeriesIndexOf(const std::string& FileName) const
{
    const QTreeWidget& lv = *seriesList();
    // While the series has no file on disk nothing counts as listed, whatever rows are shown, and
    // IsInSeries is false.
    if (!fileExists(work().SeriesFileName) || lv.topLevelItemCount() == 0)
        return -1;
    const std::string wanted = asciiUpper(FileName);
    for (int i = 0; i < lv.topLevelItemCount(); ++i)
        if (asciiUpper(S(lv.topLevelItem(i)->text(scFileName))) == wanted)
            return i;
    return -1;
}

void TSeries::AddProjectToSeries(const std::string& FileName)
{
    if (!fileExists(FileName))
        return;
    stopTimers();
    if (IsInSeries(FileName)) {
        NotifyWarning("Cannot add a project file more than once to a series!");
        startTimers();
        return;
    }
    // Filled in by the Titled hook while JoinWorkToSeries runs and used by setCounts afterwards.
    // The hook captures it and FileName by reference, so the hooks must not be kept beyond this
    // function.
    QTreeWidgetItem* row = nullptr;
    TSeriesEntryHooks hooks;
    hooks.Titled = [&](const std::string& title) {
        row = new TListRow(seriesList());
        row->setText(scTitle, Q(title));
        row->setText(scFileName, Q(FileName));
        row->setIcon(scTitle, window()->style()->standardIcon(QStyle::SP_FileIcon));
        for (int extra = scColumnCount; extra < scColumnCount + 3; ++extra)
            row->setText(extra, QString());
    };
    // Without the pump the text would not be painted until the whole join had finished.
    hooks.Status = [this](const std::string& text) {
        setStatus(text);
        pump();
    };
    // Five chapters give a maximum of 4, for places counted from 0; with no chapters the maximum
    // is held at 0 instead of -1.
    hooks.Started = [this](int chapters) { c_.Progress->setMaximum(std::max(0, chapters - 1)); };
    hooks.Progress = [this](int place) { c_.Progress->setValue(place); };
    hooks.CountWords = c_.CountWords;
    hooks.Documents = &prefs().SideDocuments;
    const TSeriesEntry entry = JoinWorkToSeries(work(), FileName, hooks);
    setCounts(*row, entry.Words, entry.Goal);
    // The work stays listed either way: leaving it out would drop it from the series at the next save.
    if (!entry.Refused.empty())
        NotifyWarning(FileName + "\n" + entry.Refused + "\nIt is listed in the series uncounted, and was not changed.");
    else if (!entry.NotWritten.empty())
        NotifyWarning(FileName + "\nThe work could not learn its series: " + entry.NotWritten);
    c_.Progress->setValue(0);
    setStatus(std::string());
    startTimers();
}

void TSeries::LoadSeries(const std::string& FileName)
{
    if (!fileExists(FileName)) {
        NotifyWarning("Trying to load non-existant series!");
        return;
    }
    // A document cut short is refused before its compressed copies rotate and before anything is
    // written back into it.
    const TSideDocumentCheck check = CheckSideDocumentWhole(TBigIniFile(FileName), SeriesDocumentKind(), {});
    if (!check.Why.empty()) {
        // When the refused document is the one already open, its name and rows are dropped too, so
        // SaveSeries is not later given the damaged file as the open series.
        if (asciiUpper(FileName) == asciiUpper(work().SeriesFileName)) {
            work().SeriesFileName.clear();
            seriesList()->clear();
        }
        const std::string folder = backupFolder();
        ShowWarning("Cannot Open File",
                    SideDocumentRefusalText(FileName, check.Why,
                                            {SeriesBackupName(folder, FileName), SeriesLastBackupName(folder, FileName)}));
        return;
    }
    // Damage that does not cut the document short is only reported, and loading goes on.
    if (!check.Found.empty())
        ShowWarning("Damaged File", FileName + "\n\n" + check.Found);
    setStatus("Loading Series Document");
    stopTimers();
    // Must come before the loop below: SeriesIndexOf finds nothing without a series file, so a
    // work listed twice would get two rows.
    work().SeriesFileName = FileName;
    prefs().Settings.LastSeries = FileName;
    seriesList()->clear();
    c_.RecentFiles->AddToMRU(FileName);
    audit("OPENED", "File");

    const TSeriesContent listed = ReadSeriesContent(FileName);
    const TStrings& content = listed.Works;
    // Keeps the names as the document lists them, including files that are missing and get no row.
    // SaveSeries hands them on beside the rows.
    shownWorks_ = content;
    const std::string& current = listed.Current;
    int missing = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        setStatus("Adding Chapter [" + FormatThousands(static_cast<std::int32_t>(i)) + "]");
        // Of five names with two files gone, three are added and the notice after the loop reports
        // two missing.
        if (fileExists(content[i]))
            AddProjectToSeries(content[i]);
        else
            ++missing;
    }

    QTreeWidget& lv = *seriesList();
    // Three cases follow. With no work open, the one the series remembers is offered, or else the
    // first row; with a work open, the question is whether to add it if the document does not list
    // it.
    if (work().ProjectFileName.empty() && !current.empty()) {
        if (Ask("Load Last Opened File From Series?\n\r" + current) == TfrmAsk::ResultYes) {
            // The load names the work itself; a work that cannot be opened leaves none half-named.
            projects_.OpenWork(current);
            // The index is -1 when the remembered work has no row, and then the selection stays as
            // it is.
            const int row = SeriesIndexOf(current);
            if (row >= 0)
                lv.setCurrentItem(lv.topLevelItem(row));
            pump();
        }
    } else if (work().ProjectFileName.empty() && !content.empty() && lv.topLevelItemCount() > 0) {
        const std::string first = S(lv.topLevelItem(0)->text(scFileName));
        if (Ask("Load first in series?\n\r" + first) == TfrmAsk::ResultYes) {
            lv.setCurrentItem(lv.topLevelItem(0));
            projects_.OpenWork(first);
        }
    } else if (!work().ProjectFileName.empty()) {
        // Compared with the names from the document rather than with the rows, through the same
        // key that SeriesIndexOf uses.
        const std::string open = asciiUpper(work().ProjectFileName);
        const bool listed = std::any_of(content.begin(), content.end(),
                                        [&open](const std::string& f) { return asciiUpper(f) == open; });
        if (!listed && Ask("Current Project isn't in Series, add it?") == TfrmAsk::ResultYes)
            AddProjectToSeries(work().ProjectFileName);
    }

    if (missing > 0)
        NotifyWarning(FormatThousands(missing) + " - Missing Files Removed From Series!");
    setStatus(std::string());
    startTimers();
    work().SeriesModified = false;
    prefs().Settings.LastSeries = work().SeriesFileName;

    // The existing backup is rotated before writeBackup makes the new one; in the other order the
    // fresh copy would be the one moved away.
    rotateBackup();
    showSeriesPage();
    if (writeBackup())
        audit("BACKEDUP", work().SeriesFileName);
    Notify(nameOnly(work().SeriesFileName) + " - Loaded");
}

// Returns false without a message for an empty name, and with a warning when writing fails. The
// window is refreshed and the status set only after a successful write.
bool TSeries::SaveSeries(const std::string& FileName)
{
    if (FileName.empty())
        return false;
    c_.RecentFiles->AddToMRU(FileName);
    std::vector<std::string> works;
    const QTreeWidget& lv = *seriesList();
    // Takes the names from the hidden file name column from top to bottom, so moving a row changes
    // the order that is saved.
    for (int i = 0; i < lv.topLevelItemCount(); ++i)
        works.push_back(S(lv.topLevelItem(i)->text(scFileName)));
    // Receives both the names in the rows now and those LoadSeries found in the document, which
    // may differ by missing files and by later additions.
    if (std::string why; !SaveSeriesDocument(work(), prefs(), FileName, works, shownWorks_, &why)) {
        ShowWarning("Save Failed", why);
        return false;
    }
    c_.UpdateNow();
    setStatus("Saved Series [" + nameOnly(FileName) + "]");
    return true;
}

void TSeries::RefreshTotals()
{
    if (work().SeriesFileName.empty())
        return;
    QTreeWidget& lv = *seriesList();
    // Only the open work can have changed in the editor, so its row alone gets live counts; the
    // other rows keep the numbers they already have. A work outside the series has no row and adds
    // nothing to the totals.
    if (!work().ProjectFileName.empty()) {
        const int row = SeriesIndexOf(work().ProjectFileName);
        if (row >= 0)
            setCounts(*lv.topLevelItem(row), projects_.ProjectWordCount(), work().ProjectGoalValue);
    }
    std::int64_t words = 0;
    std::int64_t goals = 0;
    for (int i = 0; i < lv.topLevelItemCount(); ++i) {
        // Reads the bare digits, not the formatted column, whose separators would not parse. Rows
        // of 1200 and 800 words add up to 2000.
        words += cellNumber(*lv.topLevelItem(i), scDataWC);
        goals += cellNumber(*lv.topLevelItem(i), scGoalData);
    }
    c_.Totals->setSectionText(0, Q(SeriesThousands(words)));
    c_.Totals->setSectionText(1, Q(SeriesThousands(goals)));
    // Made from the two sums rather than from the rows, so it always agrees with the sections
    // beside it.
    c_.Totals->setSectionText(2, Q(SeriesDifferenceText(words, goals)));
}
