// Best-practice rules, capitals of names, web look-ups and the writing tools.
#include "chapters/Proofing.h"

#include "core/TitleFileName.h"
#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "core/TextSearch.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uDLGInputTXT.h"
#include "window/uDLGMRU.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ProofingPause.h"
#include "chapters/ProofingText.h"
#include "core/WordLists.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"

#include <QAction>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Changes the chapter by writing rules and name capitals, and passes its text to outside helpers.
// A rule command that edits checks that the chapter can be changed, asks the writer and works on
// the text; zoom and wrapping are set again where the text was replaced whole. The names are
// stored in small letters under "NamesCapital", and the adding, managing and capitalizing commands
// share that list. Look-ups open a stored address joined with the encoded selection, while the
// proofing program gets the chapter as a text file that is read back once the writer confirms.
bool blank(const std::string& s) { return Q(s).trimmed().isEmpty(); }

// With no action to ask, wrapping counts as on.
void applyWrap(const QAction* wrap, TChapterEditor& ed)
{
    ed.SetWrapMode(!wrap || wrap->isChecked() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

// The settings list of names, lower-cased and written back.
TStrings lowerNames(TBigIniFile& settings)
{
    // The lowering happens in this copy; the callers write the list back themselves.
    TStrings names;
    settings.ReadNumberedList("NamesCapital", names);
    for (std::string& n : names)
        n = wordlists::Lower(n);
    return names;
}

} // namespace

// ---- Best-practice rules

void TProofing::actBestPracticesCapitalizeNewSentencesExecute()
{
    TChapterEditor& ed = editor();
    // editorBusy() keeps the command from starting on top of another pass that has the editor.
    if (!chapterWritable() || blank(ed.Text()) || editorBusy())
        return;
    if (Ask("This could take some time, are you sure?\nWarning: This change cannot be undone!") == 7)
        return;
    editorBusy() = true;
    int count = 0;
    {
        TTimersPaused paused{updateTimer(),         scenesTimer(), countsTimer(),
                             controlsTimer(), uploadTimer(),          autoSaveTimer()};
        chapterList()->setEnabled(false);
        ed.setEnabled(false);
        const double zoom = ed.ZoomFactor();
        setStatus(QStringLiteral("Capatlizing... Working..."));
        std::string text = ed.Text();
        // Works on the copy and returns the number of letters changed: "hello. what?" becomes
        // "Hello. What?" and counts 2. The start of the text counts as a sentence start, and
        // digits or blanks do not use it up.
        count = proofing::CapitalizeNewSentences(text);
        // The working text goes first, so that the summary stays readable in the status bar.
        setStatus(QString());
        NotifyInfo(FormatThousands(count) + " - Capitalizations done!");
        ed.setEnabled(true);
        editorBusy() = false;
        // ChangeText runs after the editor is enabled and no longer flagged busy, and its answer
        // decides whether the editor is marked as modified.
        if (ed.ChangeText(text))
            ed.SetModified(true);
        ed.SetZoomFactor(zoom);
        applyWrap(action(QStringLiteral("actSettingsWordWrap")), ed);
        chapterList()->setEnabled(true);
    }
    work().SetModified(true);
    refreshControlStates();
}

void TProofing::actBestPracticeSingleSpaceExecute()
{
    TChapterEditor& ed = editor();
    if (!chapterWritable() || blank(ed.Text()))
        return;
    if (Ask("This change cannot be undone, okay to continue?\nThis operation may also take some time on large "
            "chapters!") == 7)
        return;
    // A chapter without a full stop followed by two blanks ends here, before any editing; two
    // blanks after a question mark do not count, since the pattern names the full stop.
    if (ed.Text().find(".  ") == std::string::npos) {
        NotifyWarning("This rule doesn't need to be applied!");
        return;
    }
    // A whole-word search would never match after a word's last letter: the pattern is punctuation.
    const int count = ReplaceInEditor(ed, ".  ", ". ", TSearchOptions{true, false});
    if (count == 0)
        NotifyWarning("Nothing was applied!");
    else {
        work().SetModified(true);
        NotifyInfo("Double Space Rule Applied [" + std::to_string(count) + "] times.");
    }
}

void TProofing::actBestPracticesSpaceAfterParagraphExecute()
{
    TChapterEditor& ed = editor();
    if (!chapterWritable() || blank(ed.Text()))
        return;
    if (Ask("This may take a moment, are you sure?") == 7)
        return;
    const double zoom = ed.ZoomFactor();
    const TStrings before = ed.Lines();
    const TStrings after = proofing::SpaceAfterParagraph(before);
    // An empty line goes between two filled lines that follow each other, outside [SCENE] blocks:
    // "A", "B" becomes "A", "", "B". A second run finds the gaps filled, so the lists are equal
    // and the editor is left alone.
    if (after != before && ed.ChangeLines(after)) {
        ed.SetModified(true);
        work().SetModified(true);
    }
    applyWrap(action(QStringLiteral("actSettingsWordWrap")), ed);
    ed.SetZoomFactor(zoom);
}

void TProofing::actBestPracticesUsingSaidTooOftenExecute()
{
    if (!chapterShown() || Ask("Okay to continue, this can take a moment?") == 7)
        return;
    // Declared at the level of the whole method, so the timers start again when it returns, after
    // the notice.
    TTimersPaused paused{updateTimer(), countsTimer(), scenesTimer(), autoSaveTimer()};
    const std::string text = editor().Text();
    const int n = proofing::CountOccurrences(text, "said", true);
    if (n <= 0)
        return;
    // Find Again then has "said" to repeat, though nothing is selected here.
    SearchText = "said";
    work().LastSearch = SearchText;
    // A count of 19 gets the mild remark, 20 the advice to change some.
    ShowNotice("Quillaro", "Said has been found [" + FormatThousands(n) + "] times!\n" +
                               (n < 20 ? "This isn't too bad but it's good to vary"
                                       : "Consider perhaps changing a few to other words!") +
                               "\nsaid has been placed in the search, use Find Again (F3) to run through the "
                               "iterations, perhaps consider changing a few");
}

void TProofing::actBestSpaceAfterPunctuationExecute()
{
    TChapterEditor& ed = editor();
    if (!chapterWritable() || blank(ed.Text()))
        return;
    ShowWarning("Quillaro", "This feature is experimental, use at your own risk, and it's far from perfect!");
    if (Ask("This operation can take some time and has no undo, okay to continue?") == 7)
        return;
    TTimersPaused paused{updateTimer(), countsTimer(), scenesTimer(), autoSaveTimer(),
                         saveToProjectTimer()};
    const double zoom = ed.ZoomFactor();
    const int caret = ed.SelStart();
    std::string text = ed.Text();
    const int count = proofing::SpaceAfterPunctuation(text);
    // "one,two" becomes "one, two" and counts 1. With a count of 0 the text is unchanged and need
    // not be put back.
    if (count > 0 && ed.ChangeText(text)) {
        ed.SetModified(true);
        work().SetModified(true);
    }
    ed.SetZoomFactor(zoom);
    applyWrap(action(QStringLiteral("actSettingsWordWrap")), ed);
    ed.SetSelStart(std::min(caret, ed.TextLength()));
    if (count == 0)
        NotifyWarning("Didn't act on rule!");
    else
        NotifyInfo("Acted on rule [" + std::to_string(count) + "] times!");
}

// ---- Capitals of names

void TProofing::actProofingCapNamesExecute()
{
    if (!chapterWritable())
        return;
    TChapterEditor& ed = editor();
    // The first counts the listed names the chapter holds, the second the replacements made for
    // them.
    int names = 0, total = 0;
    {
        TTimersPaused paused{updateTimer(), countsTimer(), scenesTimer(), autoSaveTimer(),
                             saveToProjectTimer()};
        chapterList()->setEnabled(false);
        const int caret = ed.SelStart();
        projects().SaveCurrentChapter();
        TStrings list;
        {
            // The list goes back to the settings in small letters, so names typed with capitals
            // are evened out before use; the capitals come later from NameWithCapitals, which
            // turns a found "mary jane" into "Mary Jane".
            TBigIniFile& settings = prefs().SettingsIni();
            list = lowerNames(settings);
            settings.WriteNumberedList("NamesCapital", list);
            settings.UpdateFile();
        }
        // A name the chapter does not hold is passed over without a search of the editor; what the
        // replacements change is only case, which this check ignores.
        const TSearchText chapter = TSearchText::FromUtf8(ed.Text(), true);
        for (const std::string& n : list) {
            if (blank(n))
                continue;
            if (!chapter.Find(TSearchText::FromUtf8(n, true)).Found())
                continue;
            ++names;
            // Each occurrence keeps the capitals it has: "MARY JANE" is a name written in capitals.
            total += ReplaceInEditor(ed, n, proofing::NameWithCapitals, TSearchOptions{false, true});
        }
        chapterList()->setEnabled(true);
        ed.SetSelStart(std::min(caret, ed.TextLength()));
    }
    if (total == 0)
        NotifyWarning("No names have been changed!");
    else {
        work().SetModified(true);
        NotifyInfo("Names Capitalization. Acted on [" + FormatThousands(names) + "] names. A total of [" +
                   FormatThousands(total) + "] times.");
    }
    updateControlsNow();
}

void TProofing::actProofNamesAddExecute()
{
    if (!chapterShown())
        return;
    const QString selection = Q(editor().SelText()).trimmed();
    if (selection.isEmpty())
        return;
    const std::string name = wordlists::Lower(S(selection));
    TBigIniFile& settings = prefs().SettingsIni();
    TStrings list = lowerNames(settings);
    if (!proofing::HoldsLine(list, name)) {
        list.push_back(name);
        NotifyInfo(name + " - Added to names capitalization list.");
    } else
        NotifyWarning(name + " - Not added to list!");
    // Sorting and writing happen even when the name was already listed, which also stores the
    // lowered spelling of the other entries.
    wordlists::SortCaseInsensitive(list);
    settings.WriteNumberedList("NamesCapital", list);
    settings.UpdateFile();
}

void TProofing::actProofNamesManagerExecute()
{
    EditMRUList(prefs().SettingsIni(), "Names Capitalization List", "NamesCapital");
    TBigIniFile& settings = prefs().SettingsIni();
    // The manager has just edited the stored list, so it is read again, lowered and saved: "Mary"
    // entered there becomes "mary".
    settings.WriteNumberedList("NamesCapital", lowerNames(settings));
    settings.UpdateFile();
}

// ---- Look-ups

TLookupAddresses TLookupAddresses::Read(const TBigIniFile& ini)
{
    // The fresh object holds the default addresses and passes them as fallbacks, so a key missing
    // from the settings keeps its default.
    TLookupAddresses a;
    a.Dictionary = ini.ReadString("Lookups", "Dictionary", a.Dictionary);
    a.Wiktionary = ini.ReadString("Lookups", "Wiktionary", a.Wiktionary);
    a.Search = ini.ReadString("Lookups", "Search", a.Search);
    a.ImageSearchSuffix = ini.ReadString("Lookups", "ImageSearchSuffix", a.ImageSearchSuffix);
    a.Encyclopedia = ini.ReadString("Lookups", "Encyclopedia", a.Encyclopedia);
    return a;
}

std::string LookupAddress(const TLookupAddresses& a, TLookupKind kind, const std::string& selection)
{
    if (kind == TLookupKind::Dictionary) {
        // Encoded first, then trimmed: blanks left at the ends become "+".
        if (blank(selection))
            return {};
        return a.Dictionary + S(Q(URLEncode(selection, true)).trimmed());
    }
    // The other kinds trim before encoding, so blanks around the selection leave no mark in the
    // address, and a blank selection gives none.
    const std::string encoded = URLEncode(S(Q(selection).trimmed()), true);
    if (encoded.empty())
        return {};
    switch (kind) {
    case TLookupKind::Wiktionary:
        return a.Wiktionary + encoded;
    case TLookupKind::Search:
        return a.Search + encoded;
    case TLookupKind::ImageSearch:
        return a.Search + encoded + a.ImageSearchSuffix;
    // A kind without a case above, including one added later, uses the encyclopedia address.
    default:
        return a.Encyclopedia + encoded;
    }
}

void TProofing::lookup(TLookupKind kind)
{
    TChapterEditor& ed = editor();
    // Drop one blank at each end of the selection.
    std::string sel = ed.SelText();
    // Lengths are counted on the Qt string because UTF-8 bytes differ: "é" is two bytes but can be
    // one unit. " word " has 6 units; the start moves up by one and the length becomes 5, giving
    // "word ", which the next check cuts to 4. A lone blank shrinks to nothing, and no address is
    // opened.
    if (!sel.empty() && sel.front() == ' ')
        ed.SetSelStart(ed.SelStart() + 1), ed.SetSelLength(Q(sel).size() - 1), sel = ed.SelText();
    if (!sel.empty() && sel.back() == ' ') {
        const int s = ed.SelStart();
        ed.SetSelStart(s), ed.SetSelLength(Q(sel).size() - 1), sel = ed.SelText();
    }
    const std::string address = LookupAddress(TLookupAddresses::Read(prefs().SettingsIni()), kind, sel);
    if (!address.empty())
        OpenURL(address);
}

// ---- External proofing program

std::string ProofExchangeFileName(const std::string& tempFolder, const std::string& title)
{
    return AddBackslash(tempFolder) + TitleFileName(title, ".txt", "Chapter");
}

void TProofing::actEditProofingToolExecute()
{
    if (!chapterList() || chapterList()->selectedItems().isEmpty() || work().ProjectFileName.empty() ||
        !editor().TakesText())
        return;
    const std::string program = prefs().Settings.ProofEXE;
    if (program.empty()) {
        ShowWarning("Quillaro", "No External Proofing Tool Set!");
        return;
    }
    if (!QFileInfo::exists(Q(program))) {
        ShowWarning("Quillaro", "External Proofing Not Found!");
        return;
    }
    TChapterEditor& ed = editor();
    projectPanes()->setCurrentIndex(0);
    const int h = ed.HorzScrollPos(), v = ed.VertScrollPos(), caret = ed.SelStart();
    // The tab is noted before the switch to the first one, so that the end of the method can
    // return to it.
    const int tab = editorPages() ? editorPages()->currentIndex() : 0;
    const double zoom = ed.ZoomFactor();
    if (editorPages())
        editorPages()->setCurrentIndex(0);
    ed.SetWrapMode(QTextEdit::NoWrap);
    const std::string title = S(chapterList()->selectedItems().first()->text(0));
    const std::string exchange = ProofExchangeFileName(GetTempFolder(), title);
    // A failed write skips the program but still reaches the lines at the end, which put wrapping,
    // tab and caret back.
    if (std::string why; !wordlists::WriteLines(exchange, ed.Lines(), &why)) {
        ShowWarning("Quillaro", "Unable to write [" + exchange + "]!\n" + why);
    } else {
        // The file name is one argument: no shell ever sees it.
        RunProcess(program, exchange, TShowMode::ShowNormal, false);
        // A local event loop lets the window go on handling events during the wait, which a plain
        // sleep would block.
        if (ProofWaitMs > 0) {
            QEventLoop wait;
            QTimer::singleShot(ProofWaitMs, &wait, &QEventLoop::quit);
            wait.exec();
        }
        QMessageBox box(QMessageBox::Information, QStringLiteral("Quillaro"),
                        QStringLiteral("OK this message box when you're done editing.\n\rAnd the editor will attempt "
                                       "to reload the file."),
                        QMessageBox::Ok, window());
        platform::showModal(box, platform::ModalKind::Message, box.text());
        // A file still held open is not read; the chapter then keeps its text.
        if (IsFileInUse(exchange))
            ShowWarning("Quillaro", "Unable to Load File!");
        else if (std::string why; const std::optional<TStrings> lines = ReadIncomingLines(exchange, &why)) {
            // Identical lines leave the editor and the modified marks untouched.
            if (*lines != ed.Lines() && ed.ChangeLines(*lines)) {
                ed.SetModified(true);
                work().SetModified(true);
            }
        } else {
            // Moved, renamed or removed by the other program: the proofing did not come back.
            ShowWarning("Quillaro", "Unable to Load File!\n" + exchange + ": " + why +
                                        "\nThe chapter keeps its text as it was before the proofing.");
        }
        // A failed removal matters only if the file is still there; one that is already gone gives
        // no message.
        if (!QFile::remove(Q(exchange)) && QFileInfo::exists(Q(exchange))) {
            NotifyWarning("Unable to reload file!");
            if (Ask("Open file path to attempt to delete manually?") == 6)
                OpenFolder(GetTempFolder());
        }
    }
    applyWrap(action(QStringLiteral("actSettingsWordWrap")), ed);
    ed.SetHorzScrollPos(h);
    ed.SetVertScrollPos(v);
    if (editorPages())
        editorPages()->setCurrentIndex(tab);
    ed.SetZoomFactor(zoom);
    ed.SetSelStart(std::min(caret, ed.TextLength()));
}

// ---- Random words

void TProofing::actToolsGenerateRandomWordsExecute()
{
    if (!chapterWritable() || !prefs().WordLists)
        return;
    const int count = InputNumber("Quillaro", "How Many Words", "100");
    // An answer of -1 ends the command before text is made.
    if (count == -1)
        return;
    // The last entry of the word list is never picked, so 10 entries give 9 candidates and fewer
    // than 2 give an empty text. A word equal to the one before is drawn again, up to 1000 times.
    const std::string text = proofing::RandomWords(prefs().WordLists->WordList(), count, RandomBelow);
    editor().SetSelText(text + "\n");
}
