// The publisher manager: the options dialog's publisher page and the one-record editor.
#include "OptionsTestSupport.h"

#include "harness/OpenedUrls.h"
#include "options/uDLGPublisherEditor.h"
#include "tools/PublisherRecords.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Runs the publisher manager; `page` works the dialog and returns its result.
void runManager(OptionsStudio& st, ScriptedAnswerer& answers, const std::function<int(TfrmDLGOptions&)>& page)
{
    // The answer is queued before the trigger because the dialog is handled while trigger() runs.
    // The callback holds `page` by reference, so it must be used up before this function returns.
    // `page` may itself queue further answers for the dialogs its clicks open.
    answers.then([&](platform::ModalRequest& req) {
        auto* dlg = qobject_cast<TfrmDLGOptions*>(req.dialog);
        // EXPECT rather than ASSERT: a fatal assertion returns void, which a lambda returning a
        // ModalAnswer cannot do. The null test in the next line then keeps a wrong dialog from
        // being dereferenced.
        EXPECT_NE(dlg, nullptr);
        return platform::ModalAnswer {dlg ? page(*dlg) : 0, {}};
    });
    st.act("actToolsPublisherManager")->trigger();
}

void click(TfrmDLGOptions& d, const char* button) { control<QToolButton>(d, button)->click(); }

TStrings listed(OptionsStudio& st)
{
    // A separate TBigIniFile on the same path, so the list comes from the settings file and not
    // from what the dialog holds.
    TBigIniFile ini(st.settingsFile());
    return ReadPublisherList(ini);
}

} // namespace

// The manager is opened twice: first to add a record, then to edit and delete it. The settings
// file is read in between and at the end, through objects of the test's own.
TEST(PublisherManager, AddEditAndDeleteWriteTheSettingsFileAtOnce)
{
    OptionsStudio st;
    ScriptedAnswerer answers;
    ASSERT_TRUE(st.act("actToolsPublisherManager")->isEnabled());
    runManager(st, answers, [&](TfrmDLGOptions& d) {
        EXPECT_FALSE(d.tvOptions->isVisible());
        EXPECT_EQ(d.nbOptions->currentIndex(), static_cast<int>(pgPublisherManager));
        // Queued from inside the page callback, this answers the editor that the Add click below
        // opens; without it that click would have no scripted reply.
        answers.then([](platform::ModalRequest& req) {
            auto* ed = qobject_cast<TfrmDLGPublisherEditor*>(req.dialog);
            EXPECT_NE(ed, nullptr);
            if (!ed)
                return platform::ModalAnswer {0, {}};
            // A GUID in braces has 38 characters: 32 hex digits, 4 hyphens and 2 braces. A new
            // record thus has its identifier before the user types anything.
            EXPECT_EQ(ed->txtBook_PublisherGUID->text().size(), 38);
            EXPECT_EQ(ed->cboBook_PublisherPreferedFormat->currentIndex(), -1);
            ed->txtBook_PublisherTitle->setText(QStringLiteral("Inkwell"));
            ed->txtBook_PublisherName->setText(QStringLiteral("Inkwell Press"));
            ed->txtBook_PublisherEMail->setText(QStringLiteral("ed@inkwell.example"));
            // The line break separates two entries: the record read back below holds the
            // guidelines as the list "one", "two".
            ed->memBook_PublisherGuidelines->setPlainText(QStringLiteral("one\ntwo"));
            ed->cboBook_PublisherPreferedFormat->setCurrentIndex(2);
            ed->lbFormats->item(4)->setCheckState(Qt::Checked);
            return platform::ModalAnswer {1, {}};
        });
        click(d, "btnAddPublisher");
        // Cancelling a second add leaves no row and no section.
        answers.then(0);
        click(d, "btnAddPublisher");
        auto* rows = control<QTreeWidget>(d, "lvPublishers");
        EXPECT_EQ(rows->topLevelItemCount(), 1);
        EXPECT_EQ(rows->topLevelItem(0)->text(0), QStringLiteral("Inkwell"));
        EXPECT_EQ(rows->topLevelItem(0)->text(3), QStringLiteral("ed@inkwell.example"));
        return 0; // the page's commands wrote the file already, whatever the dialog's result
    });
    TStrings guids = listed(st);
    // Fatal on purpose, since guids[0] is used from here on. The copy also outlives the record, so
    // its section can still be looked up after the delete.
    ASSERT_EQ(guids.size(), 1u);
    {
        TBigIniFile ini(st.settingsFile());
        const TPublisherRecord r = ReadPublisher(ini, guids[0]);
        EXPECT_EQ(r.Name, "Inkwell Press");
        EXPECT_EQ(r.Guidelines, (TStrings {"one", "two"}));
        // The preferred format is stored as the combo box index, and the checked item 4 comes back
        // as Formats[4], with item 0 still off.
        EXPECT_EQ(r.PrefFormat, 2);
        EXPECT_TRUE(r.Formats[4]);
        EXPECT_FALSE(r.Formats[0]);
    }

    runManager(st, answers, [&](TfrmDLGOptions& d) {
        auto* rows = control<QTreeWidget>(d, "lvPublishers");
        EXPECT_EQ(rows->topLevelItemCount(), 1);
        // Edit and Delete work on the current row, so it has to be set before either click.
        rows->setCurrentItem(rows->topLevelItem(0));
        answers.then([](platform::ModalRequest& req) {
            auto* ed = qobject_cast<TfrmDLGPublisherEditor*>(req.dialog);
            if (ed) {
                EXPECT_EQ(ed->txtBook_PublisherName->text(), QStringLiteral("Inkwell Press"));
                EXPECT_EQ(ed->cboBook_PublisherPreferedFormat->currentIndex(), 2);
                ed->txtBook_PublisherTitle->setText(QStringLiteral("Inkwell Books"));
            }
            return platform::ModalAnswer {1, {}};
        });
        click(d, "btnEditPublisher");
        EXPECT_EQ(rows->topLevelItem(0)->text(0), QStringLiteral("Inkwell Books"));
        answers.then(7); // No keeps the row
        click(d, "btnDeletePublisher");
        EXPECT_EQ(rows->topLevelItemCount(), 1);
        // The answer 6 confirms the delete, where 7 just above refused it; the row count goes from
        // 1 to 0 only now.
        answers.then(6);
        click(d, "btnDeletePublisher");
        EXPECT_EQ(rows->topLevelItemCount(), 0);
        return 1;
    });
    EXPECT_TRUE(listed(st).empty());
    TBigIniFile ini(st.settingsFile());
    TStrings keys;
    // The GUID leaving the list is not enough: the record's own section must lose its keys too, or
    // stale data would stay behind in the file.
    ini.ReadSection(PublisherSection(guids[0]), keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(answers.allAnswered());
}

// The page's bar shows pictures; each keeps its word as tip and accessible name.
TEST(PublisherManager, TheBarButtonsShowPicturesNamedByTheirWords)
{
    OptionsStudio st;
    ScriptedAnswerer answers;
    runManager(st, answers, [&](TfrmDLGOptions& d) {
        const std::pair<const char*, const char*> buttons[] = {
            {"btnAddPublisher", "Add"}, {"btnEditPublisher", "Edit"}, {"btnDeletePublisher", "Delete"}};
        // The same word is expected as tool tip and as accessible name, because a button that
        // shows only an icon has no visible text to identify it.
        for (const auto& [name, word] : buttons) {
            auto* b = control<QToolButton>(d, name);
            EXPECT_FALSE(b->icon().isNull()) << name;
            EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
            EXPECT_EQ(b->toolTip(), QLatin1String(word)) << name;
            EXPECT_EQ(b->accessibleName(), QLatin1String(word)) << name;
        }
        return 0;
    });
    EXPECT_TRUE(answers.allAnswered());
}

TEST(PublisherEditor, LinksOpenOnlyWhatTheyRecognise)
{
    OpenedUrls opened;
    TfrmDLGPublisherEditor ed;
    // The editor is never shown here; its click handlers are called directly, and each reads the
    // field as it stands at that moment.
    ed.txtBook_PublisherGUID->setText(QStringLiteral("{GUID}"));
    ed.btnGenCopyGUIDClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("{GUID}"));
    ed.txtBook_PublisherEMail->setText(QStringLiteral("nobody"));
    ed.btnBook_EmailPublisherContactClick();
    EXPECT_TRUE(opened.urls.isEmpty());
    ed.txtBook_PublisherWebsite->setText(QStringLiteral("www.example.org"));
    ed.btnBook_PublisherWWWClick();
    ed.txtBook_PublisherEMail->setText(QStringLiteral("ed@example.org"));
    ed.btnBook_EmailPublisherContactClick();
    // A scheme in capitals is recognised as well, which makes this the third URL opened.
    ed.txtPublisher_PostingURL->setText(QStringLiteral("HTTP://example.org/post"));
    ed.btnBook_PublisherWWW1Click();
    ASSERT_EQ(opened.urls.size(), 3);
    EXPECT_EQ(opened.urls[0].toString(), QStringLiteral("http://www.example.org"));
    EXPECT_EQ(opened.urls[1].toString(), QStringLiteral("mailto:ed@example.org"));
}
