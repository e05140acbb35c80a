// The proofing commands in the main window, headless: spell check, quick-correct, clichés and
// problem words, the rules, capitals of names, the external proofing program and random words.
#include "chapters/ChapterEditor.h"
#include "harness/SettingsOnDisk.h"
#include "harness/ElementListRows.h"
#include "chapters/ChaptersFront.h"
#include "chapters/ChapterPanel.h"
#include "chapters/Proofing.h"
#include "core/WordLists.h"
#include "chapters/uDLGAddToQuick.h"
#include "chapters/uDLGCliche.h"
#include "core/FileRoutines.h"
#include "window/uNotify.h"
#include "projects/ProjectsTestSupport.h"
#include "elements/ElementKinds.h"
#include "WordRuleTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

const std::string kA = "{A0000000-0000-0000-0000-00000000000A}";
const std::string kHero = "{C0000000-0000-0000-0000-00000000000C}";

using platform::ModalAnswer;
using platform::ModalRequest;

void writeAt(const std::string& fullPath, const QByteArray& bytes)
{
    QFile f(Q(fullPath));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << fullPath;
    f.write(bytes);
}

// A window showing a one-chapter work whose text is `text`, with a small dictionary.
struct ProofStudio : Studio {
    explicit ProofStudio(const std::string& text, const std::string& extra = "")
    {
        const QString file = testenv::writeFile(
            QStringLiteral("Works/Novel.quil"),
            QByteArray::fromStdString("[ChapterList]\r\nCount=1\r\n1=" + kA + "\r\n[" + kA + "]\r\nTitle=Alpha\r\n[" +
                                      kA + "_Content]\r\nCount=1\r\n1=" + text + "\r\n" + extra));
        writeAt(w.prefs().Paths.DictionaryFileName, "the\r\ncat\r\nsat\r\non\r\nmat\r\nstab\r\nand\r\nwith\r\n");
        QFile::remove(Q(w.prefs().Paths.CustomDictionaryFileName));
        w.prefs().WordLists->LoadUserDictionary();
        EXPECT_TRUE(projects().LoadProject(S(file)));
        w.ui.lvProject->setCurrentItem(w.ui.lvProject->topLevelItem(0));
        w.ui.lvProject->topLevelItem(0)->setSelected(true);
        // The content page, as after the delayed display of a load, which the test does not wait for.
        w.tmrSelector->stop();
        w.ui.nbProject->setCurrentIndex(0);
        projects().lvProjectClick();
        EXPECT_EQ(w.CurrentChapterIndex, 0);
    }
    TProofing& proof() { return w.chapters().proofing(); }
    TChapterEditor& ed() { return *w.ui.rtfEditor; }
    QString message() { return w.mainStatus().panelText(TMainStatus::PanelMessage); }
    void select(const std::string& what)
    {
        const int at = ed().Search(what, 0, -1, TSearchOptions{true, false}).Start;
        ASSERT_GE(at, 0) << what;
        ed().SetSelStart(at);
        ed().SetSelLength(Q(what).size());
    }
    void settingsList(const std::string& section, const TStrings& items)
    {
        TBigIniFile& ini = w.prefs().SettingsIni();
        ini.WriteNumberedList(section, items);
        ini.UpdateFile();
    }
    // The list as the settings file on disk holds it.
    TStrings readSettingsList(const std::string& section)
    {
        TStrings items;
        settingsOnDisk(w.prefs()).ReadNumberedList(section, items);
        return items;
    }
};

// Types `text` into the input box; `offered` receives the text the box came with.
ScriptedAnswerer::Step typed(const QString& text, QString* offered = nullptr)
{
    return [text, offered](ModalRequest& req) {
        auto* edit = req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput"));
        if (offered)
            *offered = edit->text();
        edit->setText(text);
        return ModalAnswer{1, QString()};
    };
}

QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Stands in for the browser: records the addresses handed to the desktop.
class BrowserCatcher : public QObject {
    Q_OBJECT
public:
    BrowserCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~BrowserCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QStringList opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }
};

} // namespace

TEST(SpellCheckCommands, FindsEachUnknownWordOffersSoundAlikesAndReplaces)
{
    ScriptedAnswerer answers;
    // A character's names are accepted, before a possessive too; a word that is none is flagged
    // without the possessive's ending.
    ProofStudio s("The cat sta on teh mat with Zorblax's Quuxley's Quuxlee's mat",
                  "[" + kHero + "]\r\nFirstName=Zorblax\r\nLastName=Quuxley\r\n");
    AddElementListRow(s.w, TRecordList::Characters, QStringList{Q(kHero)});

    answers.then(6); // start from the beginning
    s.trigger("actProofingSpellCheck");
    EXPECT_EQ(s.ed().SelText(), "sta");
    EXPECT_EQ(s.proof().txtToReplace->text(), QStringLiteral("sta"));
    EXPECT_EQ(items(s.proof().lbSpellings), QStringList{QStringLiteral("sat")});
    EXPECT_EQ(s.proof().txtToReplaceWith->text(), QStringLiteral("sat"));
    EXPECT_TRUE(s.w.ui.pnlContext->isVisibleTo(&s.w));
    EXPECT_FALSE(s.ed().isReadOnly());

    s.trigger("actProofingSpellingReplaceCurrent");
    EXPECT_EQ(s.ed().Text(), "The cat sat on teh mat with Zorblax's Quuxley's Quuxlee's mat");

    s.trigger("actProofingSpellNextError");
    EXPECT_EQ(s.ed().SelText(), "teh");
    EXPECT_EQ(items(s.proof().lbSpellings), QStringList{QStringLiteral("the")});

    s.trigger("actProofingSpellNextError");
    EXPECT_EQ(s.ed().SelText(), "Quuxlee");
    EXPECT_TRUE(s.proof().txtToReplaceWith->text().isEmpty()); // no sound-alike

    s.trigger("actProofingSpellNextError");
    EXPECT_TRUE(s.message().contains(QStringLiteral("No more incorrect spellings found!"))) << S(s.message());
    EXPECT_FALSE(s.w.ui.pnlContext->isVisibleTo(&s.w));
    EXPECT_TRUE(s.ed().isEnabled());
    EXPECT_TRUE(s.w.ui.lvProject->isEnabled());
    EXPECT_TRUE(answers.allAnswered());
}

// A posted chapter stays read-only through a spelling scan: the scan locks the text while it runs
// and gives it back as it found it.
TEST(SpellCheckCommands, APostedChapterStaysReadOnlyAfterAScan)
{
    ScriptedAnswerer answers;
    ProofStudio s("The cat sta on teh mat");
    s.w.chapters().panel().chkChapter_Posted->setChecked(true);
    ASSERT_TRUE(s.ed().isReadOnly());
    answers.then(6); // start from the beginning
    s.trigger("actProofingSpellCheck");
    EXPECT_EQ(s.ed().SelText(), "sta");
    EXPECT_TRUE(s.ed().isReadOnly());
    s.trigger("actProofingSpellNextError");
    EXPECT_EQ(s.ed().SelText(), "teh");
    EXPECT_TRUE(s.ed().isReadOnly());
    EXPECT_TRUE(answers.allAnswered());
}

// Escape closes the spelling pane, from the text (where each hit leaves the caret) as from the
// pane's list and boxes; in focused writing mode the pane goes first, then the mode.
TEST(SpellCheckCommands, EscapeClosesTheSpellingPane)
{
    ScriptedAnswerer answers;
    ProofStudio s("The cat sta on teh mat");
    s.w.show();
    s.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.w));
    s.w.ui.nbProject->setCurrentIndex(0); // the first showing put the welcome page in front
    const auto paneShown = [&s] { return s.w.ui.pnlContext->isVisible(); };
    for (QWidget* at : {static_cast<QWidget*>(&s.ed()), static_cast<QWidget*>(s.proof().lbSpellings),
                        static_cast<QWidget*>(s.proof().txtToReplaceWith)}) {
        SCOPED_TRACE(at->objectName().toStdString());
        answers.then(6);
        s.trigger("actProofingSpellCheck");
        ASSERT_TRUE(paneShown());
        ASSERT_EQ(s.ed().SelText(), "sta");
        at->setFocus();
        QTest::keyClick(at, Qt::Key_Escape);
        EXPECT_FALSE(paneShown());
        EXPECT_TRUE(s.ed().hasFocus()) << "the caret goes back to the text";
        EXPECT_EQ(s.ed().Text(), "The cat sta on teh mat");
    }

    QAction* focus = s.w.action(QStringLiteral("actFocusWritingMode"));
    QTest::keyClick(&s.ed(), Qt::Key_F9);
    ASSERT_TRUE(focus->isChecked());
    answers.then(6);
    s.trigger("actProofingSpellCheck");
    ASSERT_TRUE(paneShown());
    QTest::keyClick(&s.ed(), Qt::Key_Escape);
    EXPECT_FALSE(paneShown());
    EXPECT_TRUE(focus->isChecked());
    QTest::keyClick(&s.ed(), Qt::Key_Escape);
    EXPECT_FALSE(focus->isChecked());
    EXPECT_TRUE(answers.allAnswered());
}

// A slip of two neighbouring keys finds its word first; the chosen suggestion is written as it
// is listed, a name keeping its capital.
TEST(SpellCheckCommands, ASwappedPairSuggestsItsWordFirstAndTheChoiceIsWrittenAsListed)
{
    ScriptedAnswerer answers;
    ProofStudio s("the adn cat");
    writeAt(s.w.prefs().Paths.DictionaryFileName, "Adan\r\nAden\r\nand\r\ncat\r\nthe\r\n");
    answers.then(6);
    s.trigger("actProofingSpellCheck");
    ASSERT_EQ(s.ed().SelText(), "adn");
    const QStringList offered = items(s.proof().lbSpellings);
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.front(), QStringLiteral("and"));
    EXPECT_TRUE(offered.contains(QStringLiteral("Adan"))) << offered.join(QLatin1Char(',')).toStdString();

    s.proof().lbSpellings->setCurrentRow(int(offered.indexOf(QStringLiteral("Adan"))));
    s.proof().lbSpellingsClick();
    s.trigger("actProofingSpellingReplaceCurrent");
    EXPECT_EQ(s.ed().Text(), "the Adan cat");
    EXPECT_TRUE(answers.allAnswered());
}

TEST(SpellCheckCommands, ReplaceAllKeepsTheCapitalsOfEachForm)
{
    ScriptedAnswerer answers;
    ProofStudio s("TEH teh tehran Teh. Recieve it; we recieve, they RECIEVE.");
    s.proof().txtToReplace->setText(QStringLiteral("TEH"));
    s.proof().txtToReplaceWith->setText(QStringLiteral("the"));
    s.trigger("actProofingSpellReplaceAll");
    // Whole words in any case; each hit takes the capitals of its own word, not of the one flagged.
    EXPECT_EQ(s.ed().Text(), "THE the tehran The. Recieve it; we recieve, they RECIEVE.");
    EXPECT_TRUE(s.message().contains(QStringLiteral("[3] Instances found and replaced."))) << S(s.message());

    // The word flagged begins a sentence; the others keep their small letters or capitals.
    s.proof().txtToReplace->setText(QStringLiteral("Recieve"));
    s.proof().txtToReplaceWith->setText(QStringLiteral("receive"));
    s.trigger("actProofingSpellReplaceAll");
    EXPECT_EQ(s.ed().Text(), "THE the tehran The. Receive it; we receive, they RECEIVE.");

    for (const char* absent : {"zzz", "ran"}) { // "ran" only ends a longer word
        s.proof().txtToReplace->setText(QLatin1String(absent));
        s.trigger("actProofingSpellReplaceAll");
        EXPECT_TRUE(s.message().contains(QStringLiteral("No instances of [%1] found to replace!").arg(QLatin1String(absent))))
            << S(s.message());
    }
    EXPECT_EQ(s.ed().Text(), "THE the tehran The. Receive it; we receive, they RECEIVE.");
}

// The scan reads the words of the one word rule: a character's name is that name beside the
// quotation marks and punctuation of every script, before a possessive and between Japanese
// characters, and only the misspelt words themselves are flagged.
TEST(SpellCheckCommands, NamesInEveryScriptsQuotationMarksAreTheNames)
{
    ScriptedAnswerer answers;
    const std::string text =
        "\u00ABAlba\u00BB \u201EBela\u201C Edda\u2026 \u6771\u4EACKenji\u99C5\u306B Mira\u2019s Mira's Mira\u2014 "
        "Mira\u3002 \u201CAlba\u201D \u2018Bela\u2019 \u2039Edda\u203A \u00BBMira\u00AB \u201DKenji\u201D "
        "\u300CMira\u300D \u300EAlba\u300F \u300ABela\u300B \u00AB\u041C\u0438\u0440\u0430\u00BB "
        "\u00BF\u00A1Edda!? (Kenji) [Mira] {Alba} Jean-Luc's cat sat, \u00ABTeh\u00BB \u201EZorp\u201C "
        "\u300CQuux\u300D mat.";
    std::string characters;
    const char* const names[][2] = {{"Alba", ""}, {"Bela", ""}, {"Edda", ""}, {"Kenji", ""}, {"Mira", "Jean-Luc"},
                                    {"\u041C\u0438\u0440\u0430", ""}};
    QStringList rows;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const std::string guid = "{C000000" + std::to_string(i) + "-0000-0000-0000-00000000000C}";
        characters += "[" + guid + "]\r\nFirstName=" + names[i][0] + "\r\nAlternates=" + names[i][1] + "\r\n";
        rows << Q(guid);
    }
    ProofStudio s(text, characters);
    for (const QString& guid : rows)
        AddElementListRow(s.w, TRecordList::Characters, QStringList{guid});

    QStringList flagged;
    answers.then(6); // start from the beginning
    s.trigger("actProofingSpellCheck");
    while (!s.message().contains(QStringLiteral("No more incorrect spellings found!")) && flagged.size() < 10) {
        flagged << Q(s.ed().SelText());
        EXPECT_EQ(s.proof().txtToReplace->text(), flagged.back());
        s.trigger("actProofingSpellNextError");
    }
    EXPECT_EQ(flagged, (QStringList{QStringLiteral("Teh"), QStringLiteral("Zorp"), QStringLiteral("Quux")}));
    EXPECT_TRUE(answers.allAnswered());
}

// Each text of the table through the spell check, the mention check, Title Case and Sentence Case:
// the words they read are those of the one word rule, in every language of the table.
TEST(WordRuleCommands, TheSpellCheckTheMentionCheckAndTheCasesReadTheWordsOfTheOneRule)
{
    ScriptedAnswerer answers;
    std::string characters;
    QStringList rows;
    for (std::size_t i = 0; i < std::size(kRuleCharacters); ++i) {
        const std::string guid = "{C000000" + std::to_string(i) + "-0000-0000-0000-00000000000C}";
        characters += "[" + guid + "]\r\nFirstName=" + kRuleCharacters[i] + "\r\n";
        rows << Q(guid);
    }
    ProofStudio s("-", characters);
    for (const QString& guid : rows)
        AddElementListRow(s.w, TRecordList::Characters, QStringList{guid});
    writeAt(s.w.prefs().Paths.DictionaryFileName, kRuleDictionary);
    s.w.prefs().WordLists->LoadUserDictionary();

    for (const TWordRuleText& t : kWordRuleTexts) {
        const std::string text = S(readMarks(QString::fromUtf8(t.marked)).text);
        SCOPED_TRACE(std::string(t.language) + ": " + text);

        s.ed().SetText(text);
        QStringList flagged;
        answers.then(6); // from the beginning
        s.trigger("actProofingSpellCheck");
        while (!s.message().contains(QStringLiteral("No more incorrect spellings found!")) && flagged.size() < 10) {
            flagged << Q(s.ed().SelText());
            s.trigger("actProofingSpellNextError");
        }
        s.w.mainStatus().setPanelText(TMainStatus::PanelMessage, QString());
        EXPECT_EQ(flagged.join(QLatin1Char('|')), QString::fromUtf8(t.flagged)) << "F7";

        QStringList mentioned;
        for (const char* name : kRuleCharacters) {
            TElementNames names;
            names.FirstName = name;
            if (ElementMentioned(TElementKind::Character, names, text))
                mentioned << QString::fromUtf8(name);
        }
        EXPECT_EQ(mentioned.join(QLatin1Char('|')), QString::fromUtf8(t.mentioned)) << "the mention check";

        for (const auto& [action, expected] : {std::pair{"actCaseTitle", t.title}, std::pair{"actCaseSentence", t.sentence}}) {
            s.ed().SetText(text);
            s.ed().SetSelStart(0);
            s.ed().SetSelLength(s.ed().TextLength());
            s.trigger(action);
            EXPECT_EQ(s.ed().Text(), expected) << action;
        }
    }
    EXPECT_TRUE(answers.allAnswered());
}

TEST(SpellCheckCommands, AddingTheSelectedWordToTheDictionary)
{
    ScriptedAnswerer answers;
    ProofStudio s("New York Zebu");
    s.select("New York");
    s.trigger("actProofAddToDict");
    EXPECT_TRUE(s.message().contains(QStringLiteral("can only add a single word"))) << S(s.message());

    s.select("Zebu");
    answers.then(6);
    s.trigger("actProofAddToDict");
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Add [Zebu] the spelling dictionary?"));
    EXPECT_TRUE(s.w.prefs().WordLists->Contains("zebu"));
    EXPECT_EQ(testenv::readFile(Q(s.w.prefs().Paths.CustomDictionaryFileName)), QByteArray("zebu\r\n"));
}

TEST(QuickCorrectCommands, ChapterPassUsesGlobalProjectAndSeriesListsOnce)
{
    ScriptedAnswerer answers;
    ProofStudio s("teh cat adn Teh dog sreies", "[AutoCorrect]\r\nCount=2\r\n1=adn|and||||\r\n2=teh|the||||\r\n");
    writeAt(s.w.prefs().Paths.AutoCorrectFileName, "teh|the||||\r\n");
    s.w.work().SeriesFileName = S(testenv::writeFile(QStringLiteral("Works/Saga.quilSeries"),
                                              "[AutoCorrect]\r\nCount=1\r\n1=sreies|series||||\r\n"));
    s.trigger("actEditAutoCorrect");
    EXPECT_EQ(s.ed().Text(), "the cat and Teh dog series");
    EXPECT_TRUE(s.message().contains(QStringLiteral("Quick Correct Complete."))) << S(s.message());
    EXPECT_TRUE(s.w.work().IsModified());
    EXPECT_FALSE(s.w.EditorBusy);

    s.trigger("actEditAutoCorrect");
    EXPECT_EQ(s.ed().Text(), "the cat and Teh dog series");
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).contains(QStringLiteral("Quick Correct")));

    // Silent: no summary, and the flag is cleared by the pass.
    s.proof().SilentMode = true;
    s.ed().SetText("teh");
    s.proof().actEditAutoCorrectExecute();
    EXPECT_EQ(s.ed().Text(), "the");
    EXPECT_FALSE(s.proof().SilentMode);
}

TEST(QuickCorrectCommands, SummariesOfThePasses)
{
    ScriptedAnswerer answers;
    ProofStudio s("nothing wrong", "[AutoCorrect]\r\nCount=1\r\n1=adn|and||||\r\n");
    QFile::remove(Q(s.w.prefs().Paths.AutoCorrectFileName));
    s.proof().actEditProjectAutoCorrectionsExecute();
    EXPECT_TRUE(s.message().contains(QStringLiteral("Nothing corrected!"))) << S(s.message());

    s.ed().SetText("adn adn");
    s.proof().actEditProjectAutoCorrectionsExecute();
    EXPECT_EQ(s.ed().Text(), "and and");
    EXPECT_TRUE(s.message().contains(QStringLiteral("Corrected (2) items."))) << S(s.message());

    // The series pass applies the series' entries only.
    s.w.work().SeriesFileName = S(testenv::writeFile(QStringLiteral("Works/Saga.quilSeries"),
                                              "[AutoCorrect]\r\nCount=1\r\n1=sreies|series||||\r\n"));
    s.ed().SetText("adn sreies");
    s.proof().actEditSeriesAutoCorrectExecute();
    EXPECT_EQ(s.ed().Text(), "adn series");
    EXPECT_TRUE(s.message().contains(QStringLiteral("Corrected (1) items."))) << S(s.message());

    // No series: the series pass finds nothing to do and says nothing.
    s.w.work().SeriesFileName.clear();
    s.ed().SetText("adn");
    const QString before = s.message();
    s.proof().actEditSeriesAutoCorrectExecute();
    EXPECT_EQ(s.ed().Text(), "adn");
    EXPECT_EQ(s.message(), before);
}

TEST(QuickCorrectCommands, RepeatedPassesRememberTheCountAndReportEvenZero)
{
    ScriptedAnswerer answers;
    ProofStudio s("ab here");
    writeAt(s.w.prefs().Paths.AutoCorrectFileName, "ab|cd||||\r\ncd|ef||||\r\n");
    s.w.action(QStringLiteral("actSettingsNameCap"))->setChecked(false);

    answers.then(typed(QStringLiteral("0")));
    s.trigger("actProofQuickCorrect");
    EXPECT_EQ(s.ed().Text(), "ab here");
    EXPECT_TRUE(s.message().contains(QStringLiteral("Quick Correct Executed [0] times."))) << S(s.message());
    EXPECT_EQ(settingsOnDisk(s.w.prefs()).ReadInteger("Dialogs", "QuickCorrect_ExecuteCount", -5), 0);

    QString offered;
    answers.then(typed(QStringLiteral("1"), &offered));
    s.trigger("actProofQuickCorrect");
    EXPECT_EQ(offered, QStringLiteral("0")); // the count entered last time
    EXPECT_EQ(s.ed().Text(), "ef here"); // entries chain in table order
    EXPECT_TRUE(s.w.ui.lvProject->isEnabled());
}

TEST(QuickCorrectCommands, AddingAnEntryRefusesDuplicatesWhateverTheirCase)
{
    ScriptedAnswerer answers;
    ProofStudio s("Teh start");
    // The list as the session read it from its file.
    s.w.prefs().QuickCorrectList = {"teh|the||||"};
    writeAt(s.w.prefs().Paths.AutoCorrectFileName, "teh|the||||\r\n");
    auto correction = [](const QString& text) {
        return [text](ModalRequest& req) {
            auto* dlg = qobject_cast<TfrmDLGAddToQuick*>(req.dialog);
            EXPECT_NE(dlg, nullptr);
            if (dlg)
                dlg->txtCorrection->setText(text);
            return ModalAnswer{1, QString()};
        };
    };
    s.select("Teh");
    answers.then(correction(QStringLiteral("The"))).then(6).then(1);
    s.trigger("actEditAddToQuickCorrect");
    EXPECT_TRUE(answers.texts().join('\n').contains(QStringLiteral("That entry already exist's")));

    answers.then(correction(QStringLiteral(" Teh "))).then(6).then(1);
    s.trigger("actEditAddToQuickCorrect");
    EXPECT_TRUE(answers.texts().join('\n').contains(QStringLiteral("Those are the same!")));

    // A "|" would cut the entry where the list's file parts its texts: refused, and said.
    answers.then(correction(QStringLiteral("the|n"))).then(6).then(1);
    s.trigger("actEditAddToQuickCorrect");
    EXPECT_EQ(answers.asked().back().text,
              QStringLiteral("A quick correct entry cannot contain \"|\": the list's file separates an entry's texts "
                             "with it.\nPlease remove it from: the|n"));

    s.select("start");
    answers.then(correction(QStringLiteral("begin"))).then(6);
    s.trigger("actEditAddToQuickCorrect");
    EXPECT_EQ(s.w.prefs().QuickCorrectList, (TStrings{"start|begin||||", "teh|the||||"}));
    EXPECT_EQ(testenv::readFile(Q(s.w.prefs().Paths.AutoCorrectFileName)), QByteArray("start|begin||||\r\nteh|the||||\r\n"));
    EXPECT_TRUE(answers.allAnswered());
}

TEST(QuickCorrectDialog, OkOnlyWithBothFields)
{
    TfrmDLGAddToQuick dlg(nullptr, "https://quillaro.invalid/search?q=");
    dlg.tmrUpdateTimer();
    EXPECT_FALSE(dlg.OKButton->isEnabled());
    dlg.txtToCorrect->setText(QStringLiteral("teh"));
    dlg.txtCorrection->setText(QStringLiteral("  "));
    dlg.tmrUpdateTimer();
    EXPECT_FALSE(dlg.OKButton->isEnabled());
    dlg.txtCorrection->setText(QStringLiteral("the"));
    dlg.tmrUpdateTimer();
    EXPECT_TRUE(dlg.OKButton->isEnabled());
}

TEST(ClicheCommands, CheckReplacesListedPhrasesWithTheirCaseAndMenusFollowTheList)
{
    ScriptedAnswerer answers;
    ProofStudio s("at the end of the day it was At the end of the day, cool as ice.");
    s.settingsList("Cliche", {"at the end of the day|finally||||", "cool as ice|  ||||", "broken"});
    s.w.chapters().LoadCliches();
    auto* menu = s.w.findChild<QMenu*>(QStringLiteral("mnuUserDefinedSearchOnly"));
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* a : menu->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("at the end of the day"), QStringLiteral("cool as ice")}));

    answers.then(6).then(1);
    s.trigger("actSearchCliche");
    EXPECT_EQ(s.ed().Text(), "finally it was At the end of the day, cool as ice.");
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Cliche/Problem Phrase or Word Replacements Made [1] changes!"));

    answers.then(6).then(1);
    s.trigger("actSearchCliche");
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("No Cliche/Problem Phrase or Word Changes Made!"));

    // A menu item steps to the phrase's next whole-word occurrence, ignoring case.
    s.ed().SetSelStart(0);
    menu->actions().at(0)->trigger();
    EXPECT_EQ(s.ed().SelText(), "At the end of the day");

    s.settingsList("Cliche", {});
    s.w.chapters().LoadCliches();
    EXPECT_TRUE(menu->actions().isEmpty());
    EXPECT_FALSE(menu->isEnabled());
}

// A list longer than the screen is tall: as the keys walk the menu of user-defined searches, every
// entry is shown on the screen inside the menu, where a pointer reaches it too, and the last is
// picked with Return.
TEST(ClicheCommands, EveryEntryOfALongListIsReachedInItsMenu)
{
    ScriptedAnswerer answers;
    ProofStudio s("Phrase 1 of the list, as tired as a phrase can be, begins; phrase 205 of the list, as tired as "
                  "a phrase can be, ends it.");
    TStrings entries;
    for (int i = 1; i <= 205; ++i)
        entries.push_back("phrase " + std::to_string(i) + " of the list, as tired as a phrase can be|words||||");
    s.settingsList("Cliche", entries);
    s.w.chapters().LoadCliches();
    auto* menu = s.w.findChild<QMenu*>(QStringLiteral("mnuUserDefinedSearchOnly"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 205);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect shown = screen->availableGeometry();

    // Where the menu opens at the screen's corner, each entry's place on the screen (the test's
    // screen puts a frame around every window, a menu's too: the menu's own corner is used).
    s.ed().SetSelStart(0);
    menu->popup(shown.topLeft());
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->width() <= shown.width() && menu->height() <= shown.height())
        << "the menu fits its screen: " << menu->width() << " x " << menu->height();
    for (int i = 0; i < 205; ++i) {
        QTest::keyClick(menu, Qt::Key_Down);
        QAction* entry = menu->actions().at(i);
        ASSERT_EQ(menu->activeAction(), entry) << i + 1;
        const QRect place = menu->actionGeometry(entry);
        EXPECT_TRUE(menu->rect().contains(place)) << "entry " << i + 1 << " is shown inside the menu";
        EXPECT_TRUE(shown.contains(place.translated(shown.topLeft()))) << "entry " << i + 1 << " is on the screen";
    }
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(s.ed().SelText(), "phrase 205 of the list, as tired as a phrase can be");
    EXPECT_EQ(s.proof().SearchText, "phrase 205 of the list, as tired as a phrase can be");

    // Opened again from the menu it belongs to, as the writer opens it, the menu stands whole on the
    // screen from its first entry, as it did the first time, however far it was scrolled when it closed.
    QMenu* parent = nullptr;
    for (QMenu* candidate : s.w.findChildren<QMenu*>())
        if (candidate->actions().contains(menu->menuAction()))
            parent = candidate;
    ASSERT_NE(parent, nullptr);
    for (const int down : {0, 1, 2}) {
        parent->popup(QPoint(shown.left(), shown.top() + down * shown.height() / 3));
        ASSERT_TRUE(parent->isVisible());
        parent->setActiveAction(menu->menuAction());
        QTest::keyClick(parent, Qt::Key_Right);
        ASSERT_TRUE(menu->isVisible()) << down;
        EXPECT_TRUE(shown.intersected(menu->geometry()).height() >= shown.height() / 2)
            << "the menu is on the screen at " << menu->x() << ", " << menu->y() << ": " << menu->width() << " x "
            << menu->height();
        EXPECT_EQ(menu->activeAction(), menu->actions().constFirst());
        EXPECT_TRUE(menu->rect().contains(menu->actionGeometry(menu->actions().constFirst())))
            << "the first entry is shown";
        // Walked to its end again, and closed there.
        QTest::keyClick(menu, Qt::Key_Up);
        EXPECT_EQ(menu->activeAction(), menu->actions().constLast());
        EXPECT_TRUE(menu->rect().contains(menu->actionGeometry(menu->actions().constLast())));
        menu->hide();
        parent->hide();
    }
}

TEST(ClicheCommands, AddingTheSameEntryTwiceWarns)
{
    ScriptedAnswerer answers;
    ProofStudio s("Cold As Ice");
    s.settingsList("Cliche", {"cold as ice|frozen||||"});
    auto replacement = [](const QString& text) {
        return [text](ModalRequest& req) {
            auto* dlg = qobject_cast<TfrmDLGClicheEdit*>(req.dialog);
            EXPECT_NE(dlg, nullptr);
            if (dlg) {
                EXPECT_EQ(dlg->memPhrase->toPlainText(), QStringLiteral("Cold As Ice"));
                dlg->memReplacement->setPlainText(text);
            }
            return ModalAnswer{1, QString()};
        };
    };
    s.select("Cold As Ice");
    answers.then(replacement(QStringLiteral("FROZEN"))).then(1);
    s.trigger("actSearchAddToCliche");
    EXPECT_EQ(answers.asked().back().text,
              QStringLiteral("That entry already exists in the Cliche/Problem Phrase List!"));
    answers.then(replacement(QStringLiteral("icy")));
    s.trigger("actSearchAddToCliche");
    EXPECT_EQ(s.readSettingsList("Cliche"), (TStrings{"cold as ice|frozen||||", "Cold As Ice|icy||||"}));
}

// A "|" would part the stored record: "salt|pepper" with "seasoning" would be read back as the
// phrase "salt" replaced by "pepper". The entry is refused with a word, by every path that takes one.
TEST(ClicheCommands, AnEntryHoldingTheFieldSeparatorIsRefusedAndWhatIsKeptReadsBackAsTyped)
{
    ScriptedAnswerer answers;
    ProofStudio s("She added salt and pepper to the salt cellar.");
    s.settingsList("Cliche", {});
    const QString refusal = QStringLiteral(
        "A Cliche/Problem Phrase entry cannot contain \"|\": the list separates an entry's texts with it.\n"
        "Please remove it from: ");
    auto entry = [](const QString& phrase, const QString& replacement) {
        return [phrase, replacement](ModalRequest& req) {
            auto* dlg = qobject_cast<TfrmDLGClicheEdit*>(req.dialog);
            EXPECT_NE(dlg, nullptr);
            if (dlg) {
                dlg->memPhrase->setPlainText(phrase);
                dlg->memReplacement->setPlainText(replacement);
            }
            return ModalAnswer{1, QString()};
        };
    };
    s.select("salt and pepper");
    answers.then(entry(QStringLiteral("salt|pepper"), QStringLiteral("seasoning"))).then(1);
    s.trigger("actSearchAddToCliche");
    EXPECT_EQ(answers.asked().back().text, refusal + QStringLiteral("salt|pepper"));
    answers.then(entry(QStringLiteral("salt and pepper"), QStringLiteral("salt|pepper"))).then(1);
    s.trigger("actSearchAddToCliche");
    EXPECT_EQ(answers.asked().back().text, refusal + QStringLiteral("salt|pepper"));
    EXPECT_EQ(s.readSettingsList("Cliche"), TStrings{});

    // Mended, the entry is kept as typed and the check replaces that phrase only.
    answers.then(entry(QStringLiteral("salt and pepper"), QStringLiteral("seasoning")));
    s.trigger("actSearchAddToCliche");
    EXPECT_EQ(s.readSettingsList("Cliche"), TStrings{"salt and pepper|seasoning||||"});
    answers.then(6).then(1);
    s.trigger("actSearchCliche");
    EXPECT_EQ(s.ed().Text(), "She added seasoning to the salt cellar.");

    // The manager's Add and Edit take no such entry either; the row keeps what it held.
    TfrmDLGCliche manager(S(testenv::path(QStringLiteral(""))));
    manager.SetLines({"cold as ice|icy||||"});
    answers.then(entry(QStringLiteral("a|b"), QStringLiteral("c"))).then(1);
    manager.actContentAddExecute();
    EXPECT_EQ(answers.asked().back().text, refusal + QStringLiteral("a|b"));
    manager.lvPhrases->setCurrentItem(manager.lvPhrases->topLevelItem(0));
    answers.then(entry(QStringLiteral("cold as ice"), QStringLiteral("icy|frozen"))).then(1);
    manager.actContentEditExecute();
    EXPECT_EQ(answers.asked().back().text, refusal + QStringLiteral("icy|frozen"));
    EXPECT_EQ(manager.Lines(), TStrings{"cold as ice|icy||||"});
}

TEST(ClicheManager, ImportAddsOnlyNewEntriesAndExportWritesRecordLines)
{
    ScriptedAnswerer answers;
    TfrmDLGCliche dlg(S(testenv::path(QStringLiteral(""))));
    dlg.SetLines({"b phrase|x||||", "a phrase|y||||", "bad"});
    EXPECT_EQ(dlg.Lines(), (TStrings{"a phrase|y||||", "b phrase|x||||"}));

    const QString same = testenv::writeFile(QStringLiteral("same.quilCPWF"), "A PHRASE|Y||||\r\n");
    answers.then(1, same).then(1);
    dlg.actFileImportExecute();
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("[same.quilCPWF] Not Imported! Due to no unique entries!"));

    // An entry the file holds twice (in any case, with its record's end written either way) comes in
    // once, and the count says so.
    const QString fresh = testenv::writeFile(QStringLiteral("fresh.quilCPWF"),
                                             "c|z||||\r\nc|z||||\r\nnofields\r\nC|Z|||\r\nd|w||||\r\n");
    answers.then(1, fresh).then(1);
    dlg.actFileImportExecute();
    EXPECT_EQ(answers.asked().back().text,
              QStringLiteral("[fresh.quilCPWF] imported. [2] non-duplicate entries imported!"));
    EXPECT_EQ(dlg.Lines().size(), 4u);

    answers.then(1, testenv::path(QStringLiteral("out")));
    dlg.actFileExportExecute();
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("out.quilCPWF"))),
              QByteArray("a phrase|y||||\r\nb phrase|x||||\r\nc|z||||\r\nd|w||||\r\n"));
}

TEST(ProblemWords, SearchIgnoringCaseAndWordBoundaries)
{
    ScriptedAnswerer answers;
    ProofStudio s("He ran quickly home. suddenly it rained.");
    s.ed().SetSelStart(0);
    s.trigger("actProblemLY");
    EXPECT_EQ(s.ed().SelText(), "ly ");
    s.ed().SetSelStart(0);
    s.trigger("actProblemSuddenly");
    EXPECT_EQ(s.ed().SelText(), "suddenly ");
    EXPECT_EQ(s.proof().SearchText, "Suddenly ");
    EXPECT_EQ(s.w.work().LastSearch, "Suddenly "); // for Find Again
    // Nothing further: the selection stays.
    s.trigger("actProblemHeSaid");
    EXPECT_EQ(s.ed().SelText(), "suddenly ");
}

TEST(ProblemWords, FindAgainWalksThemWhateverTheLastFindAskedFor)
{
    ScriptedAnswerer answers;
    ProofStudio s("Suddenly he ran quickly and Oddly home.");
    // The last Find matched case and whole words.
    s.w.prefs().Settings.SearchOptions_MatchCase = true;
    s.w.prefs().Settings.SearchOptions_WholeWord = true;
    s.ed().SetSelStart(0);
    s.trigger("actProblemLY");
    EXPECT_EQ(s.ed().SelStart(), 6);
    std::vector<int> hits;
    for (int i = 0; i < 2; ++i) {
        s.trigger("actFindFindAgain");
        hits.push_back(s.ed().SelStart());
        EXPECT_EQ(s.ed().SelText(), "ly ");
    }
    EXPECT_EQ(hits, (std::vector<int>{21, 31}));
}

TEST(BestPracticeCommands, RulesChangeTheChapterOnlyAfterYes)
{
    ScriptedAnswerer answers;
    ProofStudio s("hello.  world.   again");
    answers.then(7);
    s.trigger("actBestPracticesCapitalizeNewSentences");
    EXPECT_EQ(s.ed().Text(), "hello.  world.   again");

    answers.then(6);
    s.trigger("actBestPracticesCapitalizeNewSentences");
    EXPECT_EQ(s.ed().Text(), "Hello.  World.   Again");
    EXPECT_TRUE(s.message().contains(QStringLiteral("3 - Capitalizations done!"))) << S(s.message());
    EXPECT_FALSE(s.w.EditorBusy);

    answers.then(6);
    s.trigger("actBestPracticeSingleSpace");
    EXPECT_EQ(s.ed().Text(), "Hello. World.  Again"); // three blanks keep two after one run
    EXPECT_TRUE(s.message().contains(QStringLiteral("Double Space Rule Applied [2] times."))) << S(s.message());

    answers.then(6);
    s.trigger("actBestPracticeSingleSpace");
    answers.then(6);
    s.trigger("actBestPracticeSingleSpace");
    EXPECT_TRUE(s.message().contains(QStringLiteral("This rule doesn't need to be applied!"))) << S(s.message());

    s.ed().SetText("one\ntwo");
    answers.then(6);
    s.trigger("actBestPracticesSpaceAfterParagraph");
    EXPECT_EQ(s.ed().Lines(), (TStrings{"one", "", "two"}));

    s.ed().SetText("said. Said it,said");
    answers.then(6).then(1);
    s.trigger("actBestPracticesUsingSaidTooOften");
    EXPECT_TRUE(answers.asked().back().text.startsWith(
        QStringLiteral("Said has been found [3] times!\nThis isn't too bad but it's good to vary\n")));
    EXPECT_EQ(s.proof().SearchText, "said");

    answers.then(1).then(6);
    s.trigger("actBestSpaceAfterPunctuation");
    EXPECT_EQ(s.ed().Text(), "said. Said it, said");
    EXPECT_TRUE(s.message().contains(QStringLiteral("Acted on rule [1] times!"))) << S(s.message());
    EXPECT_TRUE(answers.allAnswered());
}

TEST(NameCapitals, ListIsAppliedAndKeptInSmallLetters)
{
    ScriptedAnswerer answers;
    ProofStudio s("mary jane went to london with MARY JANE and marys o'brien londoner");
    s.settingsList("NamesCapital", {"Mary Jane", "london", "o'brien", "paris"});
    s.trigger("actProofingCapNames");
    // Written in capitals, a name keeps them.
    EXPECT_EQ(s.ed().Text(), "Mary Jane went to London with MARY JANE and marys O'brien londoner");
    EXPECT_TRUE(s.message().contains(
        QStringLiteral("Names Capitalization. Acted on [3] names. A total of [4] times.")))
        << S(s.message());
    EXPECT_EQ(s.readSettingsList("NamesCapital"), (TStrings{"mary jane", "london", "o'brien", "paris"}));

    s.select("went");
    s.trigger("actProofNamesAdd");
    EXPECT_TRUE(s.message().contains(QStringLiteral("went - Added to names capitalization list."))) << S(s.message());
    s.trigger("actProofNamesAdd");
    EXPECT_TRUE(s.message().contains(QStringLiteral("went - Not added to list!"))) << S(s.message());
    EXPECT_EQ(s.readSettingsList("NamesCapital"), (TStrings{"london", "mary jane", "o'brien", "paris", "went"}));

    s.settingsList("NamesCapital", {});
    s.trigger("actProofingCapNames");
    EXPECT_TRUE(s.message().contains(QStringLiteral("No names have been changed!"))) << S(s.message());
}

TEST(NameCapitals, NamesBeyondAsciiGainTheirCapitalsAlsoThroughQuickCorrect)
{
    ScriptedAnswerer answers;
    const std::string text = "\u00C9mile smiled. \u00C9MILE shouted. \u00E9mile left with z\u00F6e.";
    const std::string named = "\u00C9mile smiled. \u00C9MILE shouted. \u00C9mile left with Z\u00F6e.";
    ProofStudio s(text);
    s.settingsList("NamesCapital", {"\u00E9mile", "Z\u00D6E"});
    s.trigger("actProofingCapNames");
    EXPECT_EQ(s.ed().Text(), named);
    EXPECT_TRUE(s.message().contains(QStringLiteral("Acted on [2] names. A total of [4] times."))) << S(s.message());

    // Quick Correct runs the same pass after its own (on by default).
    ASSERT_TRUE(s.w.action(QStringLiteral("actSettingsNameCap"))->isChecked());
    s.ed().SetText(text);
    answers.then(typed(QStringLiteral("1")));
    s.trigger("actProofQuickCorrect");
    EXPECT_EQ(s.ed().Text(), named);
}

// A listed name is capitalised wherever a reader ignoring case sees it, however its accents or
// its letters were typed in the list or in the chapter.
TEST(NameCapitals, NamesAreFoundAsAReaderIgnoringCaseFindsThem)
{
    ScriptedAnswerer answers;
    const struct {
        std::string listed, text, named;
    } cases[] = {
        {"\u00E9mile", "e\u0301mile smiled", "E\u0301mile smiled"},  // one accented letter or two parts
        {"e\u0301mile", "\u00E9mile smiled", "\u00C9mile smiled"},
        {"ren\u00E9e", "RENE\u0301E and rene\u0301e", "RENE\u0301E and Rene\u0301e"},
    };
    for (const auto& c : cases) {
        ProofStudio s(c.text);
        s.settingsList("NamesCapital", {c.listed});
        s.trigger("actProofingCapNames");
        EXPECT_EQ(s.ed().Text(), c.named) << c.listed << " in " << c.text;
    }
}

TEST(ExternalProof, HandsTheChapterOverAndReloadsIt)
{
    ScriptedAnswerer answers;
    ProofStudio s("Original text");
    s.proof().ProofWaitMs = 0;
    s.w.prefs().Settings.ProofEXE = "";
    answers.then(1);
    s.trigger("actEditProofingTool");
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("No External Proofing Tool Set!"));

    s.w.prefs().Settings.ProofEXE = S(testenv::path(QStringLiteral("missing-proofer")));
    answers.then(1);
    s.trigger("actEditProofingTool");
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("External Proofing Not Found!"));

    // The program does nothing; the author edits the file while the box is up.
    s.w.prefs().Settings.ProofEXE = "/bin/true";
    const QString exchange = Q(AddBackslash(GetTempFolder())) + QStringLiteral("Alpha.txt");
    QByteArray handedOver;
    answers.then([&](ModalRequest& req) {
        EXPECT_TRUE(req.text.startsWith(QStringLiteral("OK this message box when you're done editing.")));
        QFile f(exchange);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        handedOver = f.readAll();
        f.resize(0);
        f.write("Proofed text\r\nSecond line\r\n");
        return ModalAnswer{1, QString()};
    });
    s.trigger("actEditProofingTool");
    EXPECT_EQ(handedOver, QByteArray("Original text\r\n"));
    EXPECT_EQ(s.ed().Lines(), (TStrings{"Proofed text", "Second line"}));
    EXPECT_FALSE(QFile::exists(exchange));
    EXPECT_TRUE(answers.allAnswered());
}

// The other program moved its file away (saved it under another name, say): the writer is told the
// proofing did not come back, and the chapter keeps its text.
TEST(ExternalProof, AFileMovedAwayByTheOtherProgramIsSaid)
{
    ScriptedAnswerer answers;
    ProofStudio s("Original text");
    s.proof().ProofWaitMs = 0;
    s.w.prefs().Settings.ProofEXE = "/bin/true";
    const QString exchange = Q(AddBackslash(GetTempFolder())) + QStringLiteral("Alpha.txt");
    const QString moved = testenv::path(QStringLiteral("Alpha proofed.txt"));
    answers.then([&](ModalRequest&) {
        EXPECT_TRUE(QFile::rename(exchange, moved));
        return ModalAnswer{1, QString()};
    });
    answers.then(1);
    s.trigger("actEditProofingTool");
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Unable to Load File!\n") + exchange +
                                               QStringLiteral(": there is no such file\nThe chapter keeps its text as "
                                                              "it was before the proofing."));
    EXPECT_EQ(s.ed().Lines(), TStrings{"Original text"});
    EXPECT_EQ(testenv::readFile(moved), QByteArray("Original text\r\n"));
}

TEST(RandomWordsCommand, ZeroWordsInsertsOnlyALineBreak)
{
    ScriptedAnswerer answers;
    ProofStudio s("start");
    s.ed().SetSelStart(5);
    answers.then(typed(QStringLiteral("0")));
    s.trigger("actToolsGenerateRandomWords");
    EXPECT_EQ(s.ed().Text(), "start\n");

    s.proof().RandomBelow = [](int n) { return n == 100 ? 99 : 0; };
    s.ed().SetSelStart(s.ed().TextLength());
    answers.then(typed(QStringLiteral("2")));
    s.trigger("actToolsGenerateRandomWords");
    EXPECT_TRUE(s.ed().Text().rfind("start\nand ", 0) == 0) << s.ed().Text(); // the sorted list's first word
    answers.then(2);
    s.trigger("actToolsGenerateRandomWords"); // cancelled: nothing
    EXPECT_TRUE(answers.allAnswered());
}

TEST(LookupCommands, SelectionTrimmedOfOneBlankAndHandedToTheBrowser)
{
    ScriptedAnswerer answers;
    ProofStudio s("see the caf\xC3\xA9 now");
    BrowserCatcher browser;
    s.select(" caf\xC3\xA9 ");
    s.trigger("actSearchGoogle");
    EXPECT_EQ(s.ed().SelText(), "caf\xC3\xA9"); // one blank dropped at each end
    s.trigger("actSearchWikipedia");
    s.ed().SetSelStart(0);
    s.trigger("actSearchWiktionary"); // nothing selected: nothing opened
    EXPECT_EQ(browser.opened, (QStringList{QStringLiteral("https://duckduckgo.com/?q=caf%C3%A9"),
                                           QStringLiteral("https://en.wikipedia.org/wiki/caf%C3%A9")}));

    // The addresses are settings of their own.
    {
        TBigIniFile& ini = s.w.prefs().SettingsIni();
        ini.WriteString("Lookups", "Search", "https://search.quillaro.invalid/find?text=");
        ini.UpdateFile();
    }
    s.select("now");
    s.trigger("actSearchGoogleImage");
    EXPECT_EQ(browser.opened.back(), QStringLiteral("https://search.quillaro.invalid/find?text=now&iax=images&ia=images"));
}

// A word selected by a double-click is looked up by a shortcut pressed at once, before the
// periodic refresh of the window has run; a click that drops the selection turns the command off.
TEST(LookupCommands, ADoubleClickedWordIsLookedUpAtOnce)
{
    ScriptedAnswerer answers;
    ProofStudio s("see the cat now");
    BrowserCatcher browser;
    s.w.tmrUpdateControls->stop();
    s.w.tmrUpdateControlsTimer();
    QAction* search = s.w.action(QStringLiteral("actSearchGoogle"));
    ASSERT_FALSE(search->isEnabled()) << "nothing selected yet";
    s.w.resize(1000, 700);
    s.w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.w));
    s.w.tmrUpdateControls->stop();
    const auto pointAt = [&s](int position) {
        QTextCursor c = s.ed().textCursor();
        c.setPosition(position);
        return s.ed().cursorRect(c).center() + QPoint(2, 0);
    };

    QTest::mouseDClick(s.ed().viewport(), Qt::LeftButton, {}, pointAt(9));
    ASSERT_EQ(s.ed().SelText(), "cat");
    EXPECT_TRUE(search->isEnabled());
    search->trigger();
    EXPECT_EQ(browser.opened, QStringList{QStringLiteral("https://duckduckgo.com/?q=cat")});

    QTest::mouseClick(s.ed().viewport(), Qt::LeftButton, {}, pointAt(1));
    ASSERT_EQ(s.ed().SelText(), "");
    EXPECT_FALSE(search->isEnabled());
    s.w.hide();
}

#include "ProofingCommandsTest.moc"
