// Problem words and clichés: the searches, the check, the list's upkeep and its menus.
#include "chapters/Proofing.h"

#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ProofingPause.h"
#include "chapters/ProofingText.h"
#include "chapters/uDLGCliche.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/WriterText.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// Keeps the writer's problem phrases as a numbered list under "Cliche" in the settings, one record
// per line with the phrase and its replacement parted by "|". The menus are filled from that list,
// and a chosen item looks for its phrase in the chapter; the check instead puts the replacements
// into the text. Adding an entry or accepting the list editor writes the list first and refills
// the search menu afterwards. The list is read from the settings at the time of use, so no copy is
// carried from one command to the next.
TStrings readCliches(const TBigIniFile& settings)
{
    TStrings items;
    settings.ReadNumberedList("Cliche", items);
    return items;
}

} // namespace

void TProofing::actProblemAsExecute(QAction* sender)
{
    if (!chapterShown() || !sender)
        return;
    SearchText = S(sender->text());
    // What Find Again repeats, with the options it reads: any case, also inside words.
    work().LastSearch = SearchText;
    prefs().Settings.SearchOptions_MatchCase = false;
    prefs().Settings.SearchOptions_WholeWord = false;
    TChapterEditor& ed = editor();
    // The search starts one past the selection's start, so a second click moves on from the hit
    // just selected: from a hit at 10 it looks from 11. In a text of 100 characters it runs from
    // positions up to 98; at 99 nothing would be left to search.
    if (ed.SelStart() < ed.TextLength() - 1) {
        const TTextSpan hit = ed.Search(SearchText, ed.SelStart() + 1, -1, TSearchOptions{});
        if (hit.Found())
            selectHit(static_cast<int>(hit.Start), static_cast<int>(hit.Length));
    }
    if (projectPanes()->currentIndex() == 0 && (!editorPages() || editorPages()->currentIndex() == 0))
        ed.setFocus();
}

void TProofing::mnuSearchItemClick(QAction* item)
{
    if (!chapterShown() || !item)
        return;
    // The phrase comes from the item's data because the caption has been through WriterCaption and
    // may differ from the text to find.
    SearchText = S(item->data().toString());
    work().LastSearch = SearchText;
    TChapterEditor& ed = editor();
    if (ed.SelStart() < ed.TextLength() - 1) {
        const TTextSpan hit = ed.Search(SearchText, ed.SelStart() + 1, -1, TSearchOptions{false, true});
        if (hit.Found())
            selectHit(static_cast<int>(hit.Start), static_cast<int>(hit.Length));
    }
    if (projectPanes()->currentIndex() == 0 && (!editorPages() || editorPages()->currentIndex() == 0))
        ed.setFocus();
}

void TProofing::rebuildClicheMenu(QMenu* menu)
{
    if (!menu)
        return;
    menu->clear();
    for (const std::string& line : readCliches(prefs().SettingsIni())) {
        std::string phrase, replacement;
        // A line with no "|" has no second field and gets no menu item.
        if (!proofing::SplitRecord(line, phrase, replacement))
            continue;
        // The caption shows the phrase; the item carries it as typed to search for.
        QAction* item = menu->addAction(WriterCaption(Q(phrase)));
        item->setData(Q(phrase));
        item->setToolTip(WriterToolTip(Q(phrase)));
        item->setStatusTip(Q(phrase));
        // The item is the sender, so the connection ends with it when the menu is next cleared,
        // and the captured pointer is not used after that.
        connect(item, &QAction::triggered, this, [this, item] { mnuSearchItemClick(item); });
    }
    menu->setEnabled(!menu->isEmpty());
    if (menu->menuAction())
        menu->menuAction()->setEnabled(!menu->isEmpty());
}

void TProofing::LoadCliches()
{
    rebuildClicheMenu(clicheSearchMenu());
}

void TProofing::popProofingPopup() { rebuildClicheMenu(clicheMenu()); }

void TProofing::actSearchClicheExecute()
{
    if (!chapterWritable() || Ask("This can make permenant changes, are you sure?") == 7)
        return;
    int changes = 0;
    {
        // The block ends before the messages below, so the timers have been started again by then.
        TTimersPaused paused{updateTimer(), autoSaveTimer(), countsTimer(), scenesTimer()};
        // Records are applied in list order to the text the earlier ones left: with "a|b" before
        // "b|c", an "a" can end as "c".
        for (const std::string& line : readCliches(prefs().SettingsIni())) {
            std::string phrase, replacement;
            if (proofing::SplitRecord(line, phrase, replacement))
                changes += ReplaceInEditor(editor(), phrase, replacement, TSearchOptions{true, true}, true);
        }
    }
    if (changes == 0)
        ShowWarning("Quillaro", "No Cliche/Problem Phrase or Word Changes Made!");
    else {
        work().SetModified(true);
        ShowNotice("Quillaro",
                   "Cliche/Problem Phrase or Word Replacements Made [" + FormatThousands(changes) + "] changes!");
    }
    updateControlsNow();
}

void TProofing::actSearchAddToClicheExecute()
{
    if (!chapterShown() || Q(editor().SelText()).trimmed().isEmpty())
        return;
    TfrmDLGClicheEdit dlg(window());
    dlg.memPhrase->setPlainText(Q(editor().SelText()));
    if (platform::showModal(dlg) == QDialog::Accepted) {
        TBigIniFile& settings = prefs().SettingsIni();
        TStrings items;
        settings.ReadNumberedList("Cliche", items);
        const std::string line =
            proofing::MakeRecord(S(dlg.memPhrase->toPlainText()), S(dlg.memReplacement->toPlainText()));
        // The whole record is compared, not the phrase alone: "very|truly||||" can be added beside
        // "very|really||||".
        if (proofing::HoldsLine(items, line))
            ShowWarning("Quillaro", "That entry already exists in the Cliche/Problem Phrase List!");
        else {
            items.push_back(line);
            settings.WriteNumberedList("Cliche", items);
            settings.UpdateFile();
        }
    }
    LoadCliches();
}

void TProofing::actSearchClicheEditorExecute()
{
    TfrmDLGCliche dlg(work().ProjectExportDir, window());
    // OK writes what the writer changed in the list: what another copy added meanwhile stays.
    TSettingsEdit edit(prefs().SettingsIni());
    TStrings items;
    edit.ReadNumberedList("Cliche", items);
    dlg.SetLines(items);
    // Leaving without OK returns before Write, and the stored list stays as it was.
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    edit.WriteNumberedList("Cliche", dlg.Lines());
    edit.Write();
    LoadCliches();
}
