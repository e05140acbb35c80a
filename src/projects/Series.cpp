#include "projects/Series.h"

#include "core/FileRoutines.h"
#include "window/HeaderBar.h"
#include "window/RecentFiles.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "projects/WorkFileCheck.h"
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

bool fileExists(const std::string& f) { return !f.empty() && QFileInfo(Q(f)).isFile(); }
std::string nameOnly(const std::string& f) { return S(QFileInfo(Q(f)).fileName()); }
std::string asciiUpper(const std::string& s) { return SeriesPathKey(s); }

void pump() { QCoreApplication::processEvents(); }

std::int64_t cellNumber(const QTreeWidgetItem& row, int column)
{
    bool ok = false;
    const qlonglong n = row.text(column).toLongLong(&ok);
    return ok ? n : 0;
}

void setCounts(QTreeWidgetItem& row, std::int64_t words, std::int64_t goal)
{
    row.setText(scWordCount, Q(SeriesThousands(words)));
    row.setText(scDataWC, QString::number(words));
    row.setText(scGoal, Q(SeriesThousands(goal)));
    row.setText(scGoalData, QString::number(goal));
}

} // namespace

TSeries::TSeries(TfrmMain& main, ProjectsFront& projects) : main_(main), projects_(projects) {}

TOpenWork& TSeries::work() const { return main_.work(); }

TProgramSettings& TSeries::prefs() const { return main_.prefs(); }

ElementsFront& TSeries::elements() const { return main_.elements(); }

QWidget* TSeries::window() const { return &main_; }

QTreeWidget* TSeries::seriesList() const { return main_.ui.lvSeries; }

QStackedWidget* TSeries::projectPages() const { return main_.ui.nbProject; }

QTabWidget* TSeries::projectTabs() const { return main_.ui.pcProject; }

QTabWidget* TSeries::editorPages() const { return main_.ui.pcEditor; }

bool& TSeries::silentNew() const { return main_.SilentNew; }

void TSeries::init()
{
    QTreeWidget& lv = *main_.ui.lvSeries;
    lv.setColumnCount(scColumnCount);
    lv.setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Filename"), QStringLiteral("Word Count"),
                        QStringLiteral("Data WC"), QStringLiteral("Goal"), QStringLiteral("Goal Data")});
    lv.setColumnWidth(scTitle, 200);
    lv.setColumnWidth(scWordCount, 100);
    lv.setColumnWidth(scGoal, 150);
    for (int hidden : {scFileName, scDataWC, scGoalData})
        lv.setColumnHidden(hidden, true);
    lv.headerItem()->setTextAlignment(scWordCount, Qt::AlignCenter);
    lv.setSelectionMode(QAbstractItemView::ExtendedSelection);
    lv.setSortingEnabled(false);
    lv.header()->setSectionsClickable(false);
    lv.setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < main_.ui.hdrSeries->sectionCount(); ++i)
        main_.ui.hdrSeries->setSectionText(i, QStringLiteral("000,000"));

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
    for (const auto& [name, handler] : commands)
        if (QAction* a = main_.action(QLatin1String(name)))
            QObject::connect(a, &QAction::triggered, &main_, [this, h = handler] { (this->*h)(); });
    // A series is started or opened from nothing: these two need no state, so nothing disables them.
    for (const char* name : {"actSeriesNew", "actSeriesOpen"})
        if (QAction* a = main_.action(QLatin1String(name)))
            a->setEnabled(true);
    QObject::connect(&lv, &QTreeWidget::itemDoubleClicked, &main_, [this] { lvSeriesDblClick(); });
}

void TSeries::audit(const std::string& Kind, const std::string& Text) const
{
    AuditSeries(main_.work(), Kind, Text);
}

void TSeries::stopTimers()
{
    main_.tmrUpdate->stop();
    main_.tmrAutoSave->stop();
    main_.tmrHourly->stop();
}

void TSeries::startTimers()
{
    main_.tmrUpdate->start();
    // An auto-save interval of 0 means the user turned auto-save (and the hourly watcher) off.
    if (main_.prefs().Settings.AutoSaveTimer > 0) {
        main_.tmrAutoSave->start();
        main_.tmrHourly->start();
    }
}

void TSeries::setStatus(const std::string& Text)
{
    main_.mainStatus().setPanelText(TMainStatus::PanelMessage, Q(Text));
}

std::string TSeries::backupFolder() const
{
    return SeriesBackupFolder(main_.work(), main_.prefs().Settings);
}

void TSeries::showSeriesPage()
{
    main_.ui.nbProject->setCurrentIndex(0);
    main_.ui.pcProject->setCurrentWidget(main_.ui.tsSeriesView);
}

bool TSeries::requireSeries() const
{
    if (!main_.work().SeriesFileName.empty())
        return true;
    NotifyWarning("Please create a series file first!");
    return false;
}

bool TSeries::writeBackup() { return WriteSeriesBackup(backupFolder(), main_.work().SeriesFileName); }

void TSeries::rotateBackup() { RotateSeriesBackup(backupFolder(), main_.work().SeriesFileName); }

bool TSeries::IsInSeries(const std::string& FileName) const { return SeriesIndexOf(FileName) >= 0; }

int TSeries::SeriesIndexOf(const std::string& FileName) const
{
    const QTreeWidget& lv = *main_.ui.lvSeries;
    if (!fileExists(main_.work().SeriesFileName) || lv.topLevelItemCount() == 0)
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
    TfrmMain& m = main_;
    QTreeWidgetItem* row = nullptr;
    TSeriesEntryHooks hooks;
    hooks.Titled = [&](const std::string& title) {
        row = new QTreeWidgetItem(m.ui.lvSeries);
        row->setText(scTitle, Q(title));
        row->setText(scFileName, Q(FileName));
        row->setIcon(scTitle, m.style()->standardIcon(QStyle::SP_FileIcon));
        for (int extra = scColumnCount; extra < scColumnCount + 3; ++extra)
            row->setText(extra, QString());
    };
    hooks.Status = [this](const std::string& text) {
        setStatus(text);
        pump();
    };
    hooks.Started = [&m](int chapters) { m.ui.pbar->setMaximum(std::max(0, chapters - 1)); };
    hooks.Progress = [&m](int place) { m.ui.pbar->setValue(place); };
    hooks.CountWords = [&m](const std::string& text) { return m.reports().CountWords(text); };
    const TSeriesEntry entry = JoinWorkToSeries(m.work(), FileName, hooks);
    setCounts(*row, entry.Words, entry.Goal);
    m.ui.pbar->setValue(0);
    setStatus(std::string());
    startTimers();
}

void TSeries::LoadSeries(const std::string& FileName)
{
    TfrmMain& m = main_;
    if (!fileExists(FileName)) {
        NotifyWarning("Trying to load non-existant series!");
        return;
    }
    // A document cut short is refused before its compressed copies rotate and before anything is
    // written back into it.
    if (const TSideDocumentCheck check = CheckSideDocument(TBigIniFile(FileName), std::string());
        !check.Why.empty()) {
        if (asciiUpper(FileName) == asciiUpper(m.work().SeriesFileName)) {
            m.work().SeriesFileName.clear();
            m.ui.lvSeries->clear();
        }
        const std::string folder = backupFolder();
        ShowWarning("Cannot Open File",
                    SideDocumentRefusalText(FileName, check.Why,
                                            {SeriesBackupName(folder, FileName), SeriesLastBackupName(folder, FileName)}));
        return;
    }
    setStatus("Loading Series Document");
    stopTimers();
    m.work().SeriesFileName = FileName;
    m.prefs().Settings.LastSeries = FileName;
    m.ui.lvSeries->clear();
    m.recentFiles().AddToMRU(FileName);
    audit("OPENED", "File");

    const TSeriesContent listed = ReadSeriesContent(FileName);
    const TStrings& content = listed.Works;
    const std::string& current = listed.Current;
    int missing = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        setStatus("Adding Chapter [" + FormatThousands(static_cast<std::int32_t>(i)) + "]");
        if (fileExists(content[i]))
            AddProjectToSeries(content[i]);
        else
            ++missing;
    }

    QTreeWidget& lv = *m.ui.lvSeries;
    if (m.work().ProjectFileName.empty() && !current.empty()) {
        if (Ask("Load Last Opened File From Series?\n\r" + current) == TfrmAsk::ResultYes) {
            // The load names the work itself; a work that cannot be opened leaves none half-named.
            projects_.OpenWork(current);
            const int row = SeriesIndexOf(current);
            if (row >= 0)
                lv.setCurrentItem(lv.topLevelItem(row));
            pump();
        }
    } else if (m.work().ProjectFileName.empty() && !content.empty() && lv.topLevelItemCount() > 0) {
        const std::string first = S(lv.topLevelItem(0)->text(scFileName));
        if (Ask("Load first in series?\n\r" + first) == TfrmAsk::ResultYes) {
            lv.setCurrentItem(lv.topLevelItem(0));
            projects_.OpenWork(first);
        }
    } else if (!m.work().ProjectFileName.empty()) {
        const std::string open = asciiUpper(m.work().ProjectFileName);
        const bool listed = std::any_of(content.begin(), content.end(),
                                        [&open](const std::string& f) { return asciiUpper(f) == open; });
        if (!listed && Ask("Current Project isn't in Series, add it?") == TfrmAsk::ResultYes)
            AddProjectToSeries(m.work().ProjectFileName);
    }

    if (missing > 0)
        NotifyWarning(FormatThousands(missing) + " - Missing Files Removed From Series!");
    setStatus(std::string());
    startTimers();
    m.work().SeriesModified = false;
    m.prefs().Settings.LastSeries = m.work().SeriesFileName;

    rotateBackup();
    showSeriesPage();
    if (writeBackup())
        audit("BACKEDUP", m.work().SeriesFileName);
    Notify(nameOnly(m.work().SeriesFileName) + " - Loaded");
}

void TSeries::SaveSeries(const std::string& FileName)
{
    TfrmMain& m = main_;
    if (FileName.empty())
        return;
    m.recentFiles().AddToMRU(FileName);
    std::vector<std::string> works;
    const QTreeWidget& lv = *m.ui.lvSeries;
    for (int i = 0; i < lv.topLevelItemCount(); ++i)
        works.push_back(S(lv.topLevelItem(i)->text(scFileName)));
    if (std::string why; !SaveSeriesDocument(m.work(), m.prefs(), FileName, works, &why)) {
        ShowWarning("Save Failed", why);
        return;
    }
    m.tmrUpdateTimer();
    setStatus("Saved Series [" + nameOnly(FileName) + "]");
}

void TSeries::RefreshTotals()
{
    TfrmMain& m = main_;
    if (m.work().SeriesFileName.empty())
        return;
    QTreeWidget& lv = *m.ui.lvSeries;
    if (!m.work().ProjectFileName.empty()) {
        const int row = SeriesIndexOf(m.work().ProjectFileName);
        if (row >= 0)
            setCounts(*lv.topLevelItem(row), projects_.ProjectWordCount(), m.work().ProjectGoalValue);
    }
    std::int64_t words = 0;
    std::int64_t goals = 0;
    for (int i = 0; i < lv.topLevelItemCount(); ++i) {
        words += cellNumber(*lv.topLevelItem(i), scDataWC);
        goals += cellNumber(*lv.topLevelItem(i), scGoalData);
    }
    m.ui.hdrSeries->setSectionText(0, Q(SeriesThousands(words)));
    m.ui.hdrSeries->setSectionText(1, Q(SeriesThousands(goals)));
    m.ui.hdrSeries->setSectionText(2, Q(SeriesDifferenceText(words, goals)));
}
