// Search and replace across every chapter of the work.
#include "chapters/ChapterTools.h"

#include "core/TextRoutines.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "chapters/ChaptersFront.h"
#include "window/WriterRows.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterRecord.h"
#include "work/ChapterStore.h"
#include "chapters/ChapterToolDialogs.h"
#include "chapters/EditorSearch.h"
#include "chapters/TextCleanup.h"
#include "chapters/uDLGSearchDocument.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int kGuidColumn = 2;
constexpr char kDialogs[] = "Dialogs";

// The whole-word replacement in a chapter that is not shown: made on a copy of its stored text
// that the author never sees, then kept in the store and the work's document as the chapter
// switch would keep it.
int replaceInStoredChapter(TOpenWork& work, const std::string& guid, const std::string& term,
                           const std::string& replacement)
{
    TChapterEditor copy;
    copy.SetFileText(work.Chapters->GetChapterText(guid));
    const int count = ReplaceAllWholeWords(copy, term, replacement);
    if (count == 0)
        return 0;
    std::vector<std::string> lines;
    for (const std::string& line : copy.Lines())
        lines.push_back(CleanChapterText(line, TCleanupKind::QuotesAndDashes));
    work.Chapters->SetChapterLines(guid, lines);
    TBigIniFile& doc = *work.ProjectIni;
    doc.WriteNumberedList(ChapterContentSection(guid), lines);
    const QDateTime now = platform::clock().now();
    doc.WriteString(guid, chapterkeys::DateUpdated, platform::shortDateFormat().toText(now.date()));
    doc.WriteString(guid, chapterkeys::TimeUpdated, platform::longTimeText(now.time()));
    return count;
}

// The replacement in the chapter shown, in the editor itself (so that it can be undone there);
// the caret, the selection and the scrolled place stay where the author had them, moved only by
// the replacements before them.
int replaceInShownChapter(TChapterEditor& editor, const std::string& term, const std::string& replacement)
{
    const QTextCursor was = editor.textCursor();
    QTextCursor anchor(editor.document());
    anchor.setPosition(was.anchor());
    QTextCursor caret(editor.document());
    caret.setPosition(was.position());
    const int vertical = editor.verticalScrollBar()->value();
    const int horizontal = editor.horizontalScrollBar()->value();
    const int count = ReplaceAllWholeWords(editor, term, replacement);
    QTextCursor back = editor.textCursor();
    back.setPosition(anchor.position());
    back.setPosition(caret.position(), QTextCursor::KeepAnchor);
    editor.setTextCursor(back);
    editor.verticalScrollBar()->setValue(vertical);
    editor.horizontalScrollBar()->setValue(horizontal);
    return count;
}

// Whether the chapter's stored text holds the term as the replacement would find it.
bool storedChapterHolds(const TOpenWork& work, const std::string& guid, const std::string& term)
{
    TChapterEditor copy;
    copy.SetFileText(work.Chapters->GetChapterText(guid));
    return FindInEditorNoFocus(copy, term, 0) >= 0;
}

// The sentence that tells how many read-only chapters holding the term kept their text.
std::string leftAsTheyAre(int left)
{
    return FormatThousands(left) +
           (left == 1 ? " read-only chapter (posted or out with the editor) was left as it is."
                      : " read-only chapters (posted or out with the editor) were left as they are.");
}

} // namespace

void TChapterTools::actFindFindInEntireDocumentExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni)
        return;
    ShowSelectedChapter();
    projectPages()->setCurrentWidget(quickSearchPage());
    auto* window = newSearchWindow();
    window->setTerm(Q(SearchText()));
    window->show();
}

void TChapterTools::actFindSearchAndReplaceInEntireDocumentExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni)
        return;
    chapters().SaveCurrentChapter();
    const std::array<QTimer*, 4> timers = {updateTimer(), sceneTimer(), countsTimer(), autoSaveTimer()};
    for (QTimer* t : timers)
        if (t)
            t->stop();

    TfrmDLGReplace dlg(window());
    dlg.HideOptions();
    dlg.setWindowTitle(QStringLiteral("Search and Replace (Global) - Whole Words Only!"));
    // The dialog's OK writes only what the writer changed in it.
    TSettingsEdit edit(prefs().SettingsIni());
    {
        const QString selected = Q(chapterEditor()->SelText());
        const std::string remembered = edit.ReadString(kDialogs, "GlobalSearchDialog_SearchTerm", SearchText());
        if (!selected.trimmed().isEmpty())
            dlg.txtSearchText->setText(selected);
        else if (!Q(remembered).trimmed().isEmpty())
            dlg.txtSearchText->setText(Q(remembered));
        dlg.txtReplaceText->setText(Q(edit.ReadString(kDialogs, "GlobalSearchDialog_ReplaceTerm", LastReplaceText())));
        dlg.setChecked(TfrmDLGReplace::MatchCase, edit.ReadBool(kDialogs, "GlobalSearchDialog_MatchAll", true));
        dlg.setChecked(TfrmDLGReplace::ReplaceAll, edit.ReadBool(kDialogs, "GlobalSearchDialog_ReplaceAll", true));
        dlg.setChecked(TfrmDLGReplace::WholeDocument, edit.ReadBool(kDialogs, "GlobalSearchDialog_WholeDocument", true));
    }
    dlg.tmrUpdateTimer();
    QTreeWidget* lv = chapterList();
    if (platform::showModal(dlg) == QDialog::Accepted) {
        SearchText() = S(dlg.txtSearchText->text());
        LastReplaceText() = S(dlg.txtReplaceText->text());
        const std::string term = SearchText();
        const std::string replacement = LastReplaceText();
        edit.WriteString(kDialogs, "GlobalSearchDialog_SearchTerm", term);
        edit.WriteString(kDialogs, "GlobalSearchDialog_ReplaceTerm", replacement);
        edit.WriteBool(kDialogs, "GlobalSearchDialog_MatchAll", dlg.checked(TfrmDLGReplace::MatchCase));
        edit.WriteBool(kDialogs, "GlobalSearchDialog_ReplaceAll", dlg.checked(TfrmDLGReplace::ReplaceAll));
        edit.WriteBool(kDialogs, "GlobalSearchDialog_WholeDocument", dlg.checked(TfrmDLGReplace::WholeDocument));
        edit.Write();
        quickSearchList()->clear();
        lv->setEnabled(false);
        quickSearchBox()->setText(Q(term));
        // The writer stays on the chapter and at the place they were: the other chapters change
        // in the store, the one shown in the editor.
        const int shown = shownChapterIndex();
        int total = 0;
        int changed = 0;
        int left = 0;
        if (!Q(replacement).trimmed().isEmpty()) {
            progressBar()->setMaximum(std::max(0, lv->topLevelItemCount() - 1));
            for (int i = 0; i < lv->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* row = lv->topLevelItem(i);
                progressBar()->setValue(i);
                QCoreApplication::processEvents();
                const std::string guid = S(row->text(kGuidColumn));
                // A posted chapter, or one out with the editor, is read-only for every command too.
                const bool readOnly = i == shown ? !chapterEditor()->TakesText()
                                                 : ChapterIsReadOnly(*work().ProjectIni, guid);
                if (readOnly) {
                    left += storedChapterHolds(work(), guid, term) ? 1 : 0;
                    continue;
                }
                const int count = i == shown ? replaceInShownChapter(*chapterEditor(), term, replacement)
                                             : replaceInStoredChapter(work(), guid, term, replacement);
                if (count > 0) {
                    auto* result = new TListRow(quickSearchList());
                    result->setText(0, row->text(0));
                    result->setText(1, row->text(kGuidColumn));
                    result->setData(0, Qt::UserRole + 1, 0);
                    ++changed;
                }
                total += count;
            }
            if (shown >= 0)
                chapters().SaveCurrentChapter();
        }
        progressBar()->setValue(0);
        std::string said;
        if (total == 0 && left == 0) {
            NotifyInfo("[" + term + "] Not found to replace with [" + replacement + "]");
        } else {
            said = total == 0 ? "[" + term + "] Not replaced with [" + replacement +
                                    "]: found only in read-only chapters. " + leftAsTheyAre(left)
                              : "[" + term + "] Found and replaced with [" + replacement + "] - (" +
                                    FormatThousands(total) + ") times in " + FormatThousands(changed) +
                                    (changed == 1 ? " chapter." : " chapters.") +
                                    (left > 0 ? " " + leftAsTheyAre(left) : std::string());
            NotifyWarning(said);
        }
        work().SetModified(true);
        // The status line cuts a long message short; chapters left unchanged are told where the
        // whole message reads.
        if (left > 0)
            ShowWarning("Quillaro", said);
    }
    for (QTimer* t : timers)
        if (t)
            t->start();
    lv->setEnabled(true);
    progressBar()->setValue(0);
}
