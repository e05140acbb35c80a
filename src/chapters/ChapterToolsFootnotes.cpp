// Footnotes of the shown chapter: the marks in the text and the definitions list.
#include "chapters/ChapterTools.h"

#include "core/TextRoutines.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uWarning.h"
#include "chapters/ChapterRecord.h"
#include "chapters/ChapterToolDialogs.h"
#include "chapters/ChaptersFront.h"
#include "chapters/TagInserts.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "work/OpenWork.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Inserts footnote marks into the chapter text and edits the list of definitions; the two are
// separate, so neither changes the other. The mark comes from the caption of the triggered action,
// while add and edit take a caption and definition from a modal dialog and write them to a list
// row. Add, edit, delete and clear first ask footnotesChange(), so a chapter that takes no text
// keeps its definitions. After a row is added, edited or deleted, the list is sorted again by
// caption.
constexpr int kFootnoteImage = 63;

void setFootnoteRow(QTreeWidgetItem& row, const QString& caption, const QString& definition)
{
    row.setText(0, caption);
    row.setText(1, definition);
    row.setData(0, Qt::UserRole + 1, kFootnoteImage);
}

} // namespace

// The sender's text is the mark itself, so one handler serves the whole set of footnote actions.
void TChapterTools::actFootnoteInsertExecute(QAction* sender)
{
    TChapterEditor& editor = *chapterEditor();
    // One leading and one trailing blank leave the selection, so the mark follows the word.
    taginsert::TrimSelection(editor);
    // The mark is appended to the selected text, not put in its place: "word" with an action
    // captioned "[1]" becomes "word[1]". If the editor refuses the text, the work is not flagged
    // as modified.
    if (!editor.SetSelText(editor.SelText() + S(sender->text())))
        return;
    // Start plus length is the end of the selection, so typing goes on from there.
    editor.SetSelStart(editor.SelStart() + editor.SelLength());
    work().SetModified(true);
    chapters().tmrSyntaxTimer();
}

// The definitions belong to the shown chapter's record: they change only while its text may.
bool TChapterTools::footnotesChange() const { return chapterEditor()->TakesText(); }

void TChapterTools::actFootnoteAddExecute()
{
    if (!footnotesChange())
        return;
    if (lvFootnotes->topLevelItemCount() >= ChapterFootnoteCount) {
        ShowWarning("Quillaro", "Cannot have more than 20 Footnotes!");
        return;
    }
    TfrmDLGFootnote dlg(window());
    // The row count serves as the zero-based index of the next footnote: with three rows the
    // fourth choice is preset, and the writer cannot change it.
    dlg.cboFootnote->setCurrentIndex(lvFootnotes->topLevelItemCount());
    dlg.cboFootnote->setEnabled(false);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    const QString caption = dlg.cboFootnote->currentText();
    // The count can point at a caption in use once a row from the middle is gone: with the first
    // and third left, index 2 is the third again.
    for (int i = 0; i < lvFootnotes->topLevelItemCount(); ++i)
        if (lvFootnotes->topLevelItem(i)->text(0) == caption) {
            ShowWarning("Quillaro", "You already have a definition for that footnote!\nPlease edit instead.");
            return;
        }
    setFootnoteRow(*new TListRow(lvFootnotes), caption, dlg.memDefinition->text().trimmed());
    lvFootnotes->sortItems(0, Qt::AscendingOrder);
}

void TChapterTools::actFootnoteEditExecute()
{
    QTreeWidgetItem* row = lvFootnotes->currentItem();
    // The current row may be unselected, so both are required before it is edited.
    if (!row || !row->isSelected() || !footnotesChange())
        return;
    TfrmDLGFootnote dlg(window());
    dlg.cboFootnote->setCurrentIndex(dlg.cboFootnote->findText(row->text(0)));
    dlg.memDefinition->setText(row->text(1));
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    setFootnoteRow(*row, dlg.cboFootnote->currentText(), dlg.memDefinition->text().trimmed());
    lvFootnotes->sortItems(0, Qt::AscendingOrder);
}

void TChapterTools::actFootnoteDeleteExecute()
{
    const auto selected = lvFootnotes->selectedItems();
    if (selected.isEmpty() || !footnotesChange())
        return;
    if (Ask("Okay to delete [" + FormatThousands(static_cast<int>(selected.size())) + "] items?") == TfrmAsk::ResultNo)
        return;
    // Going from the last row to the first keeps the indexes still to be visited valid. A taken
    // row no longer belongs to the list, so it is deleted here.
    for (int i = lvFootnotes->topLevelItemCount() - 1; i >= 0; --i)
        if (lvFootnotes->topLevelItem(i)->isSelected())
            delete lvFootnotes->takeTopLevelItem(i);
    lvFootnotes->sortItems(0, Qt::AscendingOrder);
}

void TChapterTools::actFootnoteClearExecute()
{
    if (!footnotesChange())
        return;
    if (Ask("This will clear the footnotes!  Is it okay to continue?") == TfrmAsk::ResultNo)
        return;
    lvFootnotes->clear();
}
