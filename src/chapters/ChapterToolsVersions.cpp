// Chapter versions: the list, the version dialog, restore and the change browser.
#include "chapters/ChapterTools.h"

#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "chapters/ChaptersFront.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterToolDialogs.h"
#include "chapters/ChapterVersions.h"
#include "chapters/EditorArea.h"
#include "chapters/EditorSearch.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "work/OpenWork.h"
#include "window/WriterText.h"
#include "window/WriterLabel.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// Column order of lvVersions. It differs from the field order of TVersionEntry, where the title
// comes before the date, so the entry initialisers below must not follow the columns.
enum { colId = 0, colDate = 1, colTitle = 2, colNote = 3 };

std::string nowText()
{
    const QDateTime now = platform::clock().now();
    return platform::shortDateFormat().toText(now.date()) + " " + platform::longTimeText(now.time());
}

// Gives one string per paragraph, the form in which WriteVersion stores a version.
std::vector<std::string> previewLines(const QTextEdit& edit)
{
    std::vector<std::string> lines;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        lines.push_back(S(b.text()));
    // A QTextDocument always has at least one block, so an empty preview would come out as one
    // empty paragraph. It is turned into an empty list instead.
    if (lines.size() == 1 && lines.front().empty())
        lines.clear();
    return lines;
}

// Counterpart of previewLines: each newline starts a new block, so the paragraphs come back one
// for one.
void setPreviewLines(QTextEdit& edit, const std::vector<std::string>& lines)
{
    QStringList l;
    for (const std::string& s : lines)
        l << Q(s);
    edit.setPlainText(l.join(QLatin1Char('\n')));
}

void setRow(QTreeWidgetItem& row, const TVersionEntry& e)
{
    row.setText(colId, Q(e.Id));
    row.setText(colDate, Q(e.DateTime));
    row.setText(colTitle, Q(e.Title));
    row.setText(colNote, Q(e.Notes));
    row.setData(0, Qt::UserRole + 1, 68);
}

// Copies the font and just the Base and Text colours; the preview keeps the rest of its own
// palette, such as its selection colours.
void takeEditorLook(QTextEdit& preview, const TChapterEditor& editor)
{
    QFont f = editor.font();
    preview.setFont(f);
    QPalette p = preview.palette();
    p.setColor(QPalette::Base, editor.palette().color(QPalette::Base));
    p.setColor(QPalette::Text, editor.palette().color(QPalette::Text));
    preview.setPalette(p);
}

bool blank(const std::string& s) { return Q(s).trimmed().isEmpty(); }

} // namespace

// Puts the change browser back to its start. LastChangeLine at -1 makes the next findChange begin
// at the first paragraph, and the -1 in the character fields makes btnVersionFindNextCharClick do
// nothing until showChange has found a place.
void TChapterTools::resetChangeBrowser()
{
    LastChangeLine = -1;
    ChangeFound = false;
    VersionLine.clear();
    memChangedLine->setPlainText(QStringLiteral("Changes will appear here."));
    pnlChanges->hide();
    ChangeChar = ChangeCharPos = ChangeLineLength = -1;
}

void TChapterTools::actVersionLoadExecute()
{
    // The chapter list may be off for reasons of its own (a switch running): give it back as it was.
    const bool chaptersOn = !chapterList()->testAttribute(Qt::WA_Disabled);
    chapterList()->setEnabled(false);
    TakeEditorLook();
    const int page = editorPages()->currentIndex();
    resetChangeBrowser();
    if (work().ProjectIni) {
        // The present width is the default, so a column with no stored width stays as it is.
        for (int i = 0; i < 4; ++i)
            lvVersions->setColumnWidth(
                i, work().ProjectIni->ReadInteger("Settings", "VersionCol" + std::to_string(i), lvVersions->columnWidth(i)));
    }
    // Another chapter's versions must never stay listed: Restore and Delete act on the list.
    lvVersions->clear();
    rtfVersion->clear();
    const std::string guid = shownChapterGuid();
    QTreeWidgetItem* last = nullptr;
    if (!blank(guid) && work().ProjectIni) {
        // Taken once before the loop, so all versions without a stored date show the same time.
        const std::string fallback = nowText();
        for (const std::string& id : VersionIds(*work().ProjectIni, guid)) {
            last = new TListRow(lvVersions);
            setRow(*last, ReadVersion(*work().ProjectIni, id, fallback));
        }
    }
    // AddVersion appends to the stored list, so the last row is the version added most recently.
    if (last)
        lvVersions->setCurrentItem(last);
    // Called directly so that the preview is filled even if no click follows. With no versions it
    // shows the prompt to select an entry.
    lvVersionsClick();
    editorPages()->setCurrentIndex(page);
    chapterList()->setEnabled(chaptersOn);
}

void TChapterTools::TakeEditorLook() { takeEditorLook(*rtfVersion, *chapterEditor()); }

// Shows the selected version and compares it with the editor. The browser is reset first, because
// its positions belong to the version shown before.
void TChapterTools::lvVersionsClick()
{
    resetChangeBrowser();
    QTreeWidgetItem* row = lvVersions->currentItem();
    if (!row || !row->isSelected()) {
        imgChange->hide();
        imgNoChange->hide();
        rtfVersion->clear();
        lblVersionTitle->setWriterText(QStringLiteral("Please select an entry to view."));
        return;
    }
    const std::string id = S(row->text(colId));
    if (blank(id) || !work().ProjectIni)
        return;
    ShowWriterText(*lblVersionTitle, row->text(colTitle));
    setPreviewLines(*rtfVersion, ReadVersionContent(*work().ProjectIni, id));
    // Compared as plain text, so a difference in formatting alone counts as no change.
    const bool same = chapterEditor()->toPlainText() == rtfVersion->toPlainText();
    imgNoChange->setVisible(same);
    imgChange->setVisible(!same);
    QAction* panel = action(QStringLiteral("actSettingsChangePanel"));
    // If the action does not exist, the panel counts as switched on. showChange and showNoChange
    // follow the same rule.
    if (!same && (!panel || panel->isChecked()))
        pnlChanges->show();
}

// Offers the editor's present text as a new version of the shown chapter. Nothing is added to the
// project's version list until the dialog is accepted.
void TChapterTools::actVersionAddExecute()
{
    const std::string guid = shownChapterGuid();
    if (!projectOpen() || blank(guid))
        return;
    TBigIniFile& doc = *work().ProjectIni;
    // The stored flag means that the author has opted out of the warning, while the dialog reports
    // whether to show it again, hence the negation when it is written.
    if (!doc.ReadBool("Messages", "AddVersionWarn", false)) {
        const bool showAgain = ShowWarningOnce(
            "Quillaro", "Please be aware that adding versions will increase the size of your file!\n\rThe more versions "
                       "you have of a chapter, or the more chapters with versions will increase the size of the file.");
        doc.WriteBool("Messages", "AddVersionWarn", !showAgain);
        // Stored before the version dialog opens, so the choice holds even if that dialog is
        // cancelled.
        doc.UpdateFile();
    }
    TfrmDLGVersion dlg(window());
    dlg.SetHeader(QStringLiteral("Add Entry Editor"));
    takeEditorLook(*dlg.rtfVersion, *chapterEditor());
    dlg.txtGUID->setText(Q(NewGUIDString()));
    dlg.txtDateTime->setText(Q(nowText()));
    // A suggested title numbered from the row count: with two versions listed it starts with
    // "Version [3]". It need not be unique, since versions are told apart by their id.
    dlg.txtTitle->setText(Q("Version [" + FormatThousands(lvVersions->topLevelItemCount() + 1) + "]" + "Chapter - (" +
                            S(shownChapterRow()->text(0)) + ")"));
    const std::string summary = doc.ReadString(guid, "Summary", "");
    dlg.txtNotes->setText(Q(summary.empty() ? std::string("Versioned Chapter") : summary));
    // Taken from the editor rather than from the stored chapter, so words typed since the last
    // save are part of the version.
    setPreviewLines(*dlg.rtfVersion, chapterEditor()->Lines());
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    const TVersionEntry e{S(dlg.txtGUID->text()), S(dlg.txtTitle->text()), S(dlg.txtDateTime->text()),
                          S(dlg.txtNotes->text())};
    AddVersion(doc, guid, e, previewLines(*dlg.rtfVersion));
    doc.UpdateFile();
    auto* row = new TListRow(lvVersions);
    setRow(*row, e);
    // lvVersionsClick works on a row that is both current and selected, so the new row is made the
    // only selected one before the call.
    lvVersions->clearSelection();
    lvVersions->setCurrentItem(row);
    lvVersionsClick();
}

// Changes a stored version in place. The preview is read from the project and the columns from the
// row, and both are written back only on acceptance.
void TChapterTools::actVersionEditExecute()
{
    QTreeWidgetItem* row = lvVersions->currentItem();
    if (!projectOpen() || blank(shownChapterGuid()) || !row)
        return;
    TBigIniFile& doc = *work().ProjectIni;
    TfrmDLGVersion dlg(window());
    dlg.SetHeader(QStringLiteral("Edit ") + row->text(colTitle) + QStringLiteral(" Entry"));
    takeEditorLook(*dlg.rtfVersion, *chapterEditor());
    const std::string id = S(row->text(colId));
    dlg.txtGUID->setText(row->text(colId));
    dlg.txtDateTime->setText(row->text(colDate));
    dlg.txtTitle->setText(row->text(colTitle));
    dlg.txtNotes->setText(row->text(colNote));
    setPreviewLines(*dlg.rtfVersion, ReadVersionContent(doc, id));
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    // The id comes from the row and not from the dialog's field, so the entry goes back to the
    // sections it was read from whatever that field holds.
    const TVersionEntry e{id, S(dlg.txtTitle->text()), S(dlg.txtDateTime->text()), S(dlg.txtNotes->text())};
    WriteVersion(doc, e, previewLines(*dlg.rtfVersion));
    doc.UpdateFile();
    setRow(*row, e);
    lvVersions->setCurrentItem(row);
    lvVersionsClick();
}

void TChapterTools::actVersionDeleteExecute()
{
    const std::string guid = shownChapterGuid();
    const auto selected = lvVersions->selectedItems();
    if (!projectOpen() || blank(guid) || selected.isEmpty())
        return;
    // Both questions say there is no undo: Enter must not destroy anything.
    if (AskDefaultNo("Are you sure you want to delete [" + FormatThousands(static_cast<int>(selected.size())) +
                     "] entries?  There is no undo for this action1") == TfrmAsk::ResultNo)
        return;
    TBigIniFile& doc = *work().ProjectIni;
    // Backwards, because deleting a row shifts the ones after it. The id must be read from the row
    // before the row is deleted.
    for (int i = lvVersions->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = lvVersions->topLevelItem(i);
        if (!row->isSelected())
            continue;
        DeleteVersion(doc, guid, S(row->text(colId)));
        // Each deletion is stored before the next one begins, so the file follows the list row by
        // row.
        doc.UpdateFile();
        delete row;
    }
    doc.UpdateFile();
    // The preview may still hold a deleted version. findChange and refreshChangeIcons take an
    // empty preview to mean that there is nothing to compare.
    rtfVersion->clear();
}

// Replaces the editor's text with the selected version. The order matters: ask, commit the present
// text, check that the version has content, take the undo snapshot, and only then change the
// editor.
void TChapterTools::actVersionRestoreExecute()
{
    QTreeWidgetItem* row = lvVersions->currentItem();
    TChapterEditor& editor = *chapterEditor();
    if (!projectOpen() || blank(shownChapterGuid()) || !row || !editor.TakesText())
        return;
    // Zoom and caret are read before the text is replaced and put back afterwards, so the author
    // stays at about the same place.
    const double zoom = editor.ZoomFactor();
    const int caret = editor.SelStart();
    const std::string title = S(row->text(colTitle));
    if (AskDefaultNo("Are you sure you want to restore (" + title + ")'s content?\n\rThere is no undo for this action!") ==
        TfrmAsk::ResultNo)
        return;
    chapters().SaveCurrentChapter();
    const std::vector<std::string> lines = ReadVersionContent(*work().ProjectIni, S(row->text(colId)));
    // Joined only to see whether any paragraph holds more than white space. The editor is given
    // the separate lines, blank ones included.
    std::string joined;
    for (const std::string& l : lines)
        joined += l;
    if (blank(joined)) {
        ShowWarning("Quillaro", "Version contents were empty so nothing was restored!");
        return;
    }
    // The text the version replaces is what the timed undo brings back.
    chapters().editorArea().TakeUndoSnapshot();
    // If the editor does not take the lines, the method ends here without the message that reports
    // a restore.
    if (!editor.ChangeLines(lines))
        return;
    editor.SetZoomFactor(zoom);
    editor.SetSelStart(caret);
    setChapterPage(0);
    ShowNotice("Quillaro", title + "\n\rHas been restored to the chapter contents!");
}

// Brings one differing paragraph to the front and records where it is for the next search. The
// index must be valid in both lists, which NextChangedLine ensures by stopping at the end of the
// shorter one.
void TChapterTools::showChange(int index, const std::vector<std::string>& version,
                               const std::vector<std::string>& editorLines, int searchStart)
{
    TChapterEditor& editor = *chapterEditor();
    const std::string& v = version[static_cast<std::size_t>(index)];
    const std::string& e = editorLines[static_cast<std::size_t>(index)];
    LastChangeLine = index;
    ChangeFound = true;
    VersionLine = v;
    memChangedLine->setPlainText(Q(v));
    QAction* panel = action(QStringLiteral("actSettingsChangePanel"));
    if (!panel || panel->isChecked())
        pnlChanges->show();
    // The search looks for the editor's own wording, since the version's wording may not occur
    // there. btnVersionFindNextCharClick later compares this same text with VersionLine.
    SearchText() = e;
    setChapterPage(0);
    editor.setFocus();
    // Options left from an earlier search could change which text matches, so they are reset
    // before the paragraph is looked up.
    SetSearchOptions({});
    FindInEditorWithOptionsNoFocus(editor, e, searchStart);
    ChangeLineStart = editor.SelStart();
    // These stay at -1 when NextDifferingChar finds nothing, as when one paragraph merely
    // continues the other. The next-character button then does nothing.
    ChangeLineLength = ChangeCharPos = -1;
    const int j = NextDifferingChar(v, e, 1);
    if (j > 0) {
        // j counts from 1 and editor positions from 0. For "The cat" against "The hat" j is 5;
        // with the paragraph starting at 120 the caret goes to 124, and the panel selects from 4
        // to 5.
        ChangeCharPos = ChangeLineStart + j - 1;
        editor.SetSelStart(ChangeCharPos);
        editor.SetSelLength(1);
        ChangeLineLength = static_cast<int>(Q(e).size());
        ChangeChar = j;
        QTextCursor c = memChangedLine->textCursor();
        c.setPosition(j - 1);
        c.setPosition(j, QTextCursor::KeepAnchor);
        memChangedLine->setTextCursor(c);
    }
}

// Steps through the differing paragraphs. It starts over when asked to, when no change has been
// shown yet, or when the last one shown was the editor's final paragraph: with ten paragraphs and
// LastChangeLine at 9, 9 + 1 reaches the count.
void TChapterTools::findChange(bool fromTop)
{
    QTreeWidgetItem* row = lvVersions->currentItem();
    if (!work().ProjectIni || !row || rtfVersion->toPlainText().isEmpty())
        return;
    TChapterEditor& editor = *chapterEditor();
    const std::vector<std::string> version = ReadVersionContent(*work().ProjectIni, S(row->text(colId)));
    const std::vector<std::string> editorLines = editor.Lines();
    chapters().editorArea().TakeUndoSnapshot();
    QCoreApplication::processEvents();
    if (fromTop || LastChangeLine == -1 || LastChangeLine + 1 >= static_cast<int>(editorLines.size())) {
        LastChangeLine = -1;
        ChangeFound = false;
        VersionLine.clear();
        ChangeChar = ChangeCharPos = -1;
        const int i = NextChangedLine(version, editorLines, 0);
        if (i >= 0)
            showChange(i, version, editorLines, 0);
        else
            showNoChange(version, editorLines);
        return;
    }
    const int i = NextChangedLine(version, editorLines, LastChangeLine + 1);
    if (i < 0)
        return;
    const int caret = editor.SelStart();
    // Starting one past the caret keeps the search from finding the text at the caret again. At
    // the very end of the text there is no further position, so the caret itself is used.
    showChange(i, version, editorLines, caret < editor.TextLength() ? caret + 1 : caret);
}

// Reached when NextChangedLine finds nothing from the top. That does not prove the texts equal,
// since it passes over blank paragraphs and surplus ones at the end, so the whole lists are
// compared to choose the message.
void TChapterTools::showNoChange(const std::vector<std::string>& version, const std::vector<std::string>& editorLines)
{
    // Say what was compared, rather than leave the author wondering whether anything ran.
    const bool same = version == editorLines;
    const QString text = same ? QStringLiteral("No change: the editor holds the selected version's text.")
                              : QStringLiteral("No changed paragraph: the texts differ only in blank "
                                               "paragraphs or in paragraphs added or removed at the end.");
    memChangedLine->setPlainText(text);
    imgNoChange->setVisible(same);
    imgChange->setVisible(!same);
    // The change panel sits below the editor: the editor page comes to the front, as for a change
    // found, or the answer would stay out of sight behind the versions page.
    QAction* panel = action(QStringLiteral("actSettingsChangePanel"));
    if (!panel || panel->isChecked()) {
        pnlChanges->show();
        setChapterPage(0);
    } else {
        // With the panel switched off the answer goes out as a notification, and the page in front
        // stays as it is.
        Notify(S(text));
    }
}

// Repeats the comparison of lvVersionsClick for the icons alone, leaving the preview, the panel
// and the place in the change browser untouched.
void TChapterTools::refreshChangeIcons()
{
    QTreeWidgetItem* row = lvVersions->currentItem();
    if (!row || !row->isSelected() || rtfVersion->toPlainText().isEmpty())
        return;
    const bool same = chapterEditor()->toPlainText() == rtfVersion->toPlainText();
    imgNoChange->setVisible(same);
    imgChange->setVisible(!same);
}

void TChapterTools::actVersionFindFirstExecute() { findChange(true); }
void TChapterTools::actVersionFindNextExecute() { findChange(false); }

// Moves on to the next differing character within the paragraph that showChange found, comparing
// VersionLine with SearchText.
void TChapterTools::btnVersionFindNextCharClick()
{
    const QString search = Q(SearchText());
    // SearchText is shared with the other searches and may hold something else by now; a text
    // shorter than the recorded paragraph is turned away. The last test stops at the end: with
    // seven characters and ChangeChar at 7, none is left to compare.
    if (ChangeChar == -1 || ChangeCharPos == -1 || ChangeLineLength == -1 || blank(VersionLine) ||
        search.trimmed().isEmpty() || search.size() < ChangeLineLength || search.size() <= ChangeChar)
        return;
    // ChangeChar is the 1-based place of the last difference, so the search resumes one character
    // after it.
    const int j = NextDifferingChar(VersionLine, SearchText(), ChangeChar + 1);
    if (j < 0)
        return;
    ChangeChar = j;
    if (j > ChangeLineLength)
        return;
    TChapterEditor& editor = *chapterEditor();
    ChangeCharPos = ChangeLineStart + j - 1;
    editor.SetSelStart(ChangeCharPos);
    editor.SetSelLength(1);
    ChangeLineLength = static_cast<int>(search.size());
    QTextCursor c = memChangedLine->textCursor();
    c.setPosition(j - 1);
    // The end of the selection is capped at the panel's text length, because a cursor cannot be
    // set beyond the end of its document.
    c.setPosition(std::min<int>(j, static_cast<int>(memChangedLine->toPlainText().size())), QTextCursor::KeepAnchor);
    memChangedLine->setTextCursor(c);
}
