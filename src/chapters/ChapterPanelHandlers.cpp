// What the chapter panel's controls do between two commits.
#include "chapters/ChapterPanel.h"

#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterRecord.h"
#include "chapters/ChaptersFront.h"
#include "elements/ElementsFront.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "window/DateBox.h"
#include "window/WriterText.h"
#include "window/WriterLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

// Column of a chapter row that holds the chapter's GUID. The handlers below use that text as the
// section name in the project ini.
constexpr int kGuidColumn = 2;

// Runs `f` on clicks of a label; labels have no click signal of their own.
class ClickFilter : public QObject {
public:
    // The parent only owns the filter and frees it with the panel, since installEventFilter takes
    // no ownership. The watched label is chosen separately by the caller.
    ClickFilter(QObject* parent, std::function<void()> f, QEvent::Type type = QEvent::MouseButtonRelease,
                bool consume = true)
        : QObject(parent), f_(std::move(f)), type_(type), consume_(consume)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The callback runs before the watched control sees the event. With `consume` false the
        // event then goes on, so the plan box is refilled first and opens its list afterwards.
        if (e->type() == type_) {
            f_();
            if (consume_)
                return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> f_;
    QEvent::Type type_;
    bool consume_;
};

// Reports the pointer entering and leaving a caption.
class HoverFilter : public QObject {
public:
    // Unlike ClickFilter this one swallows nothing, so it can share a caption with a click filter.
    HoverFilter(QObject* parent, std::function<void(bool)> f) : QObject(parent), f_(std::move(f)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Enter || e->type() == QEvent::Leave)
            f_(e->type() == QEvent::Enter);
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void(bool)> f_;
};

} // namespace

// Needs the controls built and the links set, and must run once: a second run would add every
// connection and filter again, and each action would happen twice.
void TChapterPanel::connectHandlers()
{
    auto modified = [this] { work().SetModified(true); };
    // textEdited comes from typing and not from setText, so filling these fields leaves the work
    // unmodified. The three goal fields borrow the title handler for its modified mark; the header
    // is merely redrawn with the same title.
    for (QLineEdit* e : {txtChapter_Title, txtChapter_Goal, txtChapter_Conflict, txtChapter_Outcome})
        connect(e, &QLineEdit::textEdited, this, [this] { txtChapter_TitleChange(); });
    connect(txtChapter_Summary, &QLineEdit::textEdited, this, modified);
    // textChanged also comes from text set by the program, so the document's own modified flag
    // decides whether the work is marked.
    for (QPlainTextEdit* m : {memChapter_Description, memChapter_Notes, memChapter_Plan})
        connect(m, &QPlainTextEdit::textChanged, this, [this, m] {
            if (m->document()->isModified())
                work().SetModified(true);
        });
    // activated comes from the user's choice and not from setCurrentIndex, so showing a record
    // does not mark the work here.
    connect(cboChapter_Status, &QComboBox::activated, this, modified);
    connect(cboChapter_PlanGUID, &QComboBox::activated, this, modified);
    connect(cboChapter_PlanGUID, &QComboBox::activated, this, [this] { cboChapter_PlanGUIDClick(); });
    connect(chkChapterExport, &QCheckBox::clicked, this, modified);
    for (QComboBox* c : {cboChapter_Viewpoint, cboAct, cboChapter_Importance})
        connect(c, &QComboBox::activated, this, [this] { cboChapter_ViewpointChange(); });
    // toggled also fires on setChecked. The header marks and the posted/with-editor exclusion rely
    // on that, and ShowMarks has to block it.
    connect(chkChapter_Disincluded, &QCheckBox::toggled, this, [this] { chkChapter_DisincludedChange(); });
    connect(chkChapter_Posted, &QCheckBox::toggled, this, [this] { chkChapter_PostedChange(); });
    connect(chkChapter_WithEditor, &QCheckBox::toggled, this, [this] { chkChapter_WithEditorChange(); });
    // valueChanged covers fills too, so the figures and the average follow a newly shown chapter.
    // Marking the work hangs on actionTriggered instead, which setValue does not emit.
    for (QScrollBar* bar : sbRating)
        connect(bar, &QScrollBar::valueChanged, this, [this] { sbRating01Change(); });
    connect(btnChapter_CopyID, &QPushButton::clicked, this, [this] { btnChapter_CopyIDClick(); });
    connect(btnTag, &QPushButton::clicked, this, [this] { btnTagClick(); });
    // Every other field the commit reads back marks the work too, so that closing asks to save it:
    // a tag, an arc or a rating changed alone would otherwise be dropped without a question.
    for (QLineEdit* e : {txtChapter_Tags, txtChapter_Arc, txtChapter_OutWith})
        connect(e, &QLineEdit::textEdited, this, modified);
    // Three of these boxes also run cboChapter_ViewpointChange, which does not set the modified
    // mark itself.
    for (QComboBox* c : {txtChapter_Theme, cboChapter_Viewpoint, cboAct, cboChapter_Importance})
        connect(c, &QComboBox::activated, this, modified);
    // lineEdit() is null unless the combo box is editable, so the theme box must be made editable
    // before this runs.
    connect(txtChapter_Theme->lineEdit(), &QLineEdit::textEdited, this, modified);
    for (QScrollBar* bar : sbRating)
        connect(bar, &QScrollBar::actionTriggered, this, modified);
    // The list, date and time signals below fire for program changes as well as the user's, so
    // `filling_` has to tell them apart. Code that fills these controls without setting it would
    // mark the work modified.
    auto filledOrEdited = [this] {
        if (!filling_)
            work().SetModified(true);
    };
    for (QListWidget* l : {lbChapter_ExportWhen, lbChapter_ExportOptions})
        connect(l, &QListWidget::itemChanged, this, filledOrEdited);
    for (TDateBox* d : {deChapter_Starts, deChapter_Ends})
        connect(d, &QDateEdit::dateChanged, this, filledOrEdited);
    for (QTimeEdit* t : {teChapter_Starts, teChapter_Ends})
        connect(t, &QTimeEdit::timeChanged, this, filledOrEdited);
    connect(btnThreeActHelp, &QToolButton::clicked, this, [this] { showThreeActHelp(); });
    connect(btnThreeActHelp1, &QToolButton::clicked, this, [this] { openThreeActLink(); });

    postedMark()->installEventFilter(new ClickFilter(this, [this] { imgPostedClick(); }));
    withEditorMark()->installEventFilter(new ClickFilter(this, [this] { imgWithEditorClick(); }));
    excludedMark()->installEventFilter(
        new ClickFilter(this, [this] { chapters().actContentTagDisincludedExecute(); }));
    // Both title captions rename the chapter.
    for (TWriterLabel* title : {chapterTitle(), navigationTitle()})
        title->installEventFilter(new ClickFilter(this, [this] { chapters().actContentRenameChapterExecute(); }));
    // The filter installed last sees events first. This one passes everything on, so the rename
    // click still reaches the ClickFilter installed above.
    chapterTitle()->installEventFilter(new HoverFilter(this, [this](bool over) { setTitleHover(over); }));
    // This caption's hover look goes through its font, while the one above the editor is restyled
    // through its style sheet.
    navigationTitle()->installEventFilter(new HoverFilter(this, [label = navigationTitle()](bool over) {
        QFont f = label->font();
        f.setUnderline(over);
        f.setItalic(over);
        label->setFont(f);
    }));
    // Programmatic fills of the controls (the chapter switch) leave the work unmodified: only the
    // author's own edits above mark it.
    // The plan list is read each time the box opens: plan entries change between chapters.
    cboChapter_PlanGUID->installEventFilter(
        new ClickFilter(this, [this] { cboChapter_PlanGUIDDropDown(); }, QEvent::MouseButtonPress, false));
}

QTreeWidgetItem* TChapterPanel::selectedRow() const
{
    const auto selected = chapterList()->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// The status handlers return early when this is false. The box itself has already changed by then;
// only the consequences are held back.
bool TChapterPanel::chapterOpen() const
{
    return selectedRow() && !QString::fromStdString(work().ProjectFileName).trimmed().isEmpty() && work().ProjectIni;
}

void TChapterPanel::txtChapter_TitleChange()
{
    // A title cleared while typing leaves the header on the last real title.
    const QString title = txtChapter_Title->text().trimmed();
    // Blankness is judged on the trimmed text, but the header gets the text as typed, spaces
    // included.
    if (!title.isEmpty()) {
        ShowWriterText(*chapterTitle(), txtChapter_Title->text());
        ShowWriterText(*navigationTitle(), txtChapter_Title->text());
    }
    work().SetModified(true);
}

void TChapterPanel::cboChapter_ViewpointChange()
{
    // Reads the viewpoint box whichever of the three connected boxes was used, so choosing an act
    // or importance stores the current viewpoint again.
    const int index = cboChapter_Viewpoint->currentIndex();
    QTreeWidgetItem* row = selectedRow();
    if (index < 0 || !row || !work().ProjectIni)
        return;
    lbChars->setCurrentRow(index);
    // item() returns null past the end. If the box has four entries and the list three GUIDs,
    // index 3 stops here instead of being dereferenced.
    if (index >= lbChars->count())
        return;
    // Only a character the work still has: the choices may not have caught up with a delete yet.
    const QString guid = lbChars->item(index)->text();
    const QTreeWidget* characters = characterList();
    bool known = false;
    for (int i = 0; characters && !known && i < characters->topLevelItemCount(); ++i)
        known = characters->topLevelItem(i)->text(0) == guid;
    // An unknown GUID leaves the stored viewpoint as it was.
    if (known)
        work().ProjectIni->WriteString(S(row->text(kGuidColumn)), chapterkeys::ViewPoint, S(guid));
}

void TChapterPanel::cboChapter_PlanGUIDDropDown()
{
    const QString shown = cboChapter_PlanGUID->currentText();
    // Clearing and refilling moves the current index; the blocker keeps those intermediate changes
    // from reaching listeners.
    const QSignalBlocker quiet(cboChapter_PlanGUID);
    cboChapter_PlanGUID->clear();
    QTreeWidget* plans = planList();
    for (int i = 0; plans && i < plans->topLevelItemCount(); ++i)
        cboChapter_PlanGUID->addItem(plans->topLevelItem(i)->text(0));
    // If the plan shown before is gone, findText gives -1 and the box is left without a choice,
    // which cboChapter_PlanGUIDClick then ignores.
    cboChapter_PlanGUID->setCurrentIndex(cboChapter_PlanGUID->findText(shown));
}

void TChapterPanel::cboChapter_PlanGUIDClick()
{
    if (cboChapter_PlanGUID->currentIndex() < 0 || !selectedRow() || !work().ProjectIni)
        return;
    // The box's entry text is itself the section name of the plan entry. An entry without a title
    // shows as "Plan: Unknown".
    const std::string title = work().ProjectIni->ReadString(S(cboChapter_PlanGUID->currentText()), "Title", "Unknown");
    ShowWriterText(*stChapter_Plan, QStringLiteral("Plan: ") + Q(title));
}

// The order of the tests is the precedence: a chapter both posted and not counted gives 2, and the
// not-counted state shows only when the other two boxes are clear.
int TChapterPanel::StateFromBoxes() const
{
    if (chkChapter_WithEditor->isChecked())
        return 1;
    if (chkChapter_Posted->isChecked())
        return 2;
    if (chkChapter_Disincluded->isChecked())
        return 3;
    return 0;
}

void TChapterPanel::setRowState()
{
    if (QTreeWidgetItem* row = selectedRow()) {
        const int state = StateFromBoxes();
        // The state goes through the work's chapter line, not straight onto the tree row. It is
        // captured by value, so the callback does not depend on the boxes.
        work().ChangeChapterLine(S(row->text(kChapterGuidColumn)), [state](TChapterLine& line) { line.StateIndex = state; });
    }
}

void TChapterPanel::setTitleBackground(const char* colour)
{
    // Only the pointer is kept, and later hover changes read it again, so callers must pass a
    // string literal or other text that outlives the panel.
    titleBackground_ = colour;
    applyTitleStyle();
}

void TChapterPanel::setTitleHover(bool over)
{
    titleHover_ = over;
    applyTitleStyle();
}

void TChapterPanel::applyTitleStyle()
{
    // The caption's colours come from its style sheet, so the hover look has to be written there too.
    const QString hover = titleHover_ ? QStringLiteral(" color: #0000FF; font-style: italic; text-decoration: underline;")
                                      : QStringLiteral(" color: #000080;");
    // setStyleSheet replaces the whole sheet, so state background and hover look are written
    // together each time. Setting just one would lose the other: a posted chapter under the
    // pointer needs both #808080 and the blue underlined text.
    chapterTitle()->setStyleSheet(QStringLiteral("font-weight: bold; background: %1;%2")
                                               .arg(QLatin1String(titleBackground_), hover));
}

void TChapterPanel::chkChapter_DisincludedChange()
{
    if (!chapterOpen())
        return;
    const std::string guid = S(selectedRow()->text(kGuidColumn));
    const bool on = chkChapter_Disincluded->isChecked();
    // This flag is written and the file updated at once, whereas the posted and with-editor
    // handlers write nothing to the ini themselves.
    work().ProjectIni->WriteInteger(guid, chapterkeys::DisIncluded, on ? 1 : 0);
    // A failed update is reported, but the marker, row state and totals still follow the box.
    if (!work().ProjectIni->UpdateFile())
        ShowWarning("Quillaro", work().ProjectIni->LastError());
    excludedMark()->setVisible(on);
    setRowState();
    // The running totals follow at once.
    chapters().actContentRefreshChapterListExecute();
}

void TChapterPanel::chkChapter_PostedChange()
{
    if (!chapterOpen())
        return;
    if (chkChapter_Posted->isChecked()) {
        // If the other box was checked, this runs chkChapter_WithEditorChange before returning,
        // which makes the editor writable and the title white. The grey background and read-only
        // state must therefore be set after it.
        chkChapter_WithEditor->setChecked(false);
        setTitleBackground("#808080");
        chapterEditor()->setReadOnly(true);
        postedMark()->show();
        withEditorMark()->hide();
    } else {
        setTitleBackground("white");
        chapterEditor()->setReadOnly(false);
        postedMark()->hide();
    }
    setRowState();
    refreshControlStates();
}

void TChapterPanel::chkChapter_WithEditorChange()
{
    if (!chapterOpen())
        return;
    const bool on = chkChapter_WithEditor->isChecked();
    if (on) {
        // The mirror case: clearing the posted box runs its handler at once and unlocks the
        // editor, so the lock and background have to come after this line.
        chkChapter_Posted->setChecked(false);
        chapterEditor()->setReadOnly(true);
        setTitleBackground("#C0C0C0");
        postedMark()->hide();
        withEditorMark()->show();
    } else {
        chapterEditor()->setReadOnly(false);
        setTitleBackground("white");
        withEditorMark()->hide();
        // Unchecking discards the text of this field; checking the box again does not bring it
        // back.
        txtChapter_OutWith->clear();
    }
    setRowState();
    // Must precede the focus change, because a disabled field cannot take the focus.
    txtChapter_OutWith->setEnabled(on);
    (on ? static_cast<QWidget*>(txtChapter_OutWith) : chkChapter_Posted)->setFocus();
    refreshControlStates();
}

void TChapterPanel::ShowMarks(bool posted, bool withEditor, bool disIncluded)
{
    {
        // Without the blockers each setChecked would run the status handlers, which write the ini,
        // move the focus and clear the out-with field while a chapter is merely being shown.
        const QSignalBlocker a(chkChapter_Posted), b(chkChapter_WithEditor), c(chkChapter_Disincluded);
        chkChapter_Disincluded->setChecked(disIncluded);
        // A record with both flags set shows as with editor, so the two boxes are never both
        // checked here. The background below follows the same precedence.
        chkChapter_Posted->setChecked(posted && !withEditor);
        chkChapter_WithEditor->setChecked(withEditor);
    }
    excludedMark()->setVisible(disIncluded);
    postedMark()->setVisible(posted && !withEditor);
    withEditorMark()->setVisible(withEditor);
    chapterEditor()->setReadOnly(posted || withEditor);
    setTitleBackground(withEditor ? "#C0C0C0" : posted ? "#808080" : "white");
    txtChapter_OutWith->setEnabled(withEditor);
}

void TChapterPanel::imgPostedClick()
{
    // Flipping the box is enough: its toggled signal runs the handler that does the rest.
    chkChapter_Posted->setChecked(!chkChapter_Posted->isChecked());
}

void TChapterPanel::imgWithEditorClick()
{
    chkChapter_WithEditor->setChecked(!chkChapter_WithEditor->isChecked());
}

void TChapterPanel::sbRating01Change()
{
    int sum = 0;
    for (std::size_t i = 0; i < sbRating.size(); ++i) {
        stRat[i]->setText(QString::number(sbRating[i]->value()));
        sum += sbRating[i]->value();
    }
    // Integer division drops the fraction: ratings 3, 4, 4, 4 and 4 sum to 19 and show 3. The
    // divisor is fixed and must match the size of `sbRating`.
    const int average = sum > 0 ? sum / 5 : 0;
    pbarRating->setValue(average);
    stRatAVG->setText(QString::number(average));
}

void TChapterPanel::btnChapter_CopyIDClick()
{
    QApplication::clipboard()->setText(txtChapter_ID->text());
    ShowNotice("Quillaro", "Chapter ID copied to clipboard!");
}

void TChapterPanel::btnTagClick()
{
    const QString before = txtChapter_Tags->text();
    const std::optional<std::string> tags = elements().EditTagList(S(before));
    // No result and an unchanged list both leave the work unmarked. An empty list returned for a
    // field that had tags counts as a change and clears it.
    if (!tags || Q(*tags) == before)
        return;
    // setText does not emit textEdited, so the connection that marks typed tags does not see this
    // change.
    txtChapter_Tags->setText(Q(*tags));
    // The commit reads the field back; the mark keeps the change from being dropped at close.
    work().SetModified(true);
}
