// The single-chapter commands of the chapter list besides adding and deleting: move, rename, show,
// exclusion from the word count, the posted address and the notes and plan panes.
#include "chapters/ChaptersFront.h"

#include "chapters/ChapterPanel.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/TimerPause.h"
#include "chapters/uDLGRenameChapter.h"
#include "platform/Desktop.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"

#include <QCheckBox>
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QUrl>

namespace {

constexpr int kGuidColumn = 2; // sub-item 1

// Goes by the selection, not by the current row, since a tree can have a current row that is not
// selected. Null means nothing is selected, and callers must test for it.
QTreeWidgetItem* selectedRow(const QTreeWidget* lv)
{
    const auto selected = lv->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// True for an empty string and for one made only of spaces, tabs and line ends; " a" is not blank.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

} // namespace

// Moves the selected chapter by step places, -1 towards the start and 1 towards the end. The order
// is fixed: commit the shown chapter, forget its row, move, then show the selection again.
void ChaptersFront::moveSelectedChapter(int step)
{
    projects().SaveCurrentChapter();
    // The move applies only while the first of the side pages is in front. On another page the
    // chapter has been saved, but the order stays as it is.
    if (projectPanes()->currentIndex() != 0)
        return;
    // The shown chapter is committed already; it must not be written again into a moved row.
    shownChapterIndex() = -1;
    QTreeWidget* lv = chapterList();
    if (QTreeWidgetItem* row = selectedRow(lv)) {
        const int from = lv->indexOfTopLevelItem(row);
        const int to = from + step;
        // The ends of the list do not wrap. Among five rows, moving row 0 up gives -1 and moving
        // row 4 down gives 5; both are refused.
        if (to >= 0 && to < lv->topLevelItemCount()) {
            // The move is made in the work's chapter order, which the list view shows; moving only
            // the tree item would leave the two out of step.
            work().MoveEntry(TRecordList::Chapters, from, to);
            // Leaves the moved row as the one selected row, so that the switch below and a
            // repeated move act on the same chapter.
            lv->clearSelection();
            lv->setCurrentItem(row);
            row->setSelected(true);
        }
    }
    // Needed even when nothing moved, because the shown index was cleared above and the editor
    // must be tied to a row again.
    projects().lvProjectClick();
    work().SetModified(true);
}

void ChaptersFront::actContentMoveUpExecute() { moveSelectedChapter(-1); }

void ChaptersFront::actContentMoveDownExecute() { moveSelectedChapter(1); }

void ChaptersFront::actContentRenameChapterExecute()
{
    if (!work().ProjectIni)
        return;
    // The dialog runs its own event loop, in which these timers could otherwise fire halfway
    // through the rename.
    TTimerPause pause({autoSaveTimer(), updateTimer(), countsTimer(), scenesTimer()});
    QTreeWidgetItem* row = selectedRow(chapterList());
    if (row) {
        const QString guid = row->text(kGuidColumn);
        QLineEdit* titleField = panel().txtChapter_Title;
        TfrmDLGRenameChapter dlg(titleField ? titleField->text() : row->text(0), guid, window());
        if (platform::showModal(dlg) == QDialog::Accepted) {
            const QString title = dlg.txtChapterTitle->text();
            // Trimming serves only this test. A title of three spaces is refused, while one with
            // two leading spaces is stored with them.
            if (title.trimmed().isEmpty()) {
                ShowWarning("Quillaro", "Cannot rename to blank!");
            } else {
                // Kept as typed: leading blanks are the author's layout.
                work().ChangeChapterLine(S(guid), [&title](TChapterLine& line) { line.Title = S(title); });
                // The new title goes to the list record, the panel's field and the document
                // section, so that all three agree.
                if (titleField)
                    titleField->setText(title);
                work().ProjectIni->WriteString(S(guid), "Title", S(title));
                work().ProjectIni->UpdateFile();
            }
        }
    }
    // Reached after a cancel, a refused title or no selection as well. The update timer is still
    // paused at this point, so the controls are refreshed by a direct call.
    updateControlsNow();
}

void ChaptersFront::actContentEditExecute()
{
    if (!blank(work().ProjectFileName) && work().ProjectIni && selectedRow(chapterList()))
        projects().lvProjectClick();
}

void ChaptersFront::actContentTagDisincludedExecute()
{
    // Toggling the box triggers storing, so there must be a selected chapter and a document to
    // store into before it is touched.
    if (!selectedRow(chapterList()) || !work().ProjectIni || blank(work().ProjectFileName))
        return;
    // Its own change handler stores the chapter's "DisIncluded" key and updates the marks.
    if (QCheckBox* box = panel().chkChapter_Disincluded)
        box->setChecked(!box->isChecked());
}

void ChaptersFront::actContentPostedURLExecute()
{
    if (blank(work().ProjectFileName) || !work().ProjectIni)
        return;
    const QString address = Q(work().ProjectIni->ReadString("Properties", "PostedURL", "")).trimmed();
    // A work without a posted address is ordinary and passes silently; only an address that is
    // present but unusable brings the warning.
    if (address.isEmpty())
        return;
    // Only web addresses: a work from elsewhere must not make the desktop open a file or program.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // All three tests are needed. Text without a scheme can still parse as a valid relative URL,
    // and a web scheme can come without a host; both end in the warning.
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
        !url.host().isEmpty())
        platform::openUrl(url);
    else
        NotifyWarning("Malformed URL\n" + S(address));
}

// The action's check mark is the record of whether the pane is open: checked means hide, unchecked
// means show the given page. Whoever calls this must make sure the mark has not already been
// flipped by the click.
void ChaptersFront::toggleContextPane(const char* actionName, int page, QWidget* memo)
{
    QAction* a = action(QLatin1String(actionName));
    if (!a)
        return;
    if (a->isChecked()) {
        // Setting the mark from code emits toggled but not triggered, so the handler is not
        // entered again.
        a->setChecked(false);
        contextPane()->setVisible(false);
        contextPages()->setCurrentIndex(0);
    } else {
        a->setChecked(true);
        contextPane()->setVisible(true);
        contextPages()->setCurrentIndex(page);
        if (memo) {
            // Only the family is taken from the editor; the memo keeps its own font size. The
            // palette below likewise takes just the text and background colours.
            QFont font = memo->font();
            font.setFamily(chapterEditor()->font().family());
            memo->setFont(font);
            QPalette colours = memo->palette();
            const QPalette editor = chapterEditor()->palette();
            colours.setColor(QPalette::Text, editor.color(QPalette::Text));
            colours.setColor(QPalette::Base, editor.color(QPalette::Base));
            memo->setPalette(colours);
        }
    }
    QCoreApplication::processEvents();
}

void ChaptersFront::actContentViewNotesExecute() { toggleContextPane("actContentViewNotes", 2, contextNotesMemo()); }

void ChaptersFront::actContentViewPlanExecute() { toggleContextPane("actContentViewPlan", 1, contextPlanMemo()); }

void ChaptersFront::initChapterCommands()
{
    using Handler = void (ChaptersFront::*)();
    // Maps action names to handlers. A name for which the window has no action is skipped when
    // connecting, so a misspelt entry leaves its command dead without an error.
    const std::pair<const char*, Handler> commands[] = {
        {"actContentAdd", &ChaptersFront::actContentAddExecute},
        {"actContentInsertChapter", &ChaptersFront::actContentInsertChapterExecute},
        {"actContentAddMultipleChapters", &ChaptersFront::actContentAddMultipleChaptersExecute},
        {"actContentMoveUp", &ChaptersFront::actContentMoveUpExecute},
        {"actContentMoveDown", &ChaptersFront::actContentMoveDownExecute},
        {"actContentRenameChapter", &ChaptersFront::actContentRenameChapterExecute},
        {"actContentEdit", &ChaptersFront::actContentEditExecute},
        {"actContentTagDisincluded", &ChaptersFront::actContentTagDisincludedExecute},
        {"actContentPostedURL", &ChaptersFront::actContentPostedURLExecute},
        {"actContentMulti", &ChaptersFront::actContentMultiExecute},
    };
    for (const auto& [name, handler] : commands)
        if (QAction* a = action(QLatin1String(name)))
            QObject::connect(a, &QAction::triggered, window(), [this, h = handler] { (this->*h)(); });
    // The check mark is the pane's state before the click, so Qt's own toggle is undone first.
    for (const auto& [name, handler] :
         {std::pair<const char*, Handler>{"actContentViewNotes", &ChaptersFront::actContentViewNotesExecute},
          std::pair<const char*, Handler>{"actContentViewPlan", &ChaptersFront::actContentViewPlanExecute}})
        if (QAction* a = action(QLatin1String(name))) {
            // Qt has flipped the mark before this runs. With the pane hidden, a click arrives with
            // checked true; the mark is put back to false, and toggleContextPane then sees a
            // closed pane and opens it.
            QObject::connect(a, &QAction::triggered, window(), [this, a, h = handler](bool checked) {
                a->setChecked(!checked);
                (this->*h)();
            });
            a->setEnabled(true);
        }
    // These two can be enabled from the start because their handlers do nothing harmful without a
    // document or a selected chapter: each tests for both itself.
    for (const char* name : {"actContentRenameChapter", "actContentTagDisincluded"})
        if (QAction* a = action(QLatin1String(name)))
            a->setEnabled(true);
    // "Sort Content" has no effect: the chapter list keeps the author's own order. A command that
    // could only ever stay greyed out is not offered.
    if (QAction* a = action(QStringLiteral("actContentSort")))
        a->setVisible(false);
}
