// A quick-correct entry is kept as the line "to correct|correction|...": a "|" typed into either
// text would cut the entry there when the list is next read. Every form that takes an entry says
// so when it is added or updated, and keeps what was typed for the writer to mend.
#include "ProjectsTestSupport.h"

#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "options/OptionsQuickCorrectPage.h"
#include "options/uDLGOptions.h"
#include "projects/uDLGProperties.h"
#include "projects/uDLGSeriesProperties.h"
#include "work/OpenWork.h"

#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

// The fixed head of the refusal. The test appends the text that holds the bar, so typing te|h must
// give a message ending in "Please remove it from: te|h".
const QString kRefused = QStringLiteral("A quick correct entry cannot contain \"|\": the list's file separates an "
                                        "entry's texts with it.\nPlease remove it from: ");

// Gives the three forms one shape, so that a single loop can drive them all. The pointers are
// borrowed from the forms, which must outlive the entry. The two functions hide that the options
// page is worked through its buttons and the other two through their click handlers.
struct TEntryForm {
    const char* name;
    QLineEdit* toCorrect;
    QLineEdit* correction;
    QTreeWidget* rows;
    std::function<void()> add;
    std::function<void()> update;
};

// Joins columns 0 and 1 of each row with ">", so one comparison such as "teh>the" checks the
// number of rows and both texts together.
QStringList rowTexts(const QTreeWidget& rows)
{
    QStringList out;
    for (int i = 0; i < rows.topLevelItemCount(); ++i)
        out << rows.topLevelItem(i)->text(0) + QLatin1Char('>') + rows.topLevelItem(i)->text(1);
    return out;
}

} // namespace

TEST(QuickCorrectEntries, ABarIsRefusedWithAMessageByEveryFormThatTakesAnEntry)
{
    ScriptedAnswerer answers;
    TBigIniFile optionsSettings(p(QStringLiteral("Quillaro.cfg")));
    TfrmDLGOptions options(optionsSettings, p(QStringLiteral("BlackBox/")));
    TQuickCorrectPage& page = *options.quickCorrect;

    const QString file = testenv::writeFile(QStringLiteral("Alone/Lighthouse.quil"),
                                            testenv::readFile(testenv::fixture(QStringLiteral("projects/properties.quil"))));
    TOpenWork work;
    work.ProjectFileName = S(file);
    work.ProjectIni = std::make_unique<TBigIniFile>(work.ProjectFileName);
    TProgramSettings prefs;
    prefs.Paths.SettingsFileName = p(QStringLiteral("Alone/settings.ini"));
    TfrmDLGProps properties(work, prefs);
    TfrmDLGSeriesProperties series({});

    const TEntryForm forms[] = {
        {"options page", page.txtToCorrect, page.txtCorrection, page.lvAutoCorrect,
         [&] { page.btnAutoCorrect_Add->click(); }, [&] { page.btnAutoCorrect_Update->click(); }},
        {"work properties", properties.txtToCorrect, properties.txtCorrection, properties.lvAutoCorrect,
         [&] { properties.btnAutoCorrect_AddClick(); }, [&] { properties.btnAutoCorrect_UpdateClick(); }},
        {"series properties", series.txtToCorrect, series.txtCorrection, series.lvAutoCorrect,
         [&] { series.btnAutoCorrect_AddClick(); }, [&] { series.btnAutoCorrect_UpdateClick(); }},
    };
    const struct {
        const char* what;
        QString toCorrect, correction, refused;
    } typed[] = {
        {"in the text to correct", QStringLiteral("te|h"), QStringLiteral("the"), QStringLiteral("te|h")},
        {"in the correction", QStringLiteral("adn"), QStringLiteral("and|or"), QStringLiteral("and|or")},
    };
    for (const TEntryForm& f : forms) {
        SCOPED_TRACE(f.name);
        // Rows the form came with are dropped, so the entry added next is the one at index 0 that
        // every round below selects.
        f.rows->clear();
        f.toCorrect->setText(QStringLiteral("teh"));
        f.correction->setText(QStringLiteral("the"));
        f.add();
        ASSERT_EQ(rowTexts(*f.rows), QStringList{QStringLiteral("teh>the")}) << "an entry without a bar is taken";
        for (const auto& t : typed) {
            SCOPED_TRACE(t.what);
            for (const bool update : {false, true}) {
                SCOPED_TRACE(update ? "update" : "add");
                QTreeWidgetItem* row = f.rows->topLevelItem(0);
                f.rows->setCurrentItem(row);
                row->setSelected(true);
                // Typed after the row is selected, so whatever the selection does to the two
                // fields cannot replace the texts under test.
                f.toCorrect->setText(t.toCorrect);
                f.correction->setText(t.correction);
                // One answerer serves all the forms and its record keeps growing, so each round
                // compares with the count just before it. Three forms, two texts and two commands
                // make twelve refusals in the end.
                const std::size_t before = answers.asked().size();
                answers.then(1);
                update ? f.update() : f.add();
                ASSERT_EQ(answers.asked().size(), before + 1) << "the refusal is said";
                EXPECT_EQ(answers.asked().back().text, kRefused + t.refused);
                // The same list is right for both commands: a refused add leaves no second row,
                // and a refused update leaves the first as it was. The next round starts from it.
                EXPECT_EQ(rowTexts(*f.rows), QStringList{QStringLiteral("teh>the")});
                EXPECT_EQ(f.toCorrect->text(), t.toCorrect) << "what was typed stays to be mended";
                EXPECT_EQ(f.correction->text(), t.correction);
            }
        }
    }
    EXPECT_TRUE(answers.allAnswered());
}
