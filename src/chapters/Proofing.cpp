/*
 * Finds words in the chapter text that neither the word lists nor the names list holds, lets the
 * writer correct them or add them to the dictionary, and ties the proofing actions to their
 * handlers. init must run first, since it builds the spelling page whose controls the handlers
 * use. A scan starts at the end of the editor's selection, selects the word it finds and copies it
 * to txtToReplace; words that sound alike fill lbSpellings, and the row picked goes to
 * txtToReplaceWith. The replace commands read those two fields and the editor's selection, so the
 * three belong together between a scan and a correction. The program's own objects are reached
 * through links_, which the accessors below unwrap.
 */
#include "chapters/Proofing.h"

#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ProofingPause.h"
#include "chapters/ProofingText.h"
#include "core/WordLists.h"
#include "chapters/uDLGWordSelect.h"
#include "platform/Str.h"

#include <QAction>

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// With `keep` set, hits are only selected and stepped over: the last one stays selected.
int replaceHits(TChapterEditor& editor, const std::string& find,
                const std::function<std::string(const std::string&)>& replacementFor, const TSearchOptions& options,
                bool keep)
{
    // An empty phrase is answered here, before it reaches the editor's search, and counts as
    // nothing replaced.
    if (find.empty())
        return 0;
    if (!keep)
        return editor.ReplaceAll(find, 0, options, replacementFor);
    // Each search resumes where the last hit ended, so a hit ending at position 8 is followed by a
    // search from 8 and the loop moves on through the text. The -1 is passed as the search's limit
    // each time.
    for (TTextSpan hit = editor.Search(find, 0, -1, options); hit.Found();
         hit = editor.Search(find, static_cast<int>(hit.End()), -1, options)) {
        editor.SetSelStart(static_cast<int>(hit.Start));
        editor.SetSelLength(static_cast<int>(hit.Length));
    }
    // Hits that were only stepped over do not count: the caller gets 0, the same as when nothing
    // was found.
    return 0;
}

} // namespace

int ReplaceInEditor(TChapterEditor& editor, const std::string& find, const std::string& replacement,
                    const TSearchOptions& options, bool keepWhenBlank)
{
    // Blank means empty or nothing but white space, so a replacement of two spaces keeps the hits
    // too. Without keepWhenBlank a blank replacement goes through and takes the hits out of the
    // text.
    const bool keep = keepWhenBlank && Q(replacement).trimmed().isEmpty();
    // The fixed text is wrapped as a function that ignores the word found, so both overloads share
    // one path. It holds the replacement by reference, which lasts as long as this call.
    return replaceHits(editor, find, [&](const std::string&) { return replacement; }, options, keep);
}

int ReplaceInEditor(TChapterEditor& editor, const std::string& find,
                    const std::function<std::string(const std::string& found)>& replacementFor,
                    const TSearchOptions& options)
{
    // A computed replacement is not known before its hit is found, so there is no blank test here
    // and the hits are always replaced.
    return replaceHits(editor, find, replacementFor, options, false);
}

// The window becomes the QObject parent and so deletes this object with itself. The base is
// initialised before links_, so links.Window is read before the links are moved from.
TProofing::TProofing(TProofingLinks links) : QObject(links.Window), links_(std::move(links))
{
    // bounded needs a range above zero, so 0 or a negative n gives 0 without asking the generator.
    // A caller that indexes a list with the result must still check that the list is not empty.
    RandomBelow = [](int n) { return n > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(n)) : 0; };
}

// This accessor and the others that return a reference dereference their link without a test, so
// those links must be set before a command runs. The ones that return a pointer hand on whatever
// the link holds, null included.
TOpenWork& TProofing::work() const { return *links_.Work; }

TProgramSettings& TProofing::prefs() const { return *links_.Prefs; }

QWidget* TProofing::window() const { return links_.Window; }

// The result can be null when the window has no such action; the callers in this class test it
// before use.
QAction* TProofing::action(const QString& name) const { return links_.Action(name); }

ChaptersFront& TProofing::chapters() const { return *links_.Chapters; }

ProjectsFront& TProofing::projects() const { return *links_.Projects; }

// Hands out the program's own flag rather than a copy, so a pass that sets it through this
// reference is seen by everyone else who reads it, and must set it back.
bool& TProofing::editorBusy() const { return *links_.EditorBusy; }

QTreeWidget* TProofing::chapterList() const { return links_.ChapterList; }

QWidget* TProofing::chaptersPanel() const { return links_.ChaptersPanel; }

QTabWidget* TProofing::editorPages() const { return links_.EditorPages; }

QStackedWidget* TProofing::projectPanes() const { return links_.ProjectPanes; }

QProgressBar* TProofing::progressBar() const { return links_.ProgressBar; }

QMenu* TProofing::clicheMenu() const { return links_.ClicheMenu; }

QMenu* TProofing::clicheSearchMenu() const { return links_.ClicheSearchMenu; }

QTimer* TProofing::updateTimer() const { return links_.UpdateTimer; }

QTimer* TProofing::controlsTimer() const { return links_.ControlsTimer; }

QTimer* TProofing::countsTimer() const { return links_.CountsTimer; }

QTimer* TProofing::scenesTimer() const { return links_.ScenesTimer; }

QTimer* TProofing::autoSaveTimer() const { return links_.AutoSaveTimer; }

QTimer* TProofing::saveToProjectTimer() const { return links_.SaveToProjectTimer; }

QTimer* TProofing::uploadTimer() const { return links_.UploadTimer; }

void TProofing::updateControlsNow() const { links_.UpdateControlsNow(); }

void TProofing::refreshControlStates() const { links_.RefreshControlStates(); }

void TProofing::clearStatusAfter(int ms) const { links_.Status->tmrClearSbar().restart(ms); }

// The page is built before the actions are connected and enabled, because their handlers use
// txtToReplace, lbSpellings and txtToReplaceWith without testing them.
void TProofing::init()
{
    buildSpellingPage();
    connectActions();
    LoadCliches();
    popProofingPopup();
}

bool TProofing::chapterShown() const
{
    // The order of the tests matters: the project is looked at before its file name, and the
    // chapter list is tested for null before its selection is read. A file name of blanks counts
    // as no project.
    return work().ProjectIni && !QString::fromStdString(work().ProjectFileName).trimmed().isEmpty() &&
           chapterList() && !chapterList()->selectedItems().isEmpty();
}

bool TProofing::chapterWritable() const { return chapterShown() && editor().TakesText(); }

TChapterEditor& TProofing::editor() const { return *links_.Editor; }

void TProofing::setStatus(const QString& text)
{
    links_.Status->setPanelText(TMainStatus::PanelMessage, text);
}

// Does nothing when there is no page 0, when its layout is not a vertical box, or when the
// controls exist already, so a second call adds no second set.
void TProofing::buildSpellingPage()
{
    QWidget* page = links_.ContextPages ? links_.ContextPages->widget(0) : nullptr;
    auto* col = page ? qobject_cast<QVBoxLayout*>(page->layout()) : nullptr;
    if (!col || txtToReplace)
        return;
    // Sets the object name and the optional hint, and returns the plain QWidget; the casts at the
    // calls restore the type that was created in the same expression.
    auto named = [](QWidget* w, const char* name, const char* hint) {
        w->setObjectName(QLatin1String(name));
        if (hint)
            w->setToolTip(QLatin1String(hint));
        return w;
    };
    txtToReplace = static_cast<QLineEdit*>(named(new QLineEdit(page), "txtToReplace", "To Replace Text"));
    txtToReplace->setReadOnly(true);
    btnAddToReplaceToDictionary = static_cast<QToolButton*>(
        named(new QToolButton(page), "btnAddToReplaceToDictionary", "Add this word to dictionary"));
    btnAddToReplaceToDictionary->setText(QStringLiteral("+"));
    lbSpellings = static_cast<QListWidget*>(
        named(new QListWidget(page), "lbSpellings", "Double click to correct curent selection"));
    txtToReplaceWith = static_cast<QLineEdit*>(named(new QLineEdit(page), "txtToReplaceWith", "To Replace With Text"));
    btnAddToReplaceToDictionary1 = static_cast<QToolButton*>(
        named(new QToolButton(page), "btnAddToReplaceToDictionary1", "Add words to Quick Correct"));
    btnAddToReplaceToDictionary1->setText(QStringLiteral("Q"));

    auto row = [page](QWidget* edit, QWidget* button) {
        auto* r = new QHBoxLayout;
        r->addWidget(edit, 1);
        r->addWidget(button);
        return r;
    };
    // The header row stays first; the controls go above the page's closing stretch.
    int at = col->count() - 1;
    // With a header and a closing stretch the count is 2, so this row goes in at 1, the list at 2,
    // the second row at 3 and the buttons at 4. The stretch is pushed down to 5 and stays last.
    col->insertLayout(at++, row(txtToReplace, btnAddToReplaceToDictionary));
    col->insertWidget(at++, lbSpellings, 1);
    col->insertLayout(at++, row(txtToReplaceWith, btnAddToReplaceToDictionary1));
    // One button a row: the pane is narrow.
    auto* buttons = new QVBoxLayout;
    const std::pair<const char*, const char*> commands[] = {{"Find &Next", "actProofingSpellNextError"},
                                                            {"Replace All", "actProofingSpellReplaceAll"},
                                                            {"Replace Current", "actProofingSpellingReplaceCurrent"}};
    // The button is named after its action with the first three letters swapped:
    // actProofingSpellNextError gives btnProofingSpellNextError. The click handler keeps the
    // pointer to the name, which is a string literal and so outlives the loop.
    for (auto [caption, actionName] : commands) {
        auto* b = new QPushButton(QString::fromLatin1(caption), page);
        b->setObjectName(QStringLiteral("btn") + QLatin1String(actionName).mid(3));
        if (QLatin1String(actionName) == QLatin1String("actProofingSpellNextError"))
            b->setToolTip(QStringLiteral("Find next Spelling Error"));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, actionName] {
            // The action is looked up at each click and its enabled state respected, so a button
            // does nothing while its action is switched off during a scan.
            if (QAction* a = action(QLatin1String(actionName)); a && a->isEnabled())
                a->trigger();
        });
    }
    col->insertLayout(at, buttons);
    // The spelling list was added with a stretch of its own and now takes the spare height, so the
    // closing spacer goes. removeItem only detaches the item from the layout and leaves it to the
    // caller, hence the delete.
    if (auto* stretch = col->itemAt(col->count() - 1); stretch && stretch->spacerItem())
        col->removeItem(stretch), delete stretch;

    connect(btnAddToReplaceToDictionary, &QToolButton::clicked, this, [this] { actProofingSpellAddToDictExecute(); });
    connect(btnAddToReplaceToDictionary1, &QToolButton::clicked, this,
            [this] { actProofingAddSelectedToQuickCorrectExecute(); });
    connect(lbSpellings, &QListWidget::itemClicked, this, [this] { lbSpellingsClick(); });
    // The first click of a double click has already copied the row into txtToReplaceWith through
    // itemClicked, so the double click handler finds the chosen word there.
    connect(lbSpellings, &QListWidget::itemDoubleClicked, this, [this] { lbSpellingsDblClick(); });
}

void TProofing::connectActions()
{
    // Connects and enables an action in one step, and skips a name the window does not have.
    // Actions whose enabling is decided elsewhere must be connected without it, as some below are.
    auto on = [this](const char* name, auto handler) {
        if (QAction* a = action(QLatin1String(name))) {
            connect(a, &QAction::triggered, this, handler);
            a->setEnabled(true);
        }
    };
    on("actProofingSpellCheck", [this] { actProofingSpellCheckExecute(); });
    on("actProofingSpellNextError", [this] { actProofingSpellNextErrorExecute(); });
    on("actProofingSpellingReplaceCurrent", [this] { actProofingSpellingReplaceCurrentExecute(); });
    on("actProofingSpellReplaceAll", [this] { actProofingSpellReplaceAllExecute(); });
    on("actProofAddToDict", [this] { actProofAddToDictExecute(); });
    on("actProofingSpellAddToDict", [this] { actProofingSpellAddToDictExecute(); });
    on("actToolsSpellReloadAndRehash", [this] { actToolsSpellReloadAndRehashExecute(); });
    // Its enabling follows the editor's selection (control refresh).
    if (QAction* a = action(QStringLiteral("actEditSpellCheckWord")))
        connect(a, &QAction::triggered, this, [this] { actEditSpellCheckWordExecute(); });
    if (QAction* a = action(QStringLiteral("actEditAutoCorrect")))
        connect(a, &QAction::triggered, this, [this] { actEditAutoCorrectExecute(); });
    on("actProofQuickCorrect", [this] { actProofQuickCorrectExecute(); });
    on("actEditProjectAutoCorrections", [this] { actEditProjectAutoCorrectionsExecute(); });
    on("actEditSeriesAutoCorrect", [this] { actEditSeriesAutoCorrectExecute(); });
    on("actEditAddToQuickCorrect", [this] { actEditAddToQuickCorrectExecute(); });
    on("actProofingAddSelectedToQuickCorrect", [this] { actProofingAddSelectedToQuickCorrectExecute(); });
    on("actToolsReloadQuick", [this] { actToolsReloadQuickExecute(); });
    on("actSettingsAutoCorrect", [this] { actSettingsAutoCorrectExecute(); });
    if (QAction* a = action(QStringLiteral("actSettingsNameCap")))
        a->setEnabled(true); // a plain check mark, read by the quick-correct command
    // One handler serves all these actions; each connection captures its own action by value and
    // passes it on, so the handler can tell which problem word was asked for.
    for (const char* name : {"actProblemAs", "actProblemLY", "actProblemING", "actProblemThen", "actProblemTurned",
                             "actProblemGlanced", "actProblemMuttered", "actProblemSuddenly", "actProblemLooked",
                             "actProblemHeSaid"})
        if (QAction* a = action(QLatin1String(name))) {
            connect(a, &QAction::triggered, this, [this, a] { actProblemAsExecute(a); });
            a->setEnabled(true);
        }
    on("actSearchCliche", [this] { actSearchClicheExecute(); });
    on("actSearchAddToCliche", [this] { actSearchAddToClicheExecute(); });
    on("actSearchClicheEditor", [this] { actSearchClicheEditorExecute(); });
    on("actBestPracticesCapitalizeNewSentences", [this] { actBestPracticesCapitalizeNewSentencesExecute(); });
    on("actBestPracticeSingleSpace", [this] { actBestPracticeSingleSpaceExecute(); });
    on("actBestPracticesSpaceAfterParagraph", [this] { actBestPracticesSpaceAfterParagraphExecute(); });
    on("actBestPracticesUsingSaidTooOften", [this] { actBestPracticesUsingSaidTooOftenExecute(); });
    on("actBestSpaceAfterPunctuation", [this] { actBestSpaceAfterPunctuationExecute(); });
    on("actProofingCapNames", [this] { actProofingCapNamesExecute(); });
    on("actProofNamesAdd", [this] { actProofNamesAddExecute(); });
    on("actProofNamesManager", [this] { actProofNamesManagerExecute(); });
    if (QAction* a = action(QStringLiteral("actEditLookupInDictionary")))
        connect(a, &QAction::triggered, this, [this] { lookup(TLookupKind::Dictionary); });
    on("actSearchWiktionary", [this] { lookup(TLookupKind::Wiktionary); });
    on("actSearchGoogle", [this] { lookup(TLookupKind::Search); });
    on("actSearchGoogleImage", [this] { lookup(TLookupKind::ImageSearch); });
    on("actSearchWikipedia", [this] { lookup(TLookupKind::Encyclopedia); });
    on("actEditProofingTool", [this] { actEditProofingToolExecute(); });
    on("actToolsGenerateRandomWords", [this] { actToolsGenerateRandomWordsExecute(); });
    // The popup's contents are brought up to date each time it is about to open, besides the first
    // time in init.
    if (auto* pop = links_.ProofingPopup)
        connect(pop, &QMenu::aboutToShow, this, [this] { popProofingPopup(); });
}

// ---- Spell check

TStrings TProofing::NamesList() const
{
    std::vector<proofing::TCharacterNames> characters;
    if (work().ProjectIni && links_.CharacterList) {
        const TBigIniFile& ini = *work().ProjectIni;
        for (int i = 0; i < links_.CharacterList->topLevelItemCount(); ++i) {
            const std::string guid = S(links_.CharacterList->topLevelItem(i)->text(0));
            characters.push_back({ini.ReadString(guid, "FirstName", ""), ini.ReadString(guid, "LastName", ""),
                                  ini.ReadString(guid, "MiddleName", ""), ini.ReadString(guid, "NickName", ""),
                                  ini.ReadString(guid, "Alternates", "")});
        }
    }
    TStrings listed;
    const TBigIniFile& settings = prefs().SettingsIni();
    settings.ReadNumberedList("NamesCapital", listed);
    return proofing::BuildNamesList(characters, listed);
}

// Brings forward page 0, the one buildSpellingPage filled, and gives the list the editor's present
// colours. They are read anew at each showing, so a change of editor colours reaches the list the
// next time.
void TProofing::showSpellingPage()
{
    if (editorPages())
        editorPages()->setCurrentIndex(0);
    links_.ContextPages->setCurrentIndex(0);
    QPalette pal = lbSpellings->palette();
    pal.setColor(QPalette::Base, ToQColor(editor().BackgroundColor()));
    pal.setColor(QPalette::Text, ToQColor(editor().FontColor()));
    lbSpellings->setPalette(pal);
    links_.ContextPane->setVisible(true);
}

// Switches the commands that must not run in the middle of a scan or a replacement. Each call with
// false has to be matched by one with true on the way out, as no earlier state is remembered.
void TProofing::setSpellActionsEnabled(bool on)
{
    for (const char* name : {"actProofingSpellAddToDict", "actProofingSpellCheck", "actProofingSpellNextError",
                             "actProofingSpellingReplaceCurrent"})
        if (QAction* a = action(QLatin1String(name)))
            a->setEnabled(on);
}

void TProofing::actProofingSpellCheckExecute()
{
    showSpellingPage();
    for (const char* name : {"actContentViewPlan", "actContentViewNotes"})
        if (QAction* a = action(QLatin1String(name)))
            a->setChecked(false);
    // An answer of 6 moves the start to the top of the text; with any other answer the scan goes
    // on from the end of the present selection.
    if (Ask("Start from beginning?\nOtherwise the spell check will start at current cursor point!") == 6)
        editor().SetSelStart(0);
    editor().setFocus();
    actProofingSpellNextErrorExecute();
}

void TProofing::actProofingSpellNextErrorExecute()
{
    TChapterEditor& ed = editor();
    const QString text = ed.toPlainText();
    // Starting at the selection's end steps over the word the last scan selected: a hit at 10 with
    // length 4 makes the next scan start at 14. A word left uncorrected is therefore not reported
    // again at once.
    const int selEnd = ed.SelStart() + ed.SelLength();
    // With the caret or selection at the very end there is nothing left to scan, and the command
    // ends without a message or any change to the page.
    if (selEnd >= text.size())
        return;
    // The hit and the result are declared outside the block because they are used after it, once
    // the timers run again and the controls are back.
    proofing::TSpellHit hit;
    proofing::TScanResult result;
    {
        // No switch, edit or second scan may start while the scan pumps messages.
        TTimersPaused paused{controlsTimer(), updateTimer(), countsTimer()};
        setSpellActionsEnabled(false);
        chapterList()->setEnabled(false);
        lbSpellings->setEnabled(false);
        // A posted chapter, or one out with the editor, stays read-only after the scan.
        const bool wasReadOnly = ed.isReadOnly();
        ed.setReadOnly(true);
        QApplication::setOverrideCursor(Qt::WaitCursor);

        links_.Status->setPanelText(TMainStatus::PanelFile, QStringLiteral("Spell Checking...[Making Names List]..."));
        // The list is built once for the whole scan, as it reads every character's section. Both
        // lambdas below hold it by reference, so it must live until the scan returns.
        const TStrings names = NamesList();
        txtToReplaceWith->clear();
        lbSpellings->setCurrentRow(-1);
        links_.Status->setPanelText(TMainStatus::PanelFile, QStringLiteral("Spell Checking..."));
        // Both lists fold case themselves: lowering first would add the dot a Lithuanian "Ì" keeps
        // when small ("i̇̀"), which no folding of "ì" has.
        auto known = [this, &names](const QString& word) {
            const std::string typed = S(word);
            return (prefs().WordLists && prefs().WordLists->Contains(typed)) || proofing::HoldsLine(names, typed);
        };
        // Tells names apart from ordinary words: known is also true for a word in the word lists,
        // while this one is true only for a line of the names list.
        auto name = [&names](const QString& word) { return proofing::HoldsLine(names, S(word)); };
        result = proofing::FindNextMisspelt(text, selEnd, known, name, hit);

        // Undoes the steps taken before the scan. There must be no return between the two groups,
        // or the editor would stay read-only and the wait cursor would stay up.
        ed.setReadOnly(wasReadOnly);
        setSpellActionsEnabled(true);
        chapterList()->setEnabled(true);
        lbSpellings->setEnabled(true);
        if (progressBar())
            progressBar()->setValue(0);
        QApplication::restoreOverrideCursor();
        links_.Status->setPanelText(TMainStatus::PanelFile, QString());
    }
    if (result == proofing::TScanResult::NothingToScan)
        return;
    if (result == proofing::TScanResult::NoneFound) {
        NotifyWarning("No more incorrect spellings found!");
        links_.ContextPane->setVisible(false);
        ed.setFocus();
        return;
    }
    // The word is selected in the editor first, because Replace Current works on the selection and
    // the next scan starts at its end.
    selectHit(hit.start, hit.length);
    links_.Status->setPanelText(TMainStatus::PanelFile,
                                    QStringLiteral("Found misspelled word [") + hit.word + QStringLiteral("]..."));
    showSpellingPage();
    // Keeps the word as it is written in the text; its capitals decide those of the replacement,
    // and the add-to-dictionary button takes the word from here.
    txtToReplace->setText(hit.word);
    lbSpellings->clear();
    if (prefs().WordLists) {
        prefs().WordLists->LoadUserDictionary(); // words added since the last run count
        TStrings alike;
        prefs().WordLists->FindSoundAlikes(S(hit.word), alike);
        for (const std::string& w : alike)
            lbSpellings->addItem(Q(w));
    }
    if (lbSpellings->count() == 0)
        txtToReplaceWith->clear();
    else {
        // Setting the row in code does not emit itemClicked, so the handler is called directly to
        // copy the first suggestion into txtToReplaceWith.
        lbSpellings->setCurrentRow(0);
        lbSpellingsClick();
    }
    ed.setFocus();
}

void TProofing::selectHit(int start, int length)
{
    editor().SetSelStart(start);
    editor().SetSelLength(length);
}

void TProofing::ClearSpellingPage()
{
    // The controls are made together in buildSpellingPage, so testing one is enough to know
    // whether the page has been built.
    if (!txtToReplace)
        return;
    txtToReplace->clear();
    lbSpellings->clear();
    txtToReplaceWith->clear();
}

void TProofing::lbSpellingsClick()
{
    if (QListWidgetItem* item = lbSpellings->currentItem())
        txtToReplaceWith->setText(item->text());
}

// Also serves Replace Current, so the replacement may have been typed by hand rather than picked
// from the list. A blank replacement or an empty selection leaves the text alone.
void TProofing::lbSpellingsDblClick()
{
    TChapterEditor& ed = editor();
    if (txtToReplaceWith->text().trimmed().isEmpty() || ed.SelLength() == 0)
        return;
    if (ed.SetSelText(proofing::MatchCapitals(S(txtToReplace->text()), S(txtToReplaceWith->text()))))
        ed.SetSelStart(ed.SelStart() + ed.SelLength()); // the next scan goes on after the replacement
}

void TProofing::actProofingSpellReplaceAllExecute()
{
    TChapterEditor& ed = editor();
    setSpellActionsEnabled(false);
    lbSpellings->setEnabled(false);
    // The selection is noted before the replacing moves it, and is put back at the end as far as
    // the new text allows.
    const int start = ed.SelStart(), length = ed.SelLength();
    const std::string o = S(txtToReplace->text());
    const std::string r = S(txtToReplaceWith->text());
    // Whole words in any case: a misspelling inside a longer word ("teh" in "tehran") is that
    // word's own spelling, not an instance.
    constexpr TSearchOptions kWholeWordsAnyCase{false, true};
    if (!Q(r).trimmed().isEmpty()) {
        // A search from the top comes first so that a phrase the text does not hold gets its own
        // message. A blank replacement never gets this far and is passed over without one.
        if (o.empty() || !ed.Search(o, 0, -1, kWholeWordsAnyCase).Found())
            NotifyWarning("No instances of [" + o + "] found to replace!");
        else {
            links_.Status->setPanelText(TMainStatus::PanelFile, QStringLiteral("Search and Replacing All..."));
            if (Q(o).trimmed().isEmpty())
                NotifyWarning("Cannot replace blank for either to replace or replacement text!");
            else {
                // Each hit takes the capitals of its own word: "We recieve" keeps its small letter
                // though the word flagged began a sentence.
                const int count = ReplaceInEditor(
                    ed, o, [&r](const std::string& found) { return proofing::MatchCapitals(found, r); },
                    kWholeWordsAnyCase);
                links_.Status->setPanelText(TMainStatus::PanelFile,
                                                Q(FormatThousands(count)) + QStringLiteral(" - Instances Found So Far..."));
                if (count > 0) {
                    Notify("[" + FormatThousands(count) + "] Instances found and replaced.");
                    work().SetModified(true);
                }
            }
        }
    }
    setSpellActionsEnabled(true);
    lbSpellings->setEnabled(true);
    // The text may have become shorter, so start and length are cut to fit. With start 95 and
    // length 10 in a text now 100 long, 5 characters are selected; in a text of 90 the caret goes
    // to 90 with nothing selected.
    ed.SetSelStart(std::min(start, ed.TextLength()));
    ed.SetSelLength(std::min(length, ed.TextLength() - ed.SelStart()));
    ed.setFocus();
}

void TProofing::actEditSpellCheckWordExecute()
{
    TChapterEditor& ed = editor();
    // Its answer replaces the word: nothing is asked of a text that may not change.
    if (!ed.TakesText())
        return;
    TTimersPaused paused{autoSaveTimer()};
    // Drop one blank at each end of the selection.
    std::string sel = ed.SelText();
    if (!sel.empty() && sel.front() == ' ') {
        // The length is counted on the QString, in the units the editor's positions use; the
        // std::string's size is in bytes and would be too long for accented letters. The selection
        // is read again afterwards so that the next test sees the trimmed text.
        ed.SetSelStart(ed.SelStart() + 1), ed.SetSelLength(Q(sel).size() - 1);
        sel = ed.SelText();
    }
    if (!sel.empty() && sel.back() == ' ') {
        const int s = ed.SelStart();
        ed.SetSelStart(s), ed.SetSelLength(Q(sel).size() - 1);
        sel = ed.SelText();
    }
    // Two forms are kept: w as written, whose first letter decides the capital of the replacement,
    // and wl in small letters for the look-up and the message. A selection of blanks leaves wl
    // empty and ends the command.
    const std::string w = S(Q(sel).trimmed());
    const std::string wl = wordlists::Lower(w);
    if (wl.empty() || !prefs().WordLists)
        return;
    if (prefs().WordLists->Contains(wl)) {
        Notify(wl + "\nSpelled Correctly!");
        return;
    }
    std::string replacement;
    // Closing the dialog without a choice, or with an empty one, leaves the text and the modified
    // mark as they were.
    if (!ChooseSpelling(*prefs().WordLists, w, replacement, window()) || replacement.empty())
        return;
    // The work is marked as modified only if the editor reports that it took the text.
    if (ed.SetSelText(KeepFirstCapital(w, replacement)))
        work().SetModified(true);
}

void TProofing::actProofAddToDictExecute()
{
    if (!chapterShown() || !prefs().WordLists)
        return;
    const QString selection = Q(editor().SelText()).trimmed();
    if (selection.isEmpty())
        return;
    const std::string word = wordlists::Lower(S(selection));
    // The ends are already trimmed, so a blank found here lies between two words, as in "New
    // York", and the selection is refused before any question is asked.
    if (selection.contains(QLatin1Char(' '))) {
        NotifyWarning(word + " - Not added to spell check dictionary, can only add a single word to dictionary!");
        return;
    }
    if (Ask("Add [" + S(selection) + "] the spelling dictionary?") != 6)
        return;
    prefs().WordLists->AddToUserDictionary(word);
    NotifyInfo(word + " - Added to spell check dictionary.");
}

// Takes the word from the spelling page, not from the editor's selection as
// actProofAddToDictExecute does, so it still refers to the last word flagged after the caret has
// moved.
void TProofing::actProofingSpellAddToDictExecute()
{
    const std::string text = S(txtToReplace->text().trimmed());
    if (Ask("Are you sure you want to add this word [" + text + "] to the dictionary?") == 6 && prefs().WordLists)
        prefs().WordLists->AddToUserDictionary(wordlists::Lower(text));
}

void TProofing::actToolsSpellReloadAndRehashExecute()
{
    if (Ask("Are you sure?") != 7 && prefs().WordLists)
        prefs().WordLists->LoadUserDictionary();
}
