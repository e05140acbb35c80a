#include "projects/Series.h"

#include "core/CompressedCopy.h"
#include "core/FileRoutines.h"
#include "window/HeaderBar.h"
#include "window/RecentFiles.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "projects/SafetyCopies.h"
#include "projects/WorkFileCheck.h"
#include "reports/AuditLog.h"
#include "reports/LogViewer.h"
#include "reports/ReportsFront.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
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

constexpr const char* kContent = "Content";
constexpr const char* kProperties = "Properties";

bool fileExists(const std::string& f) { return !f.empty() && QFileInfo(Q(f)).isFile(); }
std::string nameOnly(const std::string& f) { return S(QFileInfo(Q(f)).fileName()); }
std::string baseName(const std::string& f) { return S(QFileInfo(Q(f)).completeBaseName()); }

// Membership compares paths with ASCII letters upper-cased only.
std::string asciiUpper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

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

std::string SeriesThousands(std::int64_t Value)
{
    const bool negative = Value < 0;
    const auto magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(Value)
                                    : static_cast<std::uint64_t>(Value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return negative ? "-" + out : out;
}

std::string SeriesDifferenceText(std::int64_t Words, std::int64_t Goals)
{
    if (Words <= Goals)
        return "-" + SeriesThousands(Goals - Words);
    return "+" + SeriesThousands(Words - Goals);
}

std::string SeriesBackupFolder(const std::string& ProjectBackupDir, const std::string& DefaultBackupDir)
{
    if (!ProjectBackupDir.empty() && QFileInfo(Q(ProjectBackupDir)).isDir())
        return AddBackslash(ProjectBackupDir);
    return AddBackslash(DefaultBackupDir);
}

std::string SeriesBackupName(const std::string& Folder, const std::string& SeriesFileName)
{
    return AddBackslash(Folder) + baseName(SeriesFileName) + ".seriesBak";
}

std::string SeriesLastBackupName(const std::string& Folder, const std::string& SeriesFileName)
{
    return AddBackslash(Folder) + baseName(SeriesFileName) + ".last.seriesBAK";
}

std::string SeriesTempCopyName(const std::string& SeriesFileName)
{
    const QFileInfo info(Q(SeriesFileName));
    return S(info.dir().filePath(info.completeBaseName())) + ".~Stmp";
}

std::string SeriesAuditLine(const std::string& Kind, const std::string& Text)
{
    return platform::dateTimeText(platform::clock().now()) + "|" + Kind + "|" + Text;
}

TSeries::TSeries(TfrmMain& main, ProjectsFront& projects) : main_(main), projects_(projects) {}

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
    AddSeriesAuditEntry(main_.work().SeriesFileName, SeriesAuditLine(Kind, Text));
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
    return SeriesBackupFolder(main_.work().ProjectBackupDir, main_.prefs().Settings.BackupDir);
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

bool TSeries::writeBackup()
{
    const std::string folder = backupFolder();
    QDir().mkpath(Q(folder));
    // The new copy replaces the old one only once it is whole.
    const std::string backup = SeriesBackupName(folder, main_.work().SeriesFileName);
    const std::string temp = SeriesTempCopyName(main_.work().SeriesFileName);
    if (!CopyFileKeepTime(main_.work().SeriesFileName, temp)) {
        QFile::remove(Q(temp));
        return false;
    }
    // CompressFile removes its working copy in every case.
    CompressFile(backup, temp);
    QFile::remove(Q(temp));
    return true;
}

void TSeries::rotateBackup()
{
    const std::string folder = backupFolder();
    const std::string backup = SeriesBackupName(folder, main_.work().SeriesFileName);
    if (!fileExists(backup))
        return;
    const std::string last = SeriesLastBackupName(folder, main_.work().SeriesFileName);
    if (CopyFileKeepTime(backup, last))
        QFile::remove(Q(backup));
}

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
    {
        TBigIniFile work(FileName);
        auto* row = new QTreeWidgetItem(m.ui.lvSeries);
        row->setText(scTitle, Q(work.ReadString(kProperties, "Title", baseName(FileName))));
        row->setText(scFileName, Q(FileName));
        row->setIcon(scTitle, m.style()->standardIcon(QStyle::SP_FileIcon));
        for (int extra = scColumnCount; extra < scColumnCount + 3; ++extra)
            row->setText(extra, QString());

        setStatus("Reading project contents...");
        TStrings chapters;
        work.ReadNumberedList("ChapterList", chapters);
        pump();
        std::int64_t words = work.ReadInteger("Project", "CurrentWC", -1);
        m.ui.pbar->setMaximum(std::max(0, static_cast<int>(chapters.size()) - 1));
        if (words == -1) {
            // Counted once, then cached in the work so the next load need not read its chapters.
            words = 0;
            for (std::size_t i = 0; i < chapters.size(); ++i) {
                const std::string& id = chapters[i];
                m.ui.pbar->setValue(static_cast<int>(i));
                setStatus("Reading chapter " + work.ReadString(id, "Title", std::string()));
                pump();
                TStrings lines;
                work.ReadNumberedList(id + "_Content", lines);
                std::string text;
                for (std::size_t l = 0; l < lines.size(); ++l)
                    text += (l ? "\r\n" : "") + lines[l];
                words += m.reports().CountWords(text);
                work.WriteInteger("Project", "CurrentWC", static_cast<std::int32_t>(
                                                              std::min<std::int64_t>(words, INT32_MAX)));
            }
        }
        setCounts(*row, words, work.ReadInteger("Project", "WordGoal", 0));
        m.work().SeriesModified = true;
        audit("ADDED", FileName);
        work.WriteString("Project", "SeriesDoc", m.work().SeriesFileName);
        // The open work's document is written back whole later; it must not undo these keys.
        if (m.work().ProjectIni && asciiUpper(m.work().ProjectFileName) == asciiUpper(FileName)) {
            m.work().ProjectIni->WriteString("Project", "SeriesDoc", m.work().SeriesFileName);
            if (m.work().ProjectIni->ReadInteger("Project", "CurrentWC", -1) == -1)
                m.work().ProjectIni->WriteInteger("Project", "CurrentWC", work.ReadInteger("Project", "CurrentWC", 0));
        }
    }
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

    TStrings content;
    std::string current;
    {
        const TBigIniFile doc(FileName);
        doc.ReadNumberedList(kContent, content);
        current = doc.ReadString(kProperties, "Current", std::string());
    }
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
    m.work().SeriesFileName = FileName;
    TSafetyCopyState blackBox;
    blackBox.BlackBox = m.prefs().Settings.EnableBlackBox;
    blackBox.BlackBoxDir = m.prefs().Paths.BlackBoxDir;
    CopyToBlackBox(blackBox, FileName);
    audit("SAVED", "File");
    m.recentFiles().AddToMRU(FileName);
    m.prefs().Settings.LastSeries = m.work().SeriesFileName;

    {
        TBigIniFile doc(FileName);
        if (doc.ReadFailed()) {
            ShowWarning("Save Failed", "The series could not be read back from " + FileName + "\n" + doc.LastError());
            return;
        }
        TStrings works;
        TStrings seen;
        const QTreeWidget& lv = *m.ui.lvSeries;
        for (int i = 0; i < lv.topLevelItemCount(); ++i) {
            const std::string path = S(lv.topLevelItem(i)->text(scFileName));
            if (!fileExists(path) || std::find(seen.begin(), seen.end(), asciiUpper(path)) != seen.end())
                continue;
            seen.push_back(asciiUpper(path));
            works.push_back(path);
        }
        doc.WriteString(kProperties, "Current", m.work().ProjectFileName);
        doc.WriteNumberedList(kContent, works);
        doc.WriteString(kProperties, "ModifiedOn", platform::dateTimeText(platform::clock().now()));
        // A failed write keeps the series marked as changed, so nothing is lost silently.
        if (!doc.UpdateFile()) {
            ShowWarning("Save Failed", "The series could not be saved to " + FileName + "\n" + doc.LastError());
            return;
        }
    }
    writeBackup();
    m.work().SeriesModified = false;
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
