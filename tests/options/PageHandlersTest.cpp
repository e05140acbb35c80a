// What the option pages do by themselves while the dialog is open.
#include "OptionsTestSupport.h"

#include "core/ProgramFolder.h"
#include "core/WordLists.h"
#include "options/OptionsTransfer.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>

#include <utility>

namespace {

// The caller owns the dialog. The tests declare the settings before it, so they are destroyed
// after it; keep that order, because the dialog is given them by reference.
TfrmDLGOptions* makeDialog(TBigIniFile& settings) { return new TfrmDLGOptions(settings, tp(QStringLiteral("BlackBox/"))); }

// The name must belong to a button of the dialog: the result of the search is used without a test.
void click(TfrmDLGOptions& d, const char* name) { d.findChild<QAbstractButton*>(QLatin1String(name))->click(); }

} // namespace

TEST(PageHandlers, HeaderEditorLoadsSavesAndRemembersFilesOnce)
{
    TBigIniFile settings(tp(QStringLiteral("Quillaro.cfg")));
    std::unique_ptr<TfrmDLGOptions> d(makeDialog(settings));
    const QString file = testenv::writeFile(QStringLiteral("Head.html"), "<style>p{}</style>");
    auto* memo = d->ctl<QPlainTextEdit>("memHeader");
    auto* history = d->ctl<QComboBox>("cboHeaderMRU");
    // Seeded in capitals, so that loading the file meets a name differing in case alone.
    history->addItem(file.toUpper());
    {
        ScriptedAnswerer answers;
        answers.then(1, file);
        click(*d, "ToolButton35");
        EXPECT_EQ(answers.asked().at(0).caption, QStringLiteral("Load HTML File"));
    }
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("<style>p{}</style>"));
    EXPECT_EQ(history->count(), 1) << "the same name in other letters is not added again";

    memo->setPlainText(QStringLiteral("<b>saved</b>"));
    {
        ScriptedAnswerer answers;
        // The name is given without an ending. The file is expected as "Out.html", so ".html" is
        // added before writing.
        answers.then(1, testenv::path(QStringLiteral("Out")));
        click(*d, "ToolButton37");
    }
    const QString saved = testenv::path(QStringLiteral("Out.html"));
    EXPECT_EQ(testenv::readFile(saved), QByteArray("<b>saved</b>"));
    // The seeded entry plus "Out.html".
    EXPECT_EQ(history->count(), 2);

    // A history entry whose file is gone leaves the editor as it is.
    QFile::remove(saved);
    history->setCurrentIndex(1);
    // Setting the index in code is not a choice by the user, so the handler is called directly. It
    // takes the names of the editor and of its history, which lets one function serve several
    // editors.
    d->chooseHtmlHistory("memHeader", "cboHeaderMRU");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("<b>saved</b>"));
    // The capitals would not open the file where file names are case-sensitive, so the entry gets
    // its real path before it is chosen.
    history->setItemText(0, file);
    history->setCurrentIndex(0);
    d->chooseHtmlHistory("memHeader", "cboHeaderMRU");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("<style>p{}</style>"));

    // A file that cannot be written is reported and stays out of the history.
    {
        ScriptedAnswerer answers;
        // A path that treats an existing file as a folder cannot be written on any platform. The
        // first answer is for the save dialog, the second closes the report.
        answers.then(1, file + QStringLiteral("/inside.html")).then(1);
        click(*d, "ToolButton37");
        EXPECT_TRUE(answers.asked().at(1).text.startsWith(QStringLiteral("The file could not be written:")));
    }
    EXPECT_EQ(history->count(), 2);

    // Clear only on Yes.
    for (auto [answer, cleared] : {std::pair{7, false}, std::pair{6, true}}) {
        // No (7) comes first, while there is text that could be lost; Yes (6) then finds that text
        // still there to clear.
        ScriptedAnswerer answers;
        answers.then(answer);
        click(*d, "ToolButton26");
        EXPECT_EQ(memo->toPlainText().isEmpty(), cleared);
    }
}

namespace {

// The text a label shows: taken as rich text, its tags are swallowed as markup.
QString shownText(const QLabel& label)
{
    // An automatic label decides by its text, using the same Qt check as here. A hint with a tag
    // in it can thus turn into rich text without anybody asking for it.
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (!rich)
        return label.text();
    QTextDocument page;
    // Going through a document gives the text as rendered: a tag such as <STYLE> is taken as
    // markup and is missing from the result, which is what the test looks for.
    page.setHtml(label.text());
    return page.toPlainText();
}

} // namespace

// The hints under the HTML header and footer editors read whole, the tags they name included.
TEST(PageHandlers, HtmlHeaderAndFooterHintsShowTheTagsTheyName)
{
    TBigIniFile settings(tp(QStringLiteral("Quillaro.cfg")));
    std::unique_ptr<TfrmDLGOptions> d(makeDialog(settings));
    for (const auto& [editor, ending] :
         {std::pair{"memHeader", "don't forget to include \"<STYLE>\" tags."},
          std::pair{"memFooter", "before the Closing \"</body>\" Tag and can be used to add general notices etc to the html export"}}) {
        // The hint has no name of its own to search by; it is the first label found under the
        // editor's parent. Another label placed there ahead of it would be picked up in its stead.
        const QLabel* hint = d->ctl<QPlainTextEdit>(editor)->parentWidget()->findChild<QLabel*>();
        ASSERT_NE(hint, nullptr) << editor;
        EXPECT_TRUE(shownText(*hint).endsWith(QLatin1String(ending))) << S(shownText(*hint));
    }
}

TEST(PageHandlers, GoalSoundResetTakesTheInstalledFileOrEmpties)
{
    TBigIniFile settings(tp(QStringLiteral("Quillaro.cfg")));
    std::unique_ptr<TfrmDLGOptions> d(makeDialog(settings));
    auto* project = d->ctl<QLineEdit>("feSounds_Project");
    project->setText(QStringLiteral("/nowhere/x.wav"));
    click(*d, "SpeedButton4");
    const std::string installed = ProgramSoundsDir() + "Project Goal Reached!.wav";
    // The sound need not be installed where the tests run, so both outcomes are accepted. The path
    // typed above must be gone in either case.
    EXPECT_EQ(project->text(), QFileInfo::exists(Q(installed)) ? Q(installed) : QString());
    EXPECT_EQ(d->findChild<QToolButton*>(QStringLiteral("SpeedButton7")) != nullptr, true);
    // The daily and monthly sounds have no reset button.
    EXPECT_EQ(d->findChild<QToolButton*>(QStringLiteral("SpeedButton9")), nullptr);
}

TEST(PageHandlers, DictionaryIsRewrittenOnlyWhenItsWordsChanged)
{
    OptionsStudio st;
    ASSERT_TRUE(st.w.prefs().WordLists);
    ASSERT_TRUE(wordlists::WriteLines(st.w.prefs().Paths.DictionaryFileName, {"apple", "Zebra"}));
    // Loads the two words into the running program, so that the dialog shows the same list as the
    // file holds.
    ASSERT_TRUE(st.w.prefs().WordLists->LoadUserDictionary());
    const QByteArray before = testenv::readFile(Q(st.w.prefs().Paths.DictionaryFileName));
    st.runSettings([](TfrmDLGOptions& d) {
        EXPECT_EQ(d.ctl<QListWidget>("lbDict")->count(), 2);
        return 1;
    });
    // Compared byte for byte: OK with the same words leaves the file's content as it was.
    EXPECT_EQ(testenv::readFile(Q(st.w.prefs().Paths.DictionaryFileName)), before);

    st.runSettings([](TfrmDLGOptions& d) {
        d.ctl<QListWidget>("lbDict")->addItem(QStringLiteral("Mango"));
        return 1;
    });
    // "Mango" was added at the end of the list but comes back in the middle, so the words are
    // sorted on OK. The order ignores case; by character codes "apple" would come last.
    EXPECT_EQ(st.w.prefs().WordLists->WordList(), TStrings({"apple", "Mango", "Zebra"}));
    // The lookup ignores case as well, and it knows the new word without a reload by the test.
    EXPECT_TRUE(st.w.prefs().WordLists->Contains("mango"));
}
