// The chapter switch: commits the chapter the editor shows, then shows the selected row's chapter
// in the editor and the chapter panel. Re-entry is refused through EditorBusy.
#include "chapters/ChapterTools.h"
#include "chapters/ChaptersFront.h"
#include "elements/ElementsFront.h"
#include "chapters/Proofing.h"

#include "core/FileRoutines.h"
#include "core/ListFollower.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/WriterRows.h"
#include "core/CaseBlindLists.h"
#include "window/uNotify.h"
#include "chapters/ChapterCommit.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChapterRecord.h"
#include "work/ChapterStore.h"
#include "chapters/EditorArea.h"
#include "chapters/PaneHeight.h"
#include "chapters/TextCleanup.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "work/ProjectProperties.h"
#include "reports/ReportsFront.h"
#include "window/WriterText.h"
#include "window/WriterLabel.h"

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <optional>

namespace k = chapterkeys;

namespace {

constexpr int kWordsColumn = 1;
constexpr int kGuidColumn = 2;

TStampTexts nowStamps()
{
    const QDateTime now = platform::clock().now();
    return {platform::shortDateFormat().toText(now.date()), platform::longTimeText(now.time())};
}

bool checked(QAction* a)
{
    return a && a->isChecked();
}

// The quick-correct pass over the editor; silent, it asks nothing and sums nothing up.
void quickCorrect(TProofing& proofing, bool silent)
{
    const bool wasSilent = proofing.SilentMode;
    proofing.SilentMode = silent;
    proofing.actEditAutoCorrectExecute();
    proofing.SilentMode = wasSilent;
}

// The editor's words as the chapter's count.
void putWords(TChapterLine& line, int words)
{
    line.Words = FormatThousands(words);
    line.Count = std::to_string(words);
}

} // namespace

double ChaptersFront::GetDefaultZoom() const
{
    // A setting that is no positive number shows the text at its own size.
    bool ok = false;
    const double zoom = Q(prefs().Settings.DefaultZoom).trimmed().toDouble(&ok);
    return ok && zoom > 0 ? zoom : 1.0;
}

QTreeWidgetItem* ChaptersFront::selectedChapterRow() const
{
    QTreeWidget* lv = chapterList();
    QTreeWidgetItem* row = lv->currentItem();
    if (row && row->isSelected())
        return row;
    const auto selected = lv->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

TChapterRows ChaptersFront::chapterRows() const
{
    TChapterRows rows = work().ChapterRows();
    // Which rows are chosen is the list's own state; the work keeps none of it.
    const QTreeWidget* lv = chapterList();
    for (std::size_t k = 0; k < rows.size() && static_cast<int>(k) < lv->topLevelItemCount(); ++k) {
        const QTreeWidgetItem* item = lv->topLevelItem(static_cast<int>(k));
        rows[k].Checked = item->checkState(0) == Qt::Checked;
        rows[k].Selected = item->isSelected();
        rows[k].StateIndex = std::max(0, rows[k].StateIndex);
    }
    return rows;
}

std::string ChaptersFront::repairedGuid(QTreeWidgetItem* row)
{
    // A row must have the GUID column; a row without sub-items gets the full set.
    if (row->columnCount() <= 1) {
        NotifyWarning("Malformed Chapter, attempting to fix!");
        const std::string guid = NewGUIDString();
        row->setText(kWordsColumn, QString());
        row->setText(kGuidColumn, Q(guid));
        for (int c = kGuidColumn + 1; c <= kGuidColumn + 7; ++c)
            row->setText(c, QString());
        RenameChapterEntry(chapterList()->indexOfTopLevelItem(row), guid);
        return guid;
    }
    std::string guid = S(row->text(kGuidColumn));
    if (QString::fromStdString(guid).trimmed().isEmpty()) {
        NotifyWarning("GUID Missing!\nOne has been assigned!");
        guid = NewGUIDString();
        row->setText(kGuidColumn, Q(guid));
        RenameChapterEntry(chapterList()->indexOfTopLevelItem(row), guid);
    }
    return guid;
}

TChapterRecord ChaptersFront::shownRecord(const std::string& guid)
{
    const int count = chapterList()->topLevelItemCount();
    TChapterRecord r = ReadChapterRecord(*work().ProjectIni, guid, count, nowStamps(), 0);
    panel_->ReadRecord(r);
    r.CurrentPos = chapterEditor()->SelStart();
    r.Zoom = chapterEditor()->ZoomFactor();
    r.WordGoal = work().ChapterGoalValue;
    if (work().ProjectProperties)
        r.LastAuthor = work().ProjectProperties->Author;
    if (scenePane_)
        r.SceneSelectorHeight = scenePane_->Height();
    if (versionPane_)
        r.VersionHeight = versionPane_->Height();
    r.ContextPage = contextPages()->currentIndex();
    r.ViewContext = !contextPane()->isHidden();
    return r;
}

bool ChaptersFront::commitShown(TCommitKind kind)
{
    QTreeWidget* lv = chapterList();
    if (!work().ProjectIni || shownChapterIndex() < 0 || shownChapterIndex() >= lv->topLevelItemCount())
        return false;
    QTreeWidgetItem* row = lv->topLevelItem(shownChapterIndex());
    const std::string guid = repairedGuid(row);
    const int count = lv->topLevelItemCount();
    const bool autoCorrect = kind == TCommitKind::Switch && checked(action(QStringLiteral("actSettingsAutoCorrect")));
    if (autoCorrect)
        quickCorrect(proofing(), true);
    if (panel_->txtChapter_Title->text().trimmed().isEmpty())
        panel_->txtChapter_Title->setText(Q(DefaultChapterTitle(count)));
    TChapterRecord record = shownRecord(guid);
    if (autoCorrect)
        quickCorrect(proofing(), false);
    // A commit always stamps the chapter's time; when nothing else was written since the last save
    // that is no change for the safety copies (typing and the panel's fields set Modified).
    const bool unchangedSinceSave = work().ProjectIni->Revision() == work().SavedRevision;
    std::vector<std::string> lines = chapterEditor()->Lines();
    const TCommitResult r = CommitChapterToDocument(*work().ProjectIni, *work().Chapters, guid, record, lines,
                                                    count, nowStamps(), kind, panel_->ShownAsSeen.get());
    if (!r.committed)
        return false;
    panel_->ShownAsSeen = std::make_shared<TChapterShown>(TChapterShown{guid, record, std::move(lines)});
    const int words = reports().EditorWords();
    work().ChangeChapterLine(guid, [&](TChapterLine& line) {
        line.Title = record.Title;
        putWords(line, words);
    });
    // A save in progress reports its own failure to write.
    if (!work().ProjectIni->UpdateFile() && !loadSaveBusy())
        NotifyWarning("The chapter could not be written to the work's file: " + work().ProjectIni->LastError());
    if (unchangedSinceSave)
        work().SavedRevision = work().ProjectIni->Revision();
    return true;
}

void ChaptersFront::SaveCurrentChapter()
{
    const TCommitState state{work().ProjectIni && !work().ProjectFileName.empty(), editorBusy(), loadSaveBusy(),
                             projectPanes()->currentIndex()};
    if (!CanCommitChapter(state))
        return;
    if (shownChapterIndex() != -1) {
        editorBusy() = true;
        commitShown(TCommitKind::Save);
        editorBusy() = false;
    }
    editorArea().TakeUndoSnapshot();
    if (shownChapterIndex() != -1)
        elements().btnRefreshInClick();
}

void ChaptersFront::EditorCleared()
{
    editorArea().TakeUndoSnapshot();
    if (tools_)
        tools().actVersionLoadExecute();
}

void ChaptersFront::ShowNoChapter()
{
    panel_->ShownAsSeen.reset();
    panel_->ShowNoChapter();
    // Text typed with no chapter shown would belong to none: no commit keeps it, and a save would
    // say it was saved. The next chapter shown makes the editor writable again (unless posted or
    // out with the editor).
    chapterEditor()->setReadOnly(true);
    fillChoiceLists();
    if (tools_)
        tools().ClearSceneSelector();
    if (proofing_)
        proofing().ClearSpellingPage();
}

void ChaptersFront::fillChoiceLists()
{
    QTreeWidget* lv = chapterList();
    // Themes of every chapter, once each (letter case ignored), as the theme box's choices.
    {
        const QString shown = panel_->txtChapter_Theme->currentText();
        const QSignalBlocker quiet(panel_->txtChapter_Theme);
        panel_->txtChapter_Theme->clear();
        TIgnoringCaseSet held;
        for (int i = 0; work().ProjectIni && i < lv->topLevelItemCount(); ++i) {
            const QString guid = lv->topLevelItem(i)->text(kGuidColumn).trimmed();
            if (guid.isEmpty())
                continue;
            const QString theme = Q(work().ProjectIni->ReadString(S(guid), k::ChapterTheme, "")).trimmed();
            if (!theme.isEmpty() && held.Add(theme))
                panel_->txtChapter_Theme->addItem(theme);
        }
        panel_->txtChapter_Theme->setCurrentText(shown);
    }
    // The rating names are the work's; with no work open they are the standard ones.
    if (!work().ProjectIni || !work().ProjectFileName.empty()) {
        static const char* const defaults[] = {"Relevance", "Tension", "Humour", "Quality", "General"};
        for (std::size_t i = 0; i < panel_->stRating.size(); ++i) {
            const std::string key = RatingKey(static_cast<int>(i));
            ShowWriterText(*panel_->stRating[i],
                           Q(work().ProjectIni ? work().ProjectIni->ReadString("Properties", key, defaults[i]) : defaults[i]),
                           QStringLiteral(" : "));
        }
    }
}

void ChaptersFront::fillViewpoints()
{
    // The two lists stay parallel: entry i of both names the same character.
    const QSignalBlocker quiet(panel_->cboChapter_Viewpoint);
    panel_->lbChars->clear();
    panel_->cboChapter_Viewpoint->clear();
    QTreeWidget* chars = characterList();
    for (int i = 0; chars && i < chars->topLevelItemCount(); ++i) {
        panel_->lbChars->addItem(chars->topLevelItem(i)->text(0));
        panel_->cboChapter_Viewpoint->addItem(chars->topLevelItem(i)->text(1));
    }
}

void ChaptersFront::showViewpoint(const std::string& viewPoint, bool fallBack)
{
    int index = -1;
    if (!viewPoint.empty()) {
        const auto found = panel_->lbChars->findItems(Q(viewPoint), Qt::MatchExactly);
        if (!found.isEmpty())
            index = panel_->lbChars->row(found.first());
    }
    {
        const QSignalBlocker quiet(panel_->cboChapter_Viewpoint);
        panel_->cboChapter_Viewpoint->setCurrentIndex(index);
    }
    if (index >= 0 || !fallBack)
        return;
    // An unknown or missing viewpoint becomes the first character, and is written as such.
    if (prefs().Settings.DefaultToFirstViewpoint && panel_->cboChapter_Viewpoint->count() > 0) {
        const QSignalBlocker quiet(panel_->cboChapter_Viewpoint);
        panel_->cboChapter_Viewpoint->setCurrentIndex(0);
    }
    panel_->cboChapter_ViewpointChange();
}

void ChaptersFront::loadSelected(QTreeWidgetItem* row)
{
    TChapterPanel& p = *panel_;
    const int count = chapterList()->topLevelItemCount();
    const TStampTexts now = nowStamps();
    if (formatTabs()->count() > 0)
        formatTabs()->setCurrentIndex(0);
    const std::string guid = S(row->text(kGuidColumn));
    TBigIniFile& doc = *work().ProjectIni;
    const TChapterRecord r = ReadChapterRecord(doc, guid, count, now, 0);
    p.txtChapter_ID->setText(Q(guid));

    // 0 (or no key) takes the work's default chapter goal; below 0 the writer removed the goal.
    work().ChapterGoalValue = r.WordGoal != 0 ? r.WordGoal
                                         : doc.ReadInteger("Options", "DefaultChapterGoal", prefs().Settings.DefaultChapterGoal);
    reports().GoalReachedFlags.Chapter = true; // a chapter shown at its goal stays quiet

    p.lvFootnotes->clear();
    for (int i = 0; i < ChapterFootnoteCount; ++i) {
        const std::string& note = r.Footnotes[static_cast<std::size_t>(i)];
        if (QString::fromStdString(note).trimmed().isEmpty())
            continue;
        auto* item = new TListRow(p.lvFootnotes);
        item->setText(0, (i < 9 ? QStringLiteral("Footnote 0") : QStringLiteral("Footnote ")) + QString::number(i + 1));
        item->setText(1, Q(note));
        item->setData(0, kImageIndexRole, 63);
    }

    // The panel's own handlers would mark the work modified and write the document: the values
    // shown here come from it.
    const bool wasModified = work().IsModified();
    ShowWriterText(*chapterTitle(), Q(r.Title));
    ShowWriterText(*navigationTitle(), Q(r.Title));
    p.ShowRecord(r);
    if (scenePane_)
        scenePane_->Show(r.SceneSelectorHeight);
    if (versionPane_)
        versionPane_->Show(r.VersionHeight);
    if (r.ContextPage < 1) {
        contextPane()->hide();
        contextPages()->setCurrentIndex(0);
    } else {
        contextPane()->setVisible(r.ViewContext);
        contextPages()->setCurrentIndex(r.ContextPage);
    }
    // The pane's two commands are checked as this chapter shows it, so that the next one hides or
    // shows what the writer sees.
    for (const auto& [name, page] : {std::pair("actContentViewPlan", 1), std::pair("actContentViewNotes", 2)})
        if (QAction* a = action(QLatin1String(name)))
            a->setChecked(!contextPane()->isHidden() && contextPages()->currentIndex() == page);

    // The stored text with straight quotes and no typographic dashes.
    std::vector<std::string> lines = ReadChapterContent(doc, guid);
    for (std::string& line : lines)
        line = CleanChapterText(line, TCleanupKind::QuotesAndDashes);
    // The text is laid out once, when the wrap mode is back (not once without wrap, then again).
    std::optional<TChapterEditor::TLayoutPause> noLayout(std::in_place, *chapterEditor());
    chapterEditor()->SetWrapMode(QTextEdit::NoWrap);
    chapterEditor()->SetLines(lines);
    work().Chapters->SetChapterText(guid, ChapterStore::JoinLines(chapterEditor()->Lines()));

    showViewpoint(r.ViewPoint, true);
    if (prefs().Settings.ModifyOnLoad) {
        doc.WriteString(guid, k::DateUpdated, now.Date);
        doc.WriteString(guid, k::TimeUpdated, now.Time);
        doc.UpdateFile();
    }
    p.ShowMarks(r.Posted, r.OutWithEditor, r.DisIncluded);
    const int state = p.StateFromBoxes();
    work().ChangeChapterLine(guid, [state](TChapterLine& line) { line.StateIndex = state; });

    p.txtChapter_Creation->setText(Q(r.DateCreated + " - " + r.TimeCreated));
    p.txtChapter_Modified->setText(Q(r.DateUpdated + " - " + r.TimeUpdated));
    p.txtChapter_LastExported->setText(Q(r.DateLastExported + " - " + r.TimeLastExported));
    p.txtChapter_ExportedCount->setText(Q(FormatThousands(r.ExportCount)));
    QDate created;
    const qint64 days = platform::shortDateFormat().fromStoredText(r.DateCreated, created)
                            ? created.daysTo(platform::clock().today())
                            : 0;
    p.txtChapter_DaysSinceCreated->setText(Q(FormatThousands(static_cast<std::int32_t>(days))));
    p.pcOther->setCurrentIndex(0);
    editorPages()->setCurrentIndex(0);

    chapterEditor()->SetWrapMode(checked(action(QStringLiteral("actSettingsWordWrap"))) ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    chapterEditor()->SetZoomFactor(r.Zoom > 0 ? r.Zoom : GetDefaultZoom());
    noLayout.reset();
    projectPanes()->setCurrentIndex(0);
    uncheckEditorActions();
    if (QAction* a = action(QStringLiteral("actEditorContent")))
        a->setChecked(true);
    chapterEditor()->SetSelStart(std::clamp(r.CurrentPos, 0, chapterEditor()->TextLength()));
    chapterEditor()->SetModified(false);
    const int words = reports().EditorWords();
    work().ChangeChapterLine(guid, [words](TChapterLine& line) { putWords(line, words); });
    editorArea().TakeUndoSnapshot();
    work().SetModified(wasModified);
    panel_->ShownAsSeen = std::make_shared<TChapterShown>(TChapterShown{guid, shownRecord(guid), chapterEditor()->Lines()});
}

void ChaptersFront::lvProjectClick()
{
    if (editorBusy())
        return;
    QTreeWidget* lv = chapterList();
    chaptersPanel()->setEnabled(false);
    const int notebookPage = projectPanes()->currentIndex();
    const int editorPage = editorPages()->currentIndex();
    projectPanes()->setCurrentIndex(0);
    editorPages()->setCurrentIndex(0);
    lv->setEnabled(false);
    for (QTimer* t : {undoTimer(), scenesTimer(), countsTimer(), saveToProjectTimer()})
        t->stop();
    editorBusy() = true;

    if (bulkSwitches_ == 0)
        fillChoiceLists();
    QTreeWidgetItem* row = selectedChapterRow();
    if (row && work().ProjectIni) {
        // The author chose a chapter before the delayed display of the remembered one came due:
        // that display is dropped, or it would show another chapter over this one, and the refresh
        // would forget the shown chapter while it is pending, so its edits would never be committed.
        selectorTimer()->stop();
        pendingChapterIndex() = -1;
        fillViewpoints();
        const int horz = chapterEditor()->HorzScrollPos();
        const int vert = chapterEditor()->VertScrollPos();
        const double zoom = chapterEditor()->ZoomFactor();

        commitShown(TCommitKind::Switch);
        if (shownChapterIndex() >= 0 && lv->indexOfTopLevelItem(row) == shownChapterIndex()) {
            // The shown chapter again: committed, and left where the author was.
            const TChapterRecord r = ReadChapterRecord(*work().ProjectIni, S(row->text(kGuidColumn)),
                                                       lv->topLevelItemCount(), nowStamps(), 0);
            {
                const QSignalBlocker quiet(panel_->cboChapter_Status);
                panel_->cboChapter_Status->setCurrentIndex(r.Status);
            }
            if (!r.ViewPoint.empty())
                showViewpoint(r.ViewPoint, false);
            chapterEditor()->SetZoomFactor(zoom);
            chapterEditor()->SetHorzScrollPos(horz);
            chapterEditor()->SetVertScrollPos(vert);
            if (chapterEditor()->isEnabled())
                chapterEditor()->setFocus();
        } else {
            loadSelected(row);
            chapterEditor()->setFocus();
        }
        shownChapterIndex() = lv->indexOfTopLevelItem(row);
        lastActivityTick() = platform::clock().tickCount();
    }

    // Finish, also when no row was selected.
    editorPages()->setCurrentIndex(editorPage == 1 ? 0 : editorPage);
    // Whatever caused the switch (a click, a key, a command, the delayed display at open), the
    // versions listed are the shown chapter's: Restore and Delete act on them.
    if (tools_)
        tools().actVersionLoadExecute();
    projectPanes()->setCurrentIndex(notebookPage);
    syncEditorActions();
    lv->setEnabled(true);
    chaptersPanel()->setEnabled(true);
    editorBusy() = false;
    for (QTimer* t : {undoTimer(), saveToProjectTimer(), scenesTimer(), countsTimer(), updateTimer()})
        t->start();
    if (bulkSwitches_ == 0)
        refreshAfterSwitch(row);
}

ChaptersFront::TBulkSwitches::TBulkSwitches(ChaptersFront& chapters) : chapters_(chapters)
{
    ++chapters_.bulkSwitches_;
}

ChaptersFront::TBulkSwitches::~TBulkSwitches()
{
    if (--chapters_.bulkSwitches_ > 0)
        return;
    chapters_.fillChoiceLists();
    chapters_.refreshAfterSwitch(chapters_.selectedChapterRow());
}

void ChaptersFront::refreshAfterSwitch(QTreeWidgetItem* row)
{
    QTreeWidget* lv = chapterList();
    actContentRefreshChapterListExecute();
    // The shown chapter's counts, goal bar and difference at once, not one tick later.
    reports().tmrUpdateCountsTimer();
    if (row)
        lv->scrollToItem(row);
    if (tools_)
        tools().btnDoScenesClick();
    tmrSyntaxTimer();
    refreshControlStates();
    elements().btnRefreshInClick();
}

void ChaptersFront::tmrSaveToProjectTimer()
{
    if (checked(action(QStringLiteral("actSettingsSaveToProject"))) && !work().ProjectFileName.empty() && work().ProjectIni &&
        selectedChapterRow() && shownChapterIndex() != -1)
        SaveCurrentChapter();
}

namespace {

// Shows the chapter whose row a key moved to (arrows, Page Up/Down, Home, End, a typed letter), as
// a click does: otherwise the list would select one chapter while the editor holds another, and
// commands on the selected row would miss the shown chapter's edits.
class TKeyedChapterSwitch : public QObject {
public:
    TKeyedChapterSwitch(QTreeWidget* list, std::function<void()> show)
        : QObject(list), list_(list), show_(std::move(show))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != list_ || event->type() != QEvent::KeyPress || inside_)
            return false;
        // The list handles the key first (delivered here once more, past this filter); the switch
        // follows when the key moved to another row.
        const QTreeWidgetItem* before = list_->currentItem();
        inside_ = true;
        QCoreApplication::sendEvent(list_, event);
        inside_ = false;
        const QTreeWidgetItem* now = list_->currentItem();
        if (now && now != before && now->isSelected())
            show_();
        return true;
    }

private:
    QTreeWidget* list_;
    std::function<void()> show_;
    bool inside_ = false;
};

} // namespace

void ChaptersFront::initChapterSwitch()
{
    panel_ = new TChapterPanel(panelLinks());
    if (auto* split = qobject_cast<QSplitter*>(scenePanel()->parentWidget()))
        scenePane_ = new TPaneHeight(split, scenePanel());
    QTreeWidget* lv = chapterList();
    QObject::connect(lv, &QTreeWidget::itemClicked, window(), [this] { showChosenChapter(); });
    new TKeyedChapterSwitch(lv, [this] { showChosenChapter(); });
    QObject::connect(lv, &QTreeWidget::currentItemChanged, window(), [lv](QTreeWidgetItem* row) {
        if (row)
            lv->scrollToItem(row);
    });
    // The right button shows the chapter popup over the row it selected, then shows that chapter.
    lv->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(lv, &QWidget::customContextMenuRequested, window(), [this, lv](const QPoint& at) {
        if (!selectedChapterRow())
            return;
        if (auto* pop = projectPopup())
            pop->popup(lv->viewport()->mapToGlobal(at));
        lvProjectClick();
    });
    QObject::connect(saveToProjectTimer(), &QTimer::timeout, window(), [this] { tmrSaveToProjectTimer(); });
    initChapterList();
    followElementLists();
}

void ChaptersFront::followElementLists()
{
    // Rows name their element by GUID (column 0) and display name (column 1).
    for (QTreeWidget* list : {characterList(), planList()})
        if (list)
            FollowListChanges(*list->model(), *panel_, 1, [this] { refreshElementChoices(); });
}

void ChaptersFront::refreshElementChoices()
{
    // Without a chapter shown the choices stay empty; the next chapter shown fills them.
    if (panel_->txtChapter_ID->text().isEmpty() || !work().ProjectIni)
        return;
    // The chapter's choice as it holds it (a choice is written at once); a deleted character is
    // no longer offered nor shown as chosen.
    const std::string chosen =
        work().ProjectIni->ReadString(S(panel_->txtChapter_ID->text()), k::ViewPoint, "");
    fillViewpoints();
    showViewpoint(chosen, false);
    panel_->cboChapter_PlanGUIDDropDown();
}
