/*
 * Drives the idea editor dialog through its widgets and click handlers, with modal boxes answered
 * from a script and links caught in a list instead of being opened. Tests fill the fields through
 * LoadIdea or the widgets, then read the outcome from the widgets, from StoredIdea or from the
 * settings file on disk. Dates are kept as text, so the date checks depend on the test clock and
 * the locale in force. Category and series lists pass from one editor to the next through the
 * settings file, so the first must close before the second opens.
 */
#include "tools/uDLGIdeaEditor.h"

#include "core/uBigIni.h"
#include "elements/uDLGTagEdit.h"
#include "harness/LocaleDates.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "tools/IdeasDocument.h"
#include "window/DateBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class IdeaEditorTest : public ::testing::Test {
protected:
    std::string settings = S(testenv::path("settings.ini"));
    // Addresses the editors asked to open, oldest first; the tests compare it by position.
    std::vector<QUrl> opened;
    // The settings document each editor was given, read as the file stood when it opened.
    std::vector<std::unique_ptr<TBigIniFile>> settingsDocs;

    // The document is held by unique_ptr in the fixture because the editor is given a reference to
    // it: growing the vector moves the pointers but not the documents, and the fixture outlives
    // the editors local to a test. The OpenUrl hook reports success without starting a browser.
    std::unique_ptr<TfrmDLGIdeaEditor> editor()
    {
        settingsDocs.push_back(std::make_unique<TBigIniFile>(settings));
        auto e = std::make_unique<TfrmDLGIdeaEditor>(nullptr, *settingsDocs.back());
        e->OpenUrl = [this](const QUrl& u) { opened.push_back(u); return true; };
        return e;
    }
    // Reads through a fresh document, so the result is what reached the disk and not what an
    // editor still holds in memory.
    TStrings list(const char* name) const
    {
        TStrings l;
        TBigIniFile(settings).ReadNumberedList(name, l);
        return l;
    }
    QDate today() const { return testenv::clock().today(); }
};

TEST_F(IdeaEditorTest, OkNeedsATitleThatIsNotBlank)
{
    auto e = editor();
    QPushButton* ok = e->ButtonPanel1->button(QDialogButtonBox::Ok);
    for (const char* title : {"", "   "}) {
        e->txtTitle->setText(QLatin1String(title));
        // The handler is called directly because the test does not wait for the timer to fire;
        // without the call the button would still show the state of the previous title.
        e->tmrUpdateTimer();
        EXPECT_FALSE(ok->isEnabled()) << '"' << title << '"';
    }
    e->txtTitle->setText(QStringLiteral(" x "));
    e->tmrUpdateTimer();
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(IdeaEditorTest, StatusAndCompletedBoxFollowEachOther)
{
    auto e = editor();
    EXPECT_EQ(e->cboStatus->currentText(), QStringLiteral("Idea"));
    e->cboStatus->setCurrentText(QStringLiteral("Complete"));
    EXPECT_TRUE(e->chkComplete->isChecked());
    EXPECT_EQ(e->deCompleted->date(), today());

    // Two days pass between the status changes so that the working and completed dates differ; on
    // a single day a completed date wrongly overwritten would look the same.
    testenv::clock().setNow(testenv::clock().now().addDays(2));
    e->cboStatus->setCurrentText(QStringLiteral("Working"));
    EXPECT_FALSE(e->chkComplete->isChecked());
    EXPECT_EQ(e->deWorking->date(), today());
    EXPECT_EQ(e->deCompleted->date(), today().addDays(-2)) << "the completed date stays";

    // The status leaves Complete first, so that ticking the box has something to change.
    e->cboStatus->setCurrentText(QStringLiteral("Idea"));
    e->chkComplete->setChecked(true);
    EXPECT_EQ(e->cboStatus->currentText(), QStringLiteral("Complete"));
    e->chkComplete->setChecked(false);
    EXPECT_EQ(e->cboStatus->currentText(), QStringLiteral("Complete")) << "unticking changes nothing else";
}

TEST_F(IdeaEditorTest, FillingFromARecordTriggersNoStatusRules)
{
    auto e = editor();
    TIdea idea;
    // The record contradicts itself on purpose: Complete, yet unticked and undated. Had filling
    // the status box run the rule for a user's change, the box would be ticked and the completed
    // date would be today.
    idea.Status = "Complete";
    idea.IdeaComplete = false;
    idea.Completed = ZeroDateText();
    std::string error;
    ASSERT_TRUE(e->LoadIdea(idea, "Default Author", error)) << error;
    EXPECT_FALSE(e->chkComplete->isChecked());
    EXPECT_TRUE(e->deCompleted->isEmpty());
    EXPECT_EQ(e->deCreated->date(), today()) << "an empty created date is today";
    EXPECT_EQ(e->cboAuthor->currentText(), QStringLiteral("Default Author"));
    const TIdea stored = e->StoredIdea();
    EXPECT_EQ(stored.Completed, ZeroDateText());
    EXPECT_EQ(stored.RelatedURL, "http://");
    EXPECT_EQ(stored.BackColor, "clWindow");
}

// An idea saved under one locale opens under another, its "no date" still none, and OK with the
// dates left as they were stores them as they stood; a date changed takes the form in use.
TEST_F(IdeaEditorTest, AnIdeaSavedUnderOneLocaleOpensUnderAnother)
{
    // The pairs cross day-first, month-first and year-first forms as well as different separators,
    // in both directions.
    const std::pair<const char*, const char*> cases[] = {
        {"en_GB", "de_DE"}, {"de_DE", "en_GB"}, {"en_US", "sv_SE"}, {"sv_SE", "en_US"}};
    for (const auto& [written, read] : cases) {
        SCOPED_TRACE(std::string(written) + " to " + read);
        testenv::LocaleDates dates(written);
        TIdea idea;
        idea.DateLive = ZeroDateText();
        idea.Created = platform::shortDateFormat().toText(QDate(2026, 12, 16));
        idea.Completed = platform::shortDateFormat().toText(QDate(2027, 1, 17)); // days no form reads as months

        // The switch comes after the texts are made and before the editor exists, so the editor
        // meets dates in a form that is not the one in use.
        dates.use(read);
        auto e = editor();
        std::string error;
        ASSERT_TRUE(e->LoadIdea(idea, "Jane", error)) << error;
        EXPECT_TRUE(e->deWorking->isEmpty());
        EXPECT_EQ(e->deCreated->date(), QDate(2026, 12, 16));
        EXPECT_EQ(e->deCompleted->date(), QDate(2027, 1, 17));
        const TIdea kept = e->StoredIdea();
        // These compare with the text written under the first locale: a date left alone keeps its
        // old spelling and is not rewritten in the new form.
        EXPECT_EQ(kept.DateLive, idea.DateLive);
        EXPECT_EQ(kept.Created, idea.Created);
        EXPECT_EQ(kept.Completed, idea.Completed);

        // One date is changed, one emptied and DateLive left alone, which shows that each field
        // decides for itself whether its stored text is kept.
        e->deCompleted->setDate(QDate(2027, 2, 1));
        e->deCreated->setEmpty();
        const TIdea changed = e->StoredIdea();
        EXPECT_EQ(changed.Completed, platform::shortDateFormat().toText(QDate(2027, 2, 1)));
        EXPECT_EQ(changed.Created, ZeroDateText()) << "emptied: the zero date of the form in use";
        EXPECT_EQ(changed.DateLive, idea.DateLive);
    }
}

// A date typed key by key into an idea's date field is the date stored, the empty field included.
TEST_F(IdeaEditorTest, ADateTypedIntoAFieldIsTheDateStored)
{
    testenv::clock().setNow(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    for (const char* locale : {"en_GB", "de_DE"}) {
        SCOPED_TRACE(locale);
        testenv::LocaleDates dates(locale);
        auto e = editor();
        // Brings forward the page that holds deWorking, since a widget on a hidden page of the
        // stack cannot take keyboard focus.
        e->nbSelector->setCurrentWidget(e->deWorking->parentWidget());
        // One field starts filled and the other empty. In the filled one, 29 and 02 are typed
        // while the year is still 2026, which has no 29 February; the day must survive until 2028
        // is typed.
        e->deCompleted->setDate(QDate(2026, 12, 16));
        // Both locales put the day first, so the same eight digits mean 29 February 2024 in
        // either.
        testenv::typeIntoDateBox(*e->deWorking, QStringLiteral("29022024"));
        testenv::typeIntoDateBox(*e->deCompleted, QStringLiteral("29022028"));
        const TIdea stored = e->StoredIdea();
        EXPECT_EQ(stored.DateLive, platform::shortDateFormat().toText(QDate(2024, 2, 29)));
        EXPECT_EQ(stored.Completed, platform::shortDateFormat().toText(QDate(2028, 2, 29)));
    }
}

TEST_F(IdeaEditorTest, ClosingStoresNewCategoriesAndSeriesOnce)
{
    {
        auto e = editor();
        EXPECT_EQ(e->cboCategory->count(), 114);
        EXPECT_EQ(e->cboSeries->count(), 0);
        e->cboCategory->setCurrentText(QStringLiteral("Cli-Fi"));
        e->cboSubCategory->setCurrentText(QStringLiteral("horror")); // already listed as "Horror"
        e->cboSeries->setCurrentText(QStringLiteral("Salt Roads"));
        // Cancelling is enough to store the new names; the second editor below closes with accept
        // instead.
        e->reject();
    }
    TStrings categories = list("PropertiesCategories");
    // 114 built-in categories and Cli-Fi make 115; the subcategory adds no entry because it
    // differs from a listed one in case alone.
    EXPECT_EQ(categories.size(), 115u);
    EXPECT_NE(std::find(categories.begin(), categories.end(), "Cli-Fi"), categories.end());
    // The order ignores case, as the comparison does; a plain byte comparison would put capitals
    // before small letters.
    EXPECT_TRUE(std::is_sorted(categories.begin(), categories.end(), [](const std::string& a, const std::string& b) {
        return Q(a).compare(Q(b), Qt::CaseInsensitive) < 0;
    }));
    {
        auto e = editor();
        EXPECT_EQ(e->cboCategory->count(), 115) << "the stored list replaces the built-in one";
        e->cboSeries->setCurrentText(QStringLiteral("SALT ROADS"));
        e->accept();
    }
    // The second spelling matches the stored one without regard to case, so the list keeps one
    // entry, in its first spelling.
    EXPECT_EQ(list("SeriesMRU"), TStrings{"Salt Roads"});
}

TEST_F(IdeaEditorTest, LinksOpenOnlyUsableAddresses)
{
    auto e = editor();
    ScriptedAnswerer answers;
    answers.then(0).then(1); // the local path not shown, the refused scheme told
    for (const char* text : {"file:///etc/passwd#http:", "javascript:alert(1)//https://x", "  "}) {
        e->txtRelatedURL->setText(QLatin1String(text));
        e->btnLaunchRelevantClick();
    }
    e->txtTopic->setText(QStringLiteral("  "));
    e->btnSearchTopicClick();
    e->feAssociatedFile->setText(testenv::path("missing.quil"));
    e->btnLaunchAssociatedFileClick();
    EXPECT_TRUE(opened.empty());

    e->txtRelatedURL->setText(QStringLiteral("HTTPS://example.org/a"));
    e->btnLaunchRelevantClick();
    e->txtRelatedURL->setText(QStringLiteral("www.example.org/notes"));
    e->btnLaunchRelevantClick();
    e->txtTopic->setText(QStringLiteral("tidal bells"));
    e->btnSearchTopicClick();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://example.org/a"));
    EXPECT_EQ(opened[1].toString(), QStringLiteral("http://www.example.org/notes"));
    EXPECT_TRUE(opened[2].toString(QUrl::FullyEncoded).endsWith(QStringLiteral("q=tidal+bells")));
    EXPECT_TRUE(answers.allAnswered());
}

TEST_F(IdeaEditorTest, TheTreeShowsThePageOfItsNode)
{
    auto e = editor();
    EXPECT_EQ(e->nbSelector->currentIndex(), 0);
    e->tvSelector->setCurrentItem(e->tvSelector->topLevelItem(3));
    EXPECT_EQ(e->nbSelector->currentWidget()->objectName(), QStringLiteral("pgOtherProperties"));
}

} // namespace

TEST_F(IdeaEditorTest, ViewColoursShowAsColoursNotAsStoredNames)
{
    auto e = editor();
    for (TColorButton* b : {e->cbFore, e->cbBack}) {
        EXPECT_TRUE(b->text().isEmpty()) << b->objectName().toStdString();
        EXPECT_FALSE(b->toolTip().startsWith(QStringLiteral("cl")));
        // The style sheet must hold the resolved colour in the #rrggbb form that QColor::name
        // gives, while color() still returns the stored value.
        EXPECT_TRUE(b->styleSheet().contains(ToQColor(b->color()).name()));
    }
    EXPECT_EQ(e->cbBack->color(), clWindow) << "the stored value is still the colour name's colour";
}

TEST_F(IdeaEditorTest, TagsButtonOpensTheTagListEditorWithTheGlobalCloud)
{
    {
        // The tag has to be on disk before editor() runs, because the editor's settings document
        // is read at that moment.
        TBigIniFile ini(settings);
        ini.WriteNumberedList("GlobalTagCloud", {"Heist"});
        ASSERT_TRUE(ini.UpdateFile());
    }
    auto e = editor();
    e->txtTags->setText(QStringLiteral("NOIR, CITY"));
    ScriptedAnswerer answers;
    QStringList rows;
    // The two answers nest: the click on btnGlobalTags inside the first opens the cloud, so the
    // second runs to its end before the first returns.
    answers
        .then([&rows](platform::ModalRequest& req) {
            auto* tagEditor = qobject_cast<TfrmDLGTagEdit*>(req.dialog);
            EXPECT_NE(tagEditor, nullptr) << "the tag-list editor, not a one-line box";
            // EXPECT_NE does not stop the test, and ASSERT_NE cannot be used in a lambda that
            // returns a value, so a wrong dialog is left here before the pointer is used.
            if (!tagEditor)
                return platform::ModalAnswer{0, {}};
            for (int i = 0; i < tagEditor->lbTags->count(); ++i)
                rows << tagEditor->lbTags->item(i)->text();
            tagEditor->btnGlobalTags->click();
            return platform::ModalAnswer{1, {}};
        })
        .then([](platform::ModalRequest& req) {
            auto* cloud = req.dialog->findChild<QListWidget*>(QStringLiteral("lbTags"));
            EXPECT_EQ(cloud->count(), 1) << "the cloud of this editor's settings file";
            cloud->item(0)->setCheckState(Qt::Checked);
            return platform::ModalAnswer{1, {}};
        });
    e->btnTags->click();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("NOIR"), QStringLiteral("CITY")}));
    EXPECT_EQ(e->txtTags->text(), QStringLiteral("NOIR,CITY,HEIST")) << "the field holds capitals";
    EXPECT_TRUE(answers.allAnswered());
}
