// Find, Find Again, the quick find box and Replace in the shown chapter.
#include "chapters/ChapterTools.h"

#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "window/uNotify.h"
#include "chapters/ChapterToolDialogs.h"
#include "chapters/EditorSearch.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "work/OpenWork.h"
#include "core/ProgramSettings.h"

#include <QAction>
#include <QLineEdit>

namespace {

// The settings section shared by the find and replace dialogs; under another name the choices
// already stored would not be found.
constexpr char kDialogs[] = "Dialogs";

} // namespace

// Searches from the top of the chapter, wherever the caret is. The term and options are stored
// before the search, which reads them back, and Find Again goes on with the same ones.
void TChapterTools::actFindFindInDocumentExecute()
{
    TChapterEditor& editor = *chapterEditor();
    // Taken before the dialog opens, so that a search without a hit can give the writer the old
    // caret and selection back.
    const int selStart = editor.SelStart();
    const int selLength = editor.SelLength();
    TfrmDLGSearchNew dlg(window());
    dlg.txtSearchText->setText(Q(SearchText()));
    // The dialog's OK writes only the options the writer changed in it.
    TSettingsEdit edit(prefs().SettingsIni());
    // The stored value comes first; the current search options are only the fallback for a missing
    // key.
    dlg.setChecked(0, edit.ReadBool(kDialogs, "Search_SearchMatchCase", SearchOptions().MatchCase));
    dlg.setChecked(1, edit.ReadBool(kDialogs, "Search_WholeWord", SearchOptions().WholeWord));
    if (platform::showModal(dlg) == QDialog::Accepted) {
        edit.WriteBool(kDialogs, "Search_SearchMatchCase", dlg.checked(0));
        edit.WriteBool(kDialogs, "Search_WholeWord", dlg.checked(1));
        edit.Write();
        SetSearchOptions({dlg.checked(0), dlg.checked(1)});
        SearchText() = S(dlg.txtSearchText->text());
        const int hit = FindInEditorWithOptions(editor, SearchText(), 0, SearchOptions());
        if (hit < 0) {
            NotifyWarning("No instances of [" + SearchText() + "] found!");
            editor.SetSelStart(selStart);
            editor.SetSelLength(selLength);
        }
    }
    // Reached after Cancel as well as after OK: a series that has a file name and unsaved changes
    // is saved through its own action.
    if (!work().SeriesFileName.empty() && work().SeriesModified)
        if (QAction* save = action(QStringLiteral("actSeriesSave")))
            save->trigger();
    editor.setFocus();
}

// Repeats the last search without asking. It returns silently with no term, or when the selection
// starts on the last character or later: in a text of 10, from position 9.
void TChapterTools::actFindFindAgainExecute()
{
    TChapterEditor& editor = *chapterEditor();
    if (SearchText().empty() || editor.SelStart() >= editor.TextLength() - 1)
        return;
    // From the end of the current hit: one further would skip a hit right behind it, and after
    // "No more instances" (caret on the first character) it would skip a hit at the very start.
    const int start = editor.SelStart() + editor.SelLength();
    if (start < editor.TextLength() && FindInEditorWithOptions(editor, SearchText(), start, SearchOptions()) >= 0)
        return;
    // Back to the top, so the next call starts over from the beginning of the chapter.
    editor.SetSelStart(0);
    NotifyWarning("No more instances of [" + SearchText() + "] found!");
}

// The box is emptied before the term is checked, so a refused term is cleared as well, yet it has
// already become the last search text.
void TChapterTools::txtQSearchButtonClick()
{
    TChapterEditor& editor = *chapterEditor();
    SearchText() = S(txtQSearch->text());
    txtQSearch->clear();
    if (SearchText().empty() || editor.SelStart() >= editor.TextLength() - 1)
        return;
    // A single character is refused. The length is taken from the QString, since std::string would
    // count bytes and let one accented letter pass as two.
    if (Q(SearchText()).size() < 2)
        return;
    if (FindInEditorWithOptions(editor, SearchText(), 0, SearchOptions()) < 0) {
        editor.SetSelStart(0);
        NotifyWarning("No more instances of [" + SearchText() + "] found!");
    }
}

void TChapterTools::actFindSearchandReplaceInDocumentExecute()
{
    TChapterEditor& editor = *chapterEditor();
    // Nothing is asked for a text that may not change.
    if (!editor.TakesText())
        return;
    work().SetModified(true);
    TfrmDLGReplace dlg(window());
    const QString selected = Q(editor.SelText());
    // A selection becomes the search text, untrimmed; one of blanks alone gives way to the last
    // term searched.
    dlg.txtSearchText->setText(selected.trimmed().isEmpty() ? Q(SearchText()) : selected);
    dlg.txtReplaceText->setText(Q(LastReplaceText()));
    TSettingsEdit edit(prefs().SettingsIni());
    // Match case uses the same key as the Find dialog, so a choice made in one is preset in the
    // other. All three options start checked when nothing is stored.
    dlg.setChecked(TfrmDLGReplace::MatchCase, edit.ReadBool(kDialogs, "Search_SearchMatchCase", true));
    dlg.setChecked(TfrmDLGReplace::ReplaceAll, edit.ReadBool(kDialogs, "Search_ReplaceAll", true));
    dlg.setChecked(TfrmDLGReplace::WholeDocument, edit.ReadBool(kDialogs, "Search_WholeDocument", true));
    // The constructor's own check saw empty edits; running it again lets OK match the filled-in
    // texts from the start.
    dlg.tmrUpdateTimer();
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    const bool matchCase = dlg.checked(TfrmDLGReplace::MatchCase);
    const bool replaceAll = dlg.checked(TfrmDLGReplace::ReplaceAll);
    const bool wholeDocument = dlg.checked(TfrmDLGReplace::WholeDocument);
    edit.WriteBool(kDialogs, "Search_SearchMatchCase", matchCase);
    edit.WriteBool(kDialogs, "Search_ReplaceAll", replaceAll);
    edit.WriteBool(kDialogs, "Search_WholeDocument", wholeDocument);
    edit.Write();
    SearchText() = S(dlg.txtSearchText->text());
    LastReplaceText() = S(dlg.txtReplaceText->text());
    // The dialog checks its edits only every 250 ms, so OK can still be pressed just after the
    // replacement was cleared. The emptied text has been stored by then.
    if (LastReplaceText().empty()) {
        NotifyWarning("Cannot replace with nothing!");
        return;
    }
    const std::string term = SearchText();
    const std::string replacement = LastReplaceText();
    // Whole words always; the case as the writer chose.
    const TSearchOptions options{matchCase, true};
    // Without whole document the search begins at the start of the selection, not its end, so a
    // selected term is itself within reach.
    const int from = wholeDocument ? 0 : editor.SelStart();
    if (replaceAll) {
        // Each hit gets the same replacement, whatever text was matched. The editor takes the
        // focus only if something was replaced.
        if (editor.ReplaceAll(term, from, options, [&](const std::string&) { return replacement; }) > 0)
            editor.setFocus();
        return;
    }
    const int hit = matchCase ? FindInEditor(editor, term, from) : FindWordInEditor(editor, term, from);
    // SetSelText writes over the current selection, so it must follow a hit; otherwise the
    // writer's own selection would be overwritten.
    if (hit >= 0)
        editor.SetSelText(replacement);
}
