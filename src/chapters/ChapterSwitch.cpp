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
#include "window/uMain.h"
#include "window/uNotify.h"
#include "chapters/ChapterCommit.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChapterRecord.h"
#include "work/ChapterStore.h"
#include "chapters/EditorArea.h"
#include "chapters/TextCleanup.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "work/ProjectProperties.h"
#include "reports/ReportsFront.h"

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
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
constexpr int kPlainWordsColumn = 3;

TStampTexts nowStamps()
{
    const QDateTime now = platform::clock().now();
    return {platform::shortDateFormat().toText(now.date()), platform::longTimeText(now.time())};
}

bool checked(TfrmMain& m, const char* name)
{
    QAction* a = m.action(QLatin1String(name));
    return a && a->isChecked();
}

// The quick-correct pass over the editor; silent, it asks nothing and sums nothing up.
void quickCorrect(TfrmMain& m, bool silent)
{
    TProofing& proofing = m.chapters().proofing();
    const bool wasSilent = proofing.SilentMode;
    proofing.SilentMode = silent;
    proofing.actEditAutoCorrectExecute();
    proofing.SilentMode = wasSilent;
}

void putWords(TfrmMain& m, QTreeWidgetItem* row)
{
    const int words = m.reports().EditorWords();
    row->setText(kWordsColumn, Q(FormatThousands(words)));
    row->setText(kPlainWordsColumn, QString::number(words));
}

} // namespace

double ChaptersFront::GetDefaultZoom() const
{
    // A setting that is no positive number shows the text at its own size.
    bool ok = false;
    const double zoom = Q(main_.prefs().Settings.DefaultZoom).trimmed().toDouble(&ok);
    return ok && zoom > 0 ? zoom : 1.0;
}

QTreeWidgetItem* ChaptersFront::selectedChapterRow() const
{
    QTreeWidget* lv = main_.ui.lvProject;
    QTreeWidgetItem* row = lv->currentItem();
    if (row && row->isSelected())
        return row;
    const auto selected = lv->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

TChapterRows ChaptersFront::chapterRows() const
{
    const QTreeWidget* lv = main_.ui.lvProject;
    TChapterRows rows;
    rows.reserve(static_cast<std::size_t>(lv->topLevelItemCount()));
    for (int k = 0; k < lv->topLevelItemCount(); ++k) {
        const QTreeWidgetItem* item = lv->topLevelItem(k);
        const auto column = [item](int c) { return c < item->columnCount() ? S(item->text(c)) : std::string(); };
        TChapterRow row;
        row.Title = column(kChapterTitleColumn);
        row.Words = column(kChapterWordsColumn);
        row.GUID = column(kChapterGuidColumn);
        row.Count = column(kChapterCountColumn);
        row.GoalState = column(kChapterGoalStateColumn);
        row.RunningTotal = column(kChapterRunningTotalColumn);
        row.Checked = item->checkState(0) == Qt::Checked;
        row.Selected = item->isSelected();
        row.StateIndex = std::max(0, item->data(0, kStateIndexRole).toInt());
        rows.push_back(std::move(row));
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
        RenameChapterEntry(main_.ui.lvProject->indexOfTopLevelItem(row), guid);
        return guid;
    }
    std::string guid = S(row->text(kGuidColumn));
    if (QString::fromStdString(guid).trimmed().isEmpty()) {
        NotifyWarning("GUID Missing!\nOne has been assigned!");
        guid = NewGUIDString();
        row->setText(kGuidColumn, Q(guid));
        RenameChapterEntry(main_.ui.lvProject->indexOfTopLevelItem(row), guid);
    }
    return guid;
}

TChapterRecord ChaptersFront::shownRecord(const std::string& guid)
{
    TfrmMain& m = main_;
    const int count = m.ui.lvProject->topLevelItemCount();
    TChapterRecord r = ReadChapterRecord(*m.work().ProjectIni, guid, count, nowStamps(), 0);
    panel_->ReadRecord(r);
    r.CurrentPos = m.ui.rtfEditor->SelStart();
    r.Zoom = m.ui.rtfEditor->ZoomFactor();
    r.WordGoal = m.work().ChapterGoalValue;
    if (m.work().ProjectProperties)
        r.LastAuthor = m.work().ProjectProperties->Author;
    if (!m.ui.pnlScene->isHidden())
        r.SceneSelectorHeight = m.ui.pnlScene->height();
    r.ContextPage = m.ui.nbContentPanel->currentIndex();
    r.ViewContext = !m.ui.pnlContext->isHidden();
    return r;
}

bool ChaptersFront::commitShown(TCommitKind kind)
{
    TfrmMain& m = main_;
    QTreeWidget* lv = m.ui.lvProject;
    if (!m.work().ProjectIni || m.CurrentChapterIndex < 0 || m.CurrentChapterIndex >= lv->topLevelItemCount())
        return false;
    QTreeWidgetItem* row = lv->topLevelItem(m.CurrentChapterIndex);
    const std::string guid = repairedGuid(row);
    const int count = lv->topLevelItemCount();
    const bool autoCorrect = kind == TCommitKind::Switch && checked(m, "actSettingsAutoCorrect");
    if (autoCorrect)
        quickCorrect(m, true);
    if (panel_->txtChapter_Title->text().trimmed().isEmpty())
        panel_->txtChapter_Title->setText(Q(DefaultChapterTitle(count)));
    TChapterRecord record = shownRecord(guid);
    if (autoCorrect)
        quickCorrect(m, false);
    // A commit always stamps the chapter's time; when nothing else was written since the last save
    // that is no change for the safety copies (typing and the panel's fields set Modified).
    const bool unchangedSinceSave = m.work().ProjectIni->Revision() == m.work().SavedRevision;
    const TCommitResult r = CommitChapterToDocument(*m.work().ProjectIni, *m.work().Chapters, guid, record, m.ui.rtfEditor->Lines(),
                                                    count, nowStamps(), kind);
    if (!r.committed)
        return false;
    row->setText(0, Q(record.Title));
    putWords(m, row);
    // A save in progress reports its own failure to write.
    if (!m.work().ProjectIni->UpdateFile() && !m.LoadSaveBusy)
        NotifyWarning("The chapter could not be written to the work's file: " + m.work().ProjectIni->LastError());
    if (unchangedSinceSave)
        m.work().SavedRevision = m.work().ProjectIni->Revision();
    return true;
}

void ChaptersFront::SaveCurrentChapter()
{
    const TCommitState state{main_.work().ProjectIni && !main_.work().ProjectFileName.empty(), main_.EditorBusy, main_.LoadSaveBusy,
                             main_.ui.nbProject->currentIndex()};
    if (!CanCommitChapter(state))
        return;
    if (main_.CurrentChapterIndex != -1) {
        main_.EditorBusy = true;
        commitShown(TCommitKind::Save);
        main_.EditorBusy = false;
    }
    editorArea().TakeUndoSnapshot();
    if (main_.CurrentChapterIndex != -1)
        main_.elements().btnRefreshInClick();
}

void ChaptersFront::EditorCleared()
{
    editorArea().TakeUndoSnapshot();
    if (tools_)
        tools().actVersionLoadExecute();
}

void ChaptersFront::ShowNoChapter()
{
    panel_->ShowNoChapter();
    fillChoiceLists();
    if (tools_)
        tools().ClearSceneSelector();
    if (proofing_)
        proofing().ClearSpellingPage();
}

void ChaptersFront::fillChoiceLists()
{
    TfrmMain& m = main_;
    QTreeWidget* lv = m.ui.lvProject;
    // Themes of every chapter, once each (letter case ignored), as the theme box's choices.
    {
        const QString shown = panel_->txtChapter_Theme->currentText();
        const QSignalBlocker quiet(panel_->txtChapter_Theme);
        panel_->txtChapter_Theme->clear();
        for (int i = 0; m.work().ProjectIni && i < lv->topLevelItemCount(); ++i) {
            const QString guid = lv->topLevelItem(i)->text(kGuidColumn).trimmed();
            if (guid.isEmpty())
                continue;
            const QString theme = Q(m.work().ProjectIni->ReadString(S(guid), k::ChapterTheme, "")).trimmed();
            if (!theme.isEmpty() && panel_->txtChapter_Theme->findText(theme, Qt::MatchFixedString) < 0)
                panel_->txtChapter_Theme->addItem(theme);
        }
        panel_->txtChapter_Theme->setCurrentText(shown);
    }
    // The rating names are the work's; with no work open they are the standard ones.
    if (!m.work().ProjectIni || !m.work().ProjectFileName.empty()) {
        static const char* const defaults[] = {"Relevance", "Tension", "Humour", "Quality", "General"};
        for (std::size_t i = 0; i < panel_->stRating.size(); ++i) {
            const std::string key = RatingKey(static_cast<int>(i));
            panel_->stRating[i]->setText(
                Q((m.work().ProjectIni ? m.work().ProjectIni->ReadString("Properties", key, defaults[i]) : defaults[i]) + " : "));
        }
    }
}

void ChaptersFront::fillViewpoints()
{
    // The two lists stay parallel: entry i of both names the same character.
    const QSignalBlocker quiet(panel_->cboChapter_Viewpoint);
    panel_->lbChars->clear();
    panel_->cboChapter_Viewpoint->clear();
    QTreeWidget* chars = main_.ui.lvCharacters;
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
    if (main_.prefs().Settings.DefaultToFirstViewpoint && panel_->cboChapter_Viewpoint->count() > 0) {
        const QSignalBlocker quiet(panel_->cboChapter_Viewpoint);
        panel_->cboChapter_Viewpoint->setCurrentIndex(0);
    }
    panel_->cboChapter_ViewpointChange();
}

void ChaptersFront::loadSelected(QTreeWidgetItem* row)
{
    TfrmMain& m = main_;
    TMainUi& ui = m.ui;
    TChapterPanel& p = *panel_;
    const int count = ui.lvProject->topLevelItemCount();
    const TStampTexts now = nowStamps();
    if (ui.pcFormatTabs->count() > 0)
        ui.pcFormatTabs->setCurrentIndex(0);
    const std::string guid = S(row->text(kGuidColumn));
    TBigIniFile& doc = *m.work().ProjectIni;
    const TChapterRecord r = ReadChapterRecord(doc, guid, count, now, 0);
    p.txtChapter_ID->setText(Q(guid));

    // 0 (or no key) takes the work's default chapter goal; below 0 the writer removed the goal.
    m.work().ChapterGoalValue = r.WordGoal != 0 ? r.WordGoal
                                         : doc.ReadInteger("Options", "DefaultChapterGoal", m.prefs().Settings.DefaultChapterGoal);
    m.reports().GoalReachedFlags.Chapter = true; // a chapter shown at its goal stays quiet

    p.lvFootnotes->clear();
    for (int i = 0; i < ChapterFootnoteCount; ++i) {
        const std::string& note = r.Footnotes[static_cast<std::size_t>(i)];
        if (QString::fromStdString(note).trimmed().isEmpty())
            continue;
        auto* item = new QTreeWidgetItem(p.lvFootnotes);
        item->setText(0, (i < 9 ? QStringLiteral("Footnote 0") : QStringLiteral("Footnote ")) + QString::number(i + 1));
        item->setText(1, Q(note));
        item->setData(0, kImageIndexRole, 63);
    }

    // The panel's own handlers would mark the work modified and write the document: the values
    // shown here come from it.
    const bool wasModified = m.work().IsModified();
    ui.tsChapterTitle->setText(Q(r.Title));
    ui.tsChapterTitle_Nav->setText(ui.tsChapterTitle->text());
    p.ShowRecord(r);
    if (r.SceneSelectorHeight > 0)
        ui.pnlScene->resize(ui.pnlScene->width(), r.SceneSelectorHeight);
    if (r.ContextPage < 1) {
        ui.pnlContext->hide();
        ui.nbContentPanel->setCurrentIndex(0);
    } else {
        ui.pnlContext->setVisible(r.ViewContext);
        ui.nbContentPanel->setCurrentIndex(r.ContextPage);
    }

    // The stored text with straight quotes and no typographic dashes.
    std::vector<std::string> lines = ReadChapterContent(doc, guid);
    for (std::string& line : lines)
        line = CleanChapterText(line, TCleanupKind::QuotesAndDashes);
    // The text is laid out once, when the wrap mode is back (not once without wrap, then again).
    std::optional<TChapterEditor::TLayoutPause> noLayout(std::in_place, *ui.rtfEditor);
    ui.rtfEditor->SetWrapMode(QTextEdit::NoWrap);
    ui.rtfEditor->SetLines(lines);
    m.work().Chapters->SetChapterText(guid, ChapterStore::JoinLines(ui.rtfEditor->Lines()));

    showViewpoint(r.ViewPoint, true);
    if (m.prefs().Settings.ModifyOnLoad) {
        doc.WriteString(guid, k::DateUpdated, now.Date);
        doc.WriteString(guid, k::TimeUpdated, now.Time);
        doc.UpdateFile();
    }
    p.ShowMarks(r.Posted, r.OutWithEditor, r.DisIncluded);
    row->setData(0, kStateIndexRole, p.StateFromBoxes());

    p.txtChapter_Creation->setText(Q(r.DateCreated + " - " + r.TimeCreated));
    p.txtChapter_Modified->setText(Q(r.DateUpdated + " - " + r.TimeUpdated));
    p.txtChapter_LastExported->setText(Q(r.DateLastExported + " - " + r.TimeLastExported));
    p.txtChapter_ExportedCount->setText(Q(FormatThousands(r.ExportCount)));
    QDate created;
    const qint64 days = platform::shortDateFormat().fromText(r.DateCreated, created)
                            ? created.daysTo(platform::clock().today())
                            : 0;
    p.txtChapter_DaysSinceCreated->setText(Q(FormatThousands(static_cast<std::int32_t>(days))));
    p.pcOther->setCurrentIndex(0);
    ui.pcEditor->setCurrentIndex(0);

    ui.rtfEditor->SetWrapMode(checked(m, "actSettingsWordWrap") ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    ui.rtfEditor->SetZoomFactor(r.Zoom > 0 ? r.Zoom : GetDefaultZoom());
    noLayout.reset();
    ui.nbProject->setCurrentIndex(0);
    m.UncheckEditorActions();
    if (QAction* a = m.action(QStringLiteral("actEditorContent")))
        a->setChecked(true);
    ui.rtfEditor->SetSelStart(std::clamp(r.CurrentPos, 0, ui.rtfEditor->TextLength()));
    ui.rtfEditor->SetModified(false);
    putWords(m, row);
    editorArea().TakeUndoSnapshot();
    m.work().SetModified(wasModified);
}

void ChaptersFront::lvProjectClick()
{
    TfrmMain& m = main_;
    if (m.EditorBusy)
        return;
    TMainUi& ui = m.ui;
    QTreeWidget* lv = ui.lvProject;
    ui.pnlChapters->setEnabled(false);
    const int notebookPage = ui.nbProject->currentIndex();
    const int editorPage = ui.pcEditor->currentIndex();
    ui.nbProject->setCurrentIndex(0);
    ui.pcEditor->setCurrentIndex(0);
    lv->setEnabled(false);
    for (QTimer* t : {m.tmrUndo, m.tmrUpdateScenes, m.tmrUpdateCounts, m.tmrSaveToProject})
        t->stop();
    m.EditorBusy = true;

    if (bulkSwitches_ == 0)
        fillChoiceLists();
    QTreeWidgetItem* row = selectedChapterRow();
    if (row && m.work().ProjectIni) {
        // The author chose a chapter before the delayed display of the remembered one came due:
        // that display is dropped, or it would show another chapter over this one, and the refresh
        // would forget the shown chapter while it is pending, so its edits would never be committed.
        m.tmrSelector->stop();
        m.PendingChapterIndex = -1;
        fillViewpoints();
        const int horz = ui.rtfEditor->HorzScrollPos();
        const int vert = ui.rtfEditor->VertScrollPos();
        const double zoom = ui.rtfEditor->ZoomFactor();

        commitShown(TCommitKind::Switch);
        if (m.CurrentChapterIndex >= 0 && lv->indexOfTopLevelItem(row) == m.CurrentChapterIndex) {
            // The shown chapter again: committed, and left where the author was.
            const TChapterRecord r = ReadChapterRecord(*m.work().ProjectIni, S(row->text(kGuidColumn)),
                                                       lv->topLevelItemCount(), nowStamps(), 0);
            {
                const QSignalBlocker quiet(panel_->cboChapter_Status);
                panel_->cboChapter_Status->setCurrentIndex(r.Status);
            }
            if (!r.ViewPoint.empty())
                showViewpoint(r.ViewPoint, false);
            ui.rtfEditor->SetZoomFactor(zoom);
            ui.rtfEditor->SetHorzScrollPos(horz);
            ui.rtfEditor->SetVertScrollPos(vert);
            if (ui.rtfEditor->isEnabled())
                ui.rtfEditor->setFocus();
        } else {
            loadSelected(row);
            ui.rtfEditor->setFocus();
        }
        m.CurrentChapterIndex = lv->indexOfTopLevelItem(row);
        m.LastActivityTick = platform::clock().tickCount();
    }

    // Finish, also when no row was selected.
    ui.pcEditor->setCurrentIndex(editorPage == 1 ? 0 : editorPage);
    // Whatever caused the switch (a click, a key, a command, the delayed display at open), the
    // versions listed are the shown chapter's: Restore and Delete act on them.
    if (tools_)
        tools().actVersionLoadExecute();
    ui.nbProject->setCurrentIndex(notebookPage);
    m.SyncEditorActions();
    lv->setEnabled(true);
    ui.pnlChapters->setEnabled(true);
    m.EditorBusy = false;
    for (QTimer* t : {m.tmrUndo, m.tmrSaveToProject, m.tmrUpdateScenes, m.tmrUpdateCounts, m.tmrUpdate})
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
    TfrmMain& m = main_;
    QTreeWidget* lv = m.ui.lvProject;
    actContentRefreshChapterListExecute();
    // The shown chapter's counts, goal bar and difference at once, not one tick later.
    m.reports().tmrUpdateCountsTimer();
    if (row)
        lv->scrollToItem(row);
    if (tools_)
        tools().btnDoScenesClick();
    tmrSyntaxTimer();
    m.tmrUpdateControlsTimer();
    m.elements().btnRefreshInClick();
}

void ChaptersFront::tmrSaveToProjectTimer()
{
    if (checked(main_, "actSettingsSaveToProject") && !main_.work().ProjectFileName.empty() && main_.work().ProjectIni &&
        selectedChapterRow() && main_.CurrentChapterIndex != -1)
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
    TfrmMain& m = main_;
    panel_ = new TChapterPanel(m);
    QTreeWidget* lv = m.ui.lvProject;
    QObject::connect(lv, &QTreeWidget::itemClicked, &m, [this] { showChosenChapter(); });
    new TKeyedChapterSwitch(lv, [this] { showChosenChapter(); });
    QObject::connect(lv, &QTreeWidget::currentItemChanged, &m, [lv](QTreeWidgetItem* row) {
        if (row)
            lv->scrollToItem(row);
    });
    // The right button shows the chapter popup over the row it selected, then shows that chapter.
    lv->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(lv, &QWidget::customContextMenuRequested, &m, [this, lv](const QPoint& at) {
        if (!selectedChapterRow())
            return;
        if (auto* pop = main_.ui.popProject)
            pop->popup(lv->viewport()->mapToGlobal(at));
        lvProjectClick();
    });
    QObject::connect(m.tmrSaveToProject, &QTimer::timeout, &m, [this] { tmrSaveToProjectTimer(); });
    initChapterList();
    followElementLists();
}

void ChaptersFront::followElementLists()
{
    // Rows name their element by GUID (column 0) and display name (column 1).
    for (QTreeWidget* list : {main_.ui.lvCharacters, main_.ui.lvPlan})
        if (list)
            FollowListChanges(*list->model(), *panel_, 1, [this] { refreshElementChoices(); });
}

void ChaptersFront::refreshElementChoices()
{
    // Without a chapter shown the choices stay empty; the next chapter shown fills them.
    if (panel_->txtChapter_ID->text().isEmpty() || !main_.work().ProjectIni)
        return;
    // The chapter's choice as it holds it (a choice is written at once); a deleted character is
    // no longer offered nor shown as chosen.
    const std::string chosen =
        main_.work().ProjectIni->ReadString(S(panel_->txtChapter_ID->text()), k::ViewPoint, "");
    fillViewpoints();
    showViewpoint(chosen, false);
    panel_->cboChapter_PlanGUIDDropDown();
}
