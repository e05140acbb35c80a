// The periodic refresh of the main window: enabling, status texts, caption and idle reminder.
#include "window/ControlRefresh.h"
#include "window/HeaderBar.h"
#include "window/MainActionTable.h"
#include "window/Ribbon.h"
#include "core/TextRoutines.h"
#include "window/uMain.h"
#include "window/WriterLabel.h"
#include "window/uNotify.h"
#include "window/WriterText.h"
#include "projects/ProjectsFront.h"
#include "projects/Series.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChapterTools.h"
#include "chapters/ChaptersFront.h"
#include "reports/ReportsFront.h"

#include <QLabel>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A null list counts as one with no selection, so callers can pass a list that has not been built.
bool hasSelectedRow(const QTreeWidget* lv) { return lv && !lv->selectedItems().isEmpty(); }

// More than blanks: a character above the space.
bool holdsText(const QString& s)
{
    // Codes up to 32 are the space and the control characters. U+2029 is what
    // QTextCursor::selectedText puts in place of a line break, so without that test a selection of
    // empty paragraphs would pass as text.
    for (QChar c : s)
        if (c.unicode() > 32 && c != QChar(0x2029) && c != QChar::Nbsp)
            return true;
    return false;
}

QString groupThousands(int n) { return Q(FormatThousands(n)); }

} // namespace

QObject* TfrmMain::namedObject(const char* name)
{
    // The map is filled when it is empty, from the objects that have a name at that moment; one
    // created or named afterwards is not found until the map is emptied and filled again. Where
    // two objects share a name, the one findChildren lists first is kept. The pointers are plain,
    // so a named object has to outlive its entry.
    if (named_.isEmpty()) {
        for (QObject* o : findChildren<QObject*>())
            if (!o->objectName().isEmpty() && !named_.contains(o->objectName()))
                named_.insert(o->objectName(), o);
    }
    return named_.value(QLatin1String(name), nullptr);
}

// Takes one snapshot of what the commands depend on, so that all flags are computed from the same
// moment. It changes nothing itself; the const_cast serves to reach chapters() from a const
// method.
TRefreshState TfrmMain::currentRefreshState() const
{
    auto* self = const_cast<TfrmMain*>(this);
    TRefreshState s;
    s.file = !work().ProjectFileName.empty();
    s.chapter = hasSelectedRow(ui.lvProject);
    const QTextCursor cur = ui.rtfEditor->textCursor();
    s.selection = cur.hasSelection();
    // Two separate facts: three selected blanks set selection but not textSelection.
    s.textSelection = s.selection && holdsText(cur.selectedText());
    s.series = !work().SeriesFileName.empty();
    const TChapterPanel& panel = self->chapters().panel();
    // Either box is enough to lock the chapter. Both pointers may be null, and a missing box does
    // not lock.
    for (const QCheckBox* chk : {panel.chkChapter_Posted, panel.chkChapter_WithEditor})
        if (chk)
            s.locked = s.locked || chk->isChecked();
    // With no chapter shown the editor takes no text, from the keyboard or from a command.
    s.locked = s.locked || ui.rtfEditor->isReadOnly();
    s.loadSaveBusy = LoadSaveBusy;
    s.editorBusy = EditorBusy;
    s.quickSearchText = holdsText(ui.txtSearch->text());
    s.quickSearchRows = ui.lvQuickSearch->topLevelItemCount();
    s.favRows = ui.lvFavs->topLevelItemCount();
    s.rowFavs = hasSelectedRow(ui.lvFavs);
    // Without a footnote list both footnote fields keep the defaults of TRefreshState.
    if (const QTreeWidget* fn = panel.lvFootnotes) {
        s.footnoteRows = fn->topLevelItemCount();
        s.rowFootnotes = hasSelectedRow(fn);
    }
    s.chapterRows = ui.lvProject->topLevelItemCount();
    s.rowNotes = hasSelectedRow(ui.lvNotes);
    s.rowPlan = hasSelectedRow(ui.lvPlan);
    s.rowDefinitions = hasSelectedRow(ui.lvDefinitions);
    s.rowDocu = hasSelectedRow(ui.lvDocu);
    s.rowOrganizations = hasSelectedRow(ui.lvOrganizations);
    s.rowCharacters = hasSelectedRow(ui.lvCharacters);
    s.rowItems = hasSelectedRow(ui.lvItems);
    s.rowLocations = hasSelectedRow(ui.lvLocations);
    s.rowVersions = hasSelectedRow(self->chapters().tools().lvVersions);
    s.rowSeries = hasSelectedRow(ui.lvSeries);
    s.ebookConverter = ebookConverterReady();
    s.lastSearch = !work().LastSearch.empty();
    return s;
}

// Goes in stages. The clock is updated on each call; while TimersPaused is set nothing else is.
// Without a work only the command states are looked after, and with one the commands, captions,
// check marks and visible buttons all follow the snapshot s.
void TfrmMain::tmrUpdateControlsTimer()
{
    // The clock of the status bar runs with or without a work.
    mainStatus().ShowDateTime();
    if (TimersPaused)
        return;
    if (!work().ProjectIni) {
        // A window whose work went (the batch exporter ends with none) keeps none of its commands:
        // each would do nothing. The window starts with them off, so only a change turns them off.
        // A series opened without a work keeps its own commands, as its rows are selected.
        TRefreshState none;
        none.work = false;
        none.series = !work().SeriesFileName.empty();
        // A selected series row counts only while a series file is open, so a row left selected
        // after closing does not enable the series commands.
        none.rowSeries = none.series && hasSelectedRow(ui.lvSeries);
        const auto shown = [this](const char* name) {
            const QAction* a = action(QLatin1String(name));
            return a && a->isEnabled();
        };
        // Three actions stand for the whole set, which is applied only when one of them differs
        // from the wanted state. Just after a work closes actFileSave is still enabled, so the
        // flags are applied; on the next call it is off, and if the two series actions match as
        // well nothing is done.
        if (shown("actFileSave") || shown("actSeriesProperties") != none.series ||
            shown("actSeriesEdit") != none.rowSeries)
            applyEnabledFlags(none);
        return;
    }
    mainStatus().UpdateKeyIndicators(*ui.hdrChapter);
    if (tmrSelector->isActive())
        CurrentChapterIndex = -1;

    const TRefreshState s = currentRefreshState();
    applyEnabledFlags(s);

    ui.stQuickSearch->setText(QStringLiteral("Quick Search: ") + groupThousands(s.quickSearchRows) +
                              QStringLiteral(" results"));
    ui.stFavs->setText(QStringLiteral("Favorites Editor: ") + groupThousands(s.favRows) + QStringLiteral(" items"));

    const QTextCursor cur = ui.rtfEditor->textCursor();
    // Both numbers count from 0, so a cursor at the very start shows row 0 and column 0. A row is
    // a paragraph: a long one wrapped over several screen lines is still one row.
    ui.hdrChapter->setSectionText(0, QStringLiteral("Row : ") + QString::number(cur.blockNumber()));
    ui.hdrChapter->setSectionText(1, QStringLiteral("Col : ") + QString::number(cur.positionInBlock()));

    const TChapterPanel& panel = chapters().panel();
    if (panel.txtChapter_OutWith && panel.chkChapter_WithEditor)
        panel.txtChapter_OutWith->setEnabled(panel.chkChapter_WithEditor->isChecked());

    TMainStatus& status = mainStatus();
    status.setPanelText(TMainStatus::PanelModified, work().IsModified() ? QStringLiteral("Modified") : QString());
    status.setPanelText(TMainStatus::PanelFile, s.file ? QFileInfo(Q(work().ProjectFileName)).fileName()
                                                       : QStringLiteral("No current file, please create or open one!"));

    // With s.chapter true the list had a selected item when the snapshot was taken, which first()
    // needs. With no row selected both labels keep their last text.
    if (s.chapter) {
        const QString title = ui.lvProject->selectedItems().first()->text(0);
        const QString mark = work().IsModified() ? QStringLiteral(" - *") : QString();
        ShowWriterText(*ui.tsChapterTitle, title, mark);
        ShowWriterText(*ui.tsChapterTitle_Nav, title, mark);
    }

    // Unlocked, a right click opens the program's edit menu (the editor asks for it as a custom menu).
    ui.rtfEditor->setContextMenuPolicy(s.locked ? Qt::NoContextMenu : Qt::CustomContextMenu);

    // Check marks of the context pane's pages.
    const int contextPage = ui.nbContentPanel->currentIndex();
    // The numbers are page positions in nbContentPanel: spelling 0, plan 1, notes 2. Plan and
    // notes have two actions each, and both are set on every pass, so the check mark also goes
    // from the page that was left. A name without an action is skipped.
    for (auto [name, page] : {std::pair{"mnuContextSpell", 0}, std::pair{"mnuContextPlan", 1},
                              std::pair{"actContentViewPlan", 1}, std::pair{"mnuContextNotes", 2},
                              std::pair{"actContentViewNotes", 2}})
        if (auto* a = qobject_cast<QAction*>(namedObject(name)))
            a->setChecked(contextPage == page);

    const bool moreTools = ui.pnlTools && ui.pnlTools->tag() == 1;
    // The month is asked for on each pass, so a window left open overnight gains or loses the
    // November items without a restart.
    const bool november = platform::clock().today().month() == 11;
    // A name may belong to a widget or to an action, so both are tried; an unknown name does
    // nothing.
    auto show = [this](const char* name, bool visible) {
        if (auto* w = qobject_cast<QWidget*>(namedObject(name)))
            w->setVisible(visible);
        else if (auto* a = qobject_cast<QAction*>(namedObject(name)))
            a->setVisible(visible);
    };
    // These pointers are set outside BuildMainUi and start as null, hence the test before each
    // use. The same holds for the editor buttons below.
    for (QWidget* b : {ui.btnFormatting, ui.btnSelection, ui.btnOther, ui.btnProofing})
        if (b)
            b->setVisible(moreTools);
    if (ui.pnlNanoWri)
        ui.pnlNanoWri->setVisible(november);
    for (const char* n : {"mnuNano", "sepNano"})
        show(n, november);
    for (QWidget* b : {ui.btnEditorOrg, ui.btnEditorDict, ui.btnEditorNotes, ui.btnEditorPlan, ui.btnEditorDocu})
        if (b)
            b->setVisible(MoreButtons);
}

void TfrmMain::applyEnabledFlags(const TRefreshState& s)
{
    // Kept for rtfEditorSelectionChanged, which compares it with the editor to see whether the
    // flags are out of date. It has to be stored on each application, whoever calls.
    enabledForSelection_ = s.selection;
    for (const TEnableFlag& f : ComputeEnabledFlags(s)) {
        QObject* o = namedObject(f.name);
        // A command that nothing handles would look as if it worked; it stays off.
        if (auto* a = qobject_cast<QAction*>(o))
            a->setEnabled(f.enabled && ActionHasHandler(a));
        else if (auto* w = qobject_cast<QWidget*>(o)) {
            w->setEnabled(f.enabled);
            // A tool-bar drop-down is its bar's own action too, listed in the bar's overflow menu.
            if (auto* b = qobject_cast<QToolButton*>(w); b && b->defaultAction() && b->defaultAction()->objectName().isEmpty())
                b->defaultAction()->setEnabled(f.enabled);
        }
    }
}

void TfrmMain::rtfEditorSelectionChanged()
{
    // The periodic refresh alone left the look-ups and the other selection commands off for up to
    // a second after a double-click, so a shortcut pressed at once did nothing. Only a selection
    // appearing or going changes them; a selection being dragged wider does not.
    if (TimersPaused || !work().ProjectIni || ui.rtfEditor->textCursor().hasSelection() == enabledForSelection_)
        return;
    // Applying the flags also stores the new selection state. When a selection appears, true
    // differs from the stored false and the flags are applied once; as it is dragged wider, true
    // equals true and the test above returns.
    applyEnabledFlags(currentRefreshState());
}

// Does the slower upkeep: count-down, idle time, the follower timers, and the spelling and word
// count of the selection.
void TfrmMain::tmrUpdateTimer()
{
    if (TimersPaused || !work().ProjectIni || reports().SecondTickHeld())
        return;
    ui.pbar->setVisible(true);
    // Disabled only while both flags are set; one of them alone leaves the button usable.
    if (QWidget* b = ui.btnBookmarks)
        b->setEnabled(!(EditorBusy && LoadSaveBusy));
    // The counting timer is halted for the length of this method and started again on its last
    // line. The early return comes before the stop, so it cannot leave that timer halted; a return
    // added further down would.
    tmrUpdateCounts->stop();
    // Works in one direction: an edited document marks the work as modified, but an unmodified one
    // does not clear the mark, since other parts of the work may have changed.
    if (ui.rtfEditor->document()->isModified())
        work().SetModified(true);

    // Count-down display.
    const QString zero = QStringLiteral("00:00:00");
    // 3725 seconds give 01:02:05. QTime wraps at midnight, so 86400 seconds would show 00:00:00
    // again.
    auto secondsText = [](int seconds) { return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss")); };
    // A running count-down shows the panel in blue. A stopped one with time left shows that time
    // in red, and 0 shows red zeros without hiding the panel.
    if (tmrCountDown->isActive() && CountDownSeconds > 0) {
        if (ui.pnlTimer->isHidden())
            ui.pnlTimer->show();
        ui.pbarTimer->setValue(CountDownSeconds);
        ui.stTimer->setText(secondsText(CountDownSeconds));
        ui.stTimer->setStyleSheet(QStringLiteral("color: #0000FF;"));
    } else {
        ui.stTimer->setStyleSheet(QStringLiteral("color: #FF0000;"));
        ui.stTimer->setText(CountDownSeconds > 0 ? secondsText(CountDownSeconds) : zero);
    }
    // The value -1 stands for no count-down. It has already passed through the red branch above,
    // so this test must come after it to put back black zeros and hide the panel.
    if (CountDownSeconds == -1) {
        ui.stTimer->setStyleSheet(QStringLiteral("color: #000000;"));
        ui.stTimer->setText(zero);
        ui.pnlTimer->hide();
    }

    // Idle time and the idle reminder.
    const std::uint32_t idle = TickDiff(platform::clock().tickCount(), LastActivityTick);
    ui.hdrChapter->setSectionText(6, Q(FormatElapsed(idle)));
    // A result of 0 means that no reminder is due. Any other minute is stored after the reminder
    // is shown and passed in on the next call, which is how the function knows the last one given.
    if (const int m = IdleReminderMinute(idle, LastPokeMinute, !work().ProjectFileName.empty())) {
        reports().ShowIdlePoke();
        LastPokeMinute = m;
    }

    // Hourly and achievement watchers run while auto-save runs.
    for (QTimer* follower : {tmrHourly, tmrArchiCheck}) {
        // The test for a stopped follower is needed because start() on a running QTimer begins its
        // interval anew; called on each pass, it would keep the follower from ever firing.
        if (tmrAutoSave->isActive() && !follower->isActive())
            follower->start();
        else if (!tmrAutoSave->isActive())
            follower->stop();
    }

    // Trimming lets a word selected together with a blank beside it be looked up without that
    // blank. A selection of blanks alone becomes empty and gets the placeholder texts.
    const QString selected = ui.rtfEditor->textCursor().selectedText().trimmed();
    if (!selected.isEmpty()) {
        ui.hdrChapter->setSectionText(5, selected + (chapters().IsKnownWord(S(selected))
                                                         ? QStringLiteral(" - Correct")
                                                         : QStringLiteral(" - Wrong")));
        ui.hdrChapter->setSectionText(7, groupThousands(reports().CountWords(S(selected))));
    } else {
        ui.hdrChapter->setSectionText(5, QStringLiteral("Spell Check Select with Mouse"));
        ui.hdrChapter->setSectionText(7, QStringLiteral("000,000"));
    }
    projects().series().RefreshTotals();
    tmrUpdateCounts->start();
}

// Names the project and series in the captions. The series is read before the test for a work,
// because a series can be open without one and the window title then still needs it.
void TfrmMain::tmrUpdateTitleTimer()
{
    if (TimersPaused)
        return;
    const QString series = Q(work().SeriesFileName);
    if (!work().ProjectIni) {
        // A window emptied of its work (New without a file, the batch exporter) names none.
        ShowWriterText(*ui.stProject, NoWorkProjectCaptionText());
        ShowWriterTitle(*this, NoWorkCaption(series, work().SeriesModified));
        return;
    }
    const QString project = Q(work().ProjectFileName);
    ShowWriterText(*ui.stSeries, SeriesCaptionText(series, work().SeriesModified));
    ShowWriterText(*ui.stProject, ProjectCaptionText(project, work().IsModified()));
    ShowWriterTitle(*this, BuildMainCaption(series, work().SeriesModified, project, work().IsModified()));
}

void TfrmMain::tmrZeroTimer()
{
    // During loading or saving the bar shows progress, so it must not be set back to zero halfway.
    if (LoadSaveBusy || TimersPaused)
        return;
    ui.pbar->setValue(0);
    // Handles waiting events at once, so other timers and user input can run inside this call.
    // Code added after it could not assume that the window's state is unchanged.
    QApplication::processEvents();
}

void TfrmMain::UncheckEditorActions()
{
    // The order of names does not matter here, as all are cleared. setChecked emits toggled but
    // not triggered, so handlers connected to triggered do not run.
    for (const char* name : {"actEditorContent", "actEditorCharacters", "actEditorItems", "actEditorLocations",
                             "actEditorWelcome", "actEditorOrganizations", "actEditorNotes", "actEditorPlan",
                             "actEditorDictionary", "actEditorDocuments"})
        if (auto* a = qobject_cast<QAction*>(namedObject(name)))
            a->setChecked(false);
}

void TfrmMain::SyncEditorActions()
{
    UncheckEditorActions();
    // Here the order does matter: the position is the page number in nbProject, as BuildMainUi
    // adds the pages. Page 5 gives actEditorWelcome and page 7 actEditorDictionary. The list in
    // UncheckEditorActions is ordered differently and cannot be used in its place.
    static const char* const pages[] = {"actEditorContent", "actEditorCharacters", "actEditorItems",
                                        "actEditorLocations", "actEditorOrganizations", "actEditorWelcome",
                                        "actEditorNotes", "actEditorDictionary", "actEditorPlan",
                                        "actEditorDocuments"};
    const int page = ui.nbProject->currentIndex();
    // currentIndex() is -1 for an empty stack, and 10 is the length of the table. Outside that
    // range all the actions stay unchecked.
    if (page >= 0 && page < 10)
        if (auto* a = qobject_cast<QAction*>(namedObject(pages[page])))
            a->setChecked(true);
}
