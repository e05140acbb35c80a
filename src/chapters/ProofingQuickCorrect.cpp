// Quick-correct: the chapter pass over the global, project and series lists, the repeated
// passes, the project and series passes and the entries' upkeep.
#include "chapters/Proofing.h"

#include "chapters/ChaptersFront.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "window/uDLGInputTXT.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ProofingPause.h"
#include "chapters/ProofingText.h"
#include "core/WordLists.h"
#include "chapters/uDLGAddToQuick.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

namespace {

// Corrects the chapter from records that pair a wrong text with the right one. The full pass
// merges the global file with the project's and the series' lists into one sorted table and runs
// its pairs over the editor one after another; the repeated command saves the chapter, asks for a
// number and runs that pass so many times. The project and series commands send a single list
// through listPass instead. SilentMode mutes a pass's summary and is cleared when the full pass
// ends. New entries go through one shared dialog routine that checks them before the list is
// written.
constexpr TSearchOptions kWholeWordMatchCase{true, true};

} // namespace

int TProofing::quickCorrectPass(const std::vector<std::pair<std::string, std::string>>& pairs, bool)
{
    TChapterEditor& ed = editor();
    int count = 0;
    const int total = static_cast<int>(pairs.size());
    // The loop's last index is one less than the size, so 200 pairs give a maximum of 199 and the
    // bar is full on the last pair; the floor of 0 covers an empty table, which would give -1.
    if (progressBar())
        progressBar()->setMaximum(std::max(0, total - 1));
    for (int i = 0; i < total; ++i) {
        const auto& [wrong, right] = pairs[i];
        if (progressBar())
            progressBar()->setValue(i);
        setStatus(Q("Doing Quick Correction Item [" + wrong + "] - [" + FormatThousands(i) + "/" +
                    FormatThousands(total) + "] items"));
        // The chapter's search key is built once for the whole list (TChapterEditor::Search).
        count += ReplaceInEditor(ed, wrong, right, kWholeWordMatchCase);
    }
    return count;
}

void TProofing::actEditAutoCorrectExecute()
{
    TChapterEditor& ed = editor();
    // A text that may not change is not corrected, and no summary says so.
    if (!ed.TakesText()) {
        // Cleared here too, so that a request for silence does not carry over to the next pass.
        SilentMode = false;
        return;
    }
    const bool wasBusy = editorBusy();
    editorBusy() = true;
    int count = 0;
    const int caret = ed.SelStart();
    {
        TTimersPaused paused{autoSaveTimer(), scenesTimer(), countsTimer()};
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setStatus(QStringLiteral("Loading Quick Correction Tables..."));
        // The global list as last saved, not the list in memory.
        TStrings global, project, series;
        if (QFileInfo::exists(Q(prefs().Paths.AutoCorrectFileName)))
            wordlists::ReadLines(prefs().Paths.AutoCorrectFileName, global);
        if (work().ProjectIni)
            work().ProjectIni->ReadNumberedList("AutoCorrect", project);
        if (!work().SeriesFileName.empty() && QFileInfo::exists(Q(work().SeriesFileName)))
            TBigIniFile(work().SeriesFileName).ReadNumberedList("AutoCorrect", series);
        setStatus(QStringLiteral("Indexing Quick Corrections ..."));
        // A project or series record is added unless the table holds the same whole record. Global
        // "adn|and||||" and project "adn|Adan||||" therefore both stay; sorting puts Adan first,
        // so its pair runs first and leaves no "adn" for the other.
        const auto pairs = proofing::QuickCorrectPairs(global, project, series);
        setStatus(QStringLiteral("Doing Quick Corrections ..."));
        count = quickCorrectPass(pairs, true);
        QApplication::restoreOverrideCursor();
    }
    if (!SilentMode) {
        if (count == 0)
            Notify("Nothing corrected!");
        else {
            NotifyInfo("Corrected (" + std::to_string(count) + ") items.");
            work().SetModified(true);
        }
    }
    SilentMode = false;
    editorBusy() = wasBusy; // a chapter switch running the pass keeps its own flag
    ed.setEnabled(true);
    // The corrections may have shortened the text: a caret saved at 500 goes to 480 when 480
    // characters are left.
    ed.SetSelStart(std::min(caret, ed.TextLength()));
    if (progressBar())
        progressBar()->setValue(0);
    setStatus(QStringLiteral("Quick Correct Complete."));
    clearStatusAfter(20000);
}

void TProofing::actProofQuickCorrectExecute()
{
    if (!chapterWritable())
        return;
    TChapterEditor& ed = editor();
    int times = -1;
    {
        // The passes called below pause timers too, but they find these already stopped, record
        // nothing and so start nothing early. The timers stay stopped until this block ends.
        TTimersPaused paused{updateTimer(),       countsTimer(), scenesTimer(),
                             controlsTimer(), autoSaveTimer(),   saveToProjectTimer(),
                             uploadTimer()};
        // Disabled while the prompt and the passes run, so that the writer cannot move to another
        // chapter from the list halfway.
        chapterList()->setEnabled(false);
        if (chaptersPanel())
            chaptersPanel()->setEnabled(false);
        const int caret = ed.SelStart();
        projects().SaveCurrentChapter();
        {
            // The count is written when the writer changed it from the one shown.
            TSettingsEdit settings(prefs().SettingsIni());
            times = InputNumber("Quillaro", "Execute how many times : ",
                                std::to_string(settings.ReadInteger("Dialogs", "QuickCorrect_ExecuteCount", 1)));
            if (times != -1) {
                settings.WriteInteger("Dialogs", "QuickCorrect_ExecuteCount", times);
                settings.Write();
            }
        }
        if (times != -1) {
            // Another pass can catch what the one before produced. With the pairs "aa" to "bb" and
            // "zz" to "aa" in that order, the first pass turns "zz" into "aa" too late for the
            // first pair, and the second pass turns it into "bb".
            for (int i = 0; i < times; ++i)
                actEditAutoCorrectExecute();
            if (QAction* nameCap = action(QStringLiteral("actSettingsNameCap")); nameCap && nameCap->isChecked())
                actProofingCapNamesExecute();
            NotifyInfo("Quick Correct Executed [" + std::to_string(times) + "] times.");
        }
        if (progressBar())
            progressBar()->setValue(0);
        if (chaptersPanel())
            chaptersPanel()->setEnabled(true);
        chapterList()->setEnabled(true);
        ed.SetSelStart(std::min(caret, ed.TextLength()));
    }
    updateControlsNow();
    refreshControlStates();
}

// Works through one list in its own order, without the merging and sorting of the full pass, and
// splits the records as it goes; a line with no second field is passed over.
void TProofing::listPass(const TStrings& list)
{
    if (!editor().TakesText()) {
        SilentMode = false;
        return;
    }
    // The lines are joined just to see whether they hold text: an empty or wholly blank list ends
    // without the "Nothing corrected!" message.
    std::string joined;
    for (const std::string& l : list)
        joined += l;
    if (Q(joined).trimmed().isEmpty())
        return;
    int count = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (progressBar())
            progressBar()->setValue(static_cast<int>(i));
        std::string wrong, right;
        if (proofing::SplitRecord(list[i], wrong, right))
            count += ReplaceInEditor(editor(), wrong, right, kWholeWordMatchCase);
    }
    if (!SilentMode) {
        if (count == 0)
            Notify("Nothing corrected!");
        else {
            Notify("Corrected (" + std::to_string(count) + ") items.");
            work().SetModified(true);
        }
    }
    if (progressBar())
        progressBar()->setValue(0);
    SilentMode = false;
}

void TProofing::actEditProjectAutoCorrectionsExecute()
{
    TStrings list;
    if (work().ProjectIni)
        work().ProjectIni->ReadNumberedList("AutoCorrect", list);
    listPass(list);
}

void TProofing::actEditSeriesAutoCorrectExecute()
{
    TTimersPaused paused{autoSaveTimer()};
    TChapterEditor& ed = editor();
    const double zoom = ed.ZoomFactor();
    const int caret = ed.SelStart(), h = ed.HorzScrollPos(), v = ed.VertScrollPos();
    ed.SetWrapMode(QTextEdit::NoWrap);
    TStrings list;
    if (!work().SeriesFileName.empty() && QFileInfo::exists(Q(work().SeriesFileName)))
        TBigIniFile(work().SeriesFileName).ReadNumberedList("AutoCorrect", list);
    listPass(list);
    const QAction* wrap = action(QStringLiteral("actSettingsWordWrap"));
    // A missing action counts as wrapping on.
    ed.SetWrapMode(!wrap || wrap->isChecked() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    ed.SetZoomFactor(zoom);
    // The caret goes back before the scroll positions, because placing it can scroll the view.
    ed.SetSelStart(std::min(caret, ed.TextLength()));
    ed.SetHorzScrollPos(h);
    ed.SetVertScrollPos(v);
}

namespace {

void addQuickEntry(TProgramSettings& prefs, QWidget* parent, const std::string& toCorrect,
                   const std::string& correction, const std::string& searchAddress)
{
    TfrmDLGAddToQuick dlg(prefs.WordLists.get(), searchAddress, parent);
    dlg.txtToCorrect->setText(Q(toCorrect));
    dlg.txtCorrection->setText(Q(correction));
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    if (Ask("Add [" + S(dlg.txtCorrection->text()) + "] to Quick Correct Database?") != 6)
        return;
    // The checks use the trimmed texts, so blanks typed around a word neither pass for content nor
    // reach the list.
    const std::string wrong = S(dlg.txtToCorrect->text().trimmed());
    const std::string right = S(dlg.txtCorrection->text().trimmed());
    if (wrong.empty() || right.empty()) {
        ShowWarning("Quillaro", "Cannot be empty!");
        return;
    }
    // The comparison respects case, so "i" to "I" is a valid entry.
    if (wrong == right) {
        ShowWarning("Quillaro", "Those are the same!");
        return;
    }
    // A "|" inside a text would shift the fields: "a|b" with the correction "c" would read back as
    // "a" corrected to "b".
    if (const std::string refused = proofing::QuickCorrectRefusal(wrong, right); !refused.empty()) {
        ShowWarning("Quillaro", refused);
        return;
    }
    const std::string line = proofing::MakeRecord(wrong, right);
    if (proofing::HoldsLine(prefs.QuickCorrectList, line)) {
        ShowWarning("Quillaro", "That entry already exist's");
        return;
    }
    // The new entry goes into a copy, and WriteQuickCorrect gets the current list along with it;
    // until that call the list in memory is unchanged.
    TStrings list = prefs.QuickCorrectList;
    list.push_back(line);
    wordlists::SortCaseInsensitive(list);
    // A write that could not be made is said where every list file's is.
    prefs.WriteQuickCorrect(prefs.QuickCorrectList, std::move(list));
}

} // namespace

void TProofing::actEditAddToQuickCorrectExecute()
{
    addQuickEntry(prefs(), window(), editor().SelText(), "",
                  TLookupAddresses::Read(prefs().SettingsIni()).Search);
}

void TProofing::actProofingAddSelectedToQuickCorrectExecute()
{
    if (!txtToReplace || txtToReplace->text().trimmed().isEmpty() || txtToReplaceWith->text().trimmed().isEmpty())
        return;
    addQuickEntry(prefs(), window(), S(txtToReplace->text()), S(txtToReplaceWith->text()),
                  TLookupAddresses::Read(prefs().SettingsIni()).Search);
}

void TProofing::actToolsReloadQuickExecute()
{
    if (Ask("Are you sure?") == 7)
        return;
    // The list is emptied whether or not the file exists, so with no file it stays empty.
    prefs().QuickCorrectList.clear();
    if (QFileInfo::exists(Q(prefs().Paths.AutoCorrectFileName)))
        wordlists::ReadLines(prefs().Paths.AutoCorrectFileName, prefs().QuickCorrectList);
}

void TProofing::actSettingsAutoCorrectExecute()
{
    // The action is checkable: its check mark has already flipped.
    QAction* a = action(QStringLiteral("actSettingsAutoCorrect"));
    // The question comes only when the mark has just been set; turning the option off asks
    // nothing.
    if (a && a->isChecked() &&
        Ask("Executing auto correct on chapter switching can slow the process considerably, are you sure?") == 7)
        a->setChecked(false);
}
