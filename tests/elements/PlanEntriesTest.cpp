// The plan page and the plan entry editor.
#include "chapters/ChapterEditor.h"
#include "elements/StudiesSupport.h"
#include "elements/uDLGPlan.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Builds a step that runs `fill` on the plan editor while its modal request waits, then answers
// with `result`, which is 1 unless a test passes another value. Both are captured by value, so the
// step can run long after this call has returned. If another window turns up, `dialog` records the
// failure and gives null; `fill` is then skipped, but the request still gets its answer and the
// test goes on.
ScriptedAnswerer::Step planEditor(std::function<void(TfrmDLGPlan&)> fill, int result = 1)
{
    return [fill, result](platform::ModalRequest& req) {
        if (auto* dlg = Studies::dialog<TfrmDLGPlan>(req))
            fill(*dlg);
        return platform::ModalAnswer{result, {}};
    };
}

} // namespace

// Adds two entries and compares what the editor took in with the stored sections and the list row.
// `guid` is declared outside the step and captured by reference, because the entry's GUID first
// becomes known inside the editor and is needed afterwards as the section name.
TEST(PlanEntries, AddMapsTheChosenChapterAndViewpointToTheirGuids)
{
    ScriptedAnswerer answers;
    Studies s;
    std::string guid;
    answers.then(planEditor([&](TfrmDLGPlan& d) {
        guid = S(d.txtGUID->text());
        EXPECT_EQ(d.cboAssociated->count(), 2);
        EXPECT_EQ(d.cboPrimaryVP->itemText(0), "Mira Vale");
        EXPECT_EQ(d.cboStatus->currentText(), "Draft");
        d.txtTitle->setText(QStringLiteral("Homecoming"));
        // Calls the timer handler by hand, so that the buttons' state is worked out now and not at
        // some later tick. With a title but no summary, OK has to stay off.
        d.tmrUpdateTimer();
        EXPECT_FALSE(d.btnOK->isEnabled()) << "the summary is required too";
        d.txtSummary->setText(QStringLiteral("They sail home"));
        // Typed in lower case on purpose: the entry still has to be stored with the GUID of the
        // chapter "Storm", so the match between text and chapter ignores letter case.
        d.cboAssociated->setEditText(QStringLiteral("storm"));
        d.cboPrimaryVP->setCurrentIndex(0);
        // Index 2 is "Created", as the stored status below shows, while a new entry starts on
        // "Draft".
        d.cboStatus->setCurrentIndex(2);
        d.seChapterGoal->setValue(2500);
        d.memPlan->setPlainText(QStringLiteral("Fog.\nThe lighthouse."));
        d.tmrUpdateTimer();
        EXPECT_TRUE(d.btnOK->isEnabled());
        EXPECT_TRUE(d.btnGoto->isEnabled());
    }));
    s.trigger("actPlanAdd");
    const TBigIniFile disk = s.reread();
    EXPECT_EQ(disk.ReadString(guid, "Associated", ""), kStormChapter);
    EXPECT_EQ(disk.ReadString(guid, "PrimaryViewPoint", ""), kMira);
    EXPECT_EQ(disk.ReadString(guid, "Status", ""), "Created");
    EXPECT_EQ(disk.ReadInteger(guid, "WordCountGoal", 0), 2500);
    TStrings plan;
    // The plan text has a section of its own, named by the GUID plus "_Plan", with one numbered
    // entry for each line of the memo. The single line break typed above therefore gives two
    // entries.
    disk.ReadNumberedList(guid + "_Plan", plan);
    EXPECT_EQ(plan, (TStrings{"Fog.", "The lighthouse."}));
    // The five cells are GUID, title, status, chapter and summary. The list shows the chapter's
    // title where the file holds its GUID.
    EXPECT_EQ(s.cells(s.row(s.w.ui.lvPlan, guid), 5),
              (QStringList{Q(guid), "Homecoming", "Created", "Storm", "They sail home"}));
    EXPECT_TRUE(s.w.work().IsModified());

    // Without a chapter the "Associated With" cell stays, empty, and the summary keeps its column.
    answers.then(planEditor([&](TfrmDLGPlan& d) {
        guid = S(d.txtGUID->text());
        d.txtTitle->setText(QStringLiteral("Loose"));
        d.txtSummary->setText(QStringLiteral("No chapter yet"));
    }));
    s.trigger("actPlanAdd");
    EXPECT_EQ(s.cells(s.row(s.w.ui.lvPlan, guid), 5), (QStringList{Q(guid), "Loose", "Draft", "", "No chapter yet"}));
    // The default "x" tells a key stored empty from a key that isn't there, since a missing key
    // would give back "x".
    EXPECT_EQ(s.reread().ReadString(guid, "PrimaryViewPoint", "x"), "");
}

// The lost entry names a chapter and a viewpoint that can't be matched, and a status outside the
// drop-down. Pressing OK without touching anything replaces all three by empty values, so merely
// opening and confirming such an entry changes the file.
TEST(PlanEntries, MissingChapterViewpointAndUnknownStatusOpenEmptyAndSaveEmpty)
{
    ScriptedAnswerer answers;
    Studies s;
    s.select(s.w.ui.lvPlan, {kLostPlan});
    answers.then(planEditor([](TfrmDLGPlan& d) {
        EXPECT_EQ(d.cboAssociated->currentText(), "");
        // The GUID box has to be at -1 along with the empty title box; a leftover index would tie
        // the entry to some other chapter.
        EXPECT_EQ(d.cboAssociatedGUID->currentIndex(), -1);
        EXPECT_EQ(d.cboPrimaryVP->currentText(), "");
        EXPECT_EQ(d.cboStatus->currentIndex(), -1) << "Started is none of the four";
        EXPECT_EQ(d.txtSummary->text(), "Its chapter was deleted");
    }));
    s.trigger("actPlanEdit");
    const TBigIniFile disk = s.reread();
    EXPECT_EQ(disk.ReadString(kLostPlan, "Associated", "x"), "");
    EXPECT_EQ(disk.ReadString(kLostPlan, "PrimaryViewPoint", "x"), "");
    EXPECT_EQ(disk.ReadString(kLostPlan, "Status", "x"), "");

    // Clearing the viewpoint of an entry that had one stores it empty.
    s.select(s.w.ui.lvPlan, {kLandfallPlan});
    answers.then(planEditor([](TfrmDLGPlan& d) {
        EXPECT_EQ(d.cboAssociated->currentText(), "Storm");
        EXPECT_EQ(d.cboPrimaryVP->currentText(), "Mira Vale");
        EXPECT_EQ(d.seChapterGoal->value(), 3000);
        // Clears the viewpoint alone. The chapter is read back at the end to show that it survives
        // the save untouched.
        d.cboPrimaryVP->setEditText(QString());
    }));
    s.trigger("actPlanEdit");
    EXPECT_EQ(s.reread().ReadString(kLandfallPlan, "PrimaryViewPoint", "x"), "");
    EXPECT_EQ(s.reread().ReadString(kLandfallPlan, "Associated", ""), kStormChapter);
}

TEST(PlanEntries, GoToShowsTheChapterWhileTheEditorStaysOpen)
{
    ScriptedAnswerer answers;
    Studies s;
    // Starts on a page other than 0, so that index 0 inside the step proves that the button
    // switched the page.
    s.w.ui.nbProject->setCurrentIndex(8);
    s.select(s.w.ui.lvPlan, {kLandfallPlan});
    // Set as the last act of the step. A failing ASSERT inside the step leaves just that lambda
    // and not the test, so the check on this flag after the trigger shows whether the step ran to
    // its end.
    bool stillOpen = false;
    answers.then(planEditor([&](TfrmDLGPlan& d) {
        d.tmrUpdateTimer();
        ASSERT_TRUE(d.btnGoto->isEnabled());
        d.btnGoto->click();
        // These checks run before the step returns its answer, which means the editor's modal
        // request is still pending while the main window already shows the chapter.
        EXPECT_EQ(s.w.ui.nbProject->currentIndex(), 0);
        EXPECT_TRUE(s.w.ui.rtfEditor->toPlainText().contains(QStringLiteral("The gale broke the mast.")));
        stillOpen = true;
    }, 0));
    s.trigger("actPlanEdit");
    EXPECT_TRUE(stillOpen);
    // The editor was answered with 0, yet the jump stays: the chapter is the one selected row of
    // the project tree.
    EXPECT_EQ(s.w.ui.lvProject->selectedItems().size(), 1);
    EXPECT_EQ(s.w.ui.lvProject->selectedItems().first()->text(0), "Storm");
}

TEST(PlanEntries, TheOutlineGoesInAsLinesAndTheDetailPanelFollowsTheList)
{
    ScriptedAnswerer answers;
    Studies s;
    // Built directly, without a modal request, so no step is needed. It is declared after `s` and
    // so destroyed before its parent window, which keeps the parent from deleting an object on the
    // stack.
    TfrmDLGPlan d(s.w.elements().planEditorLinks(), &s.w);
    d.ToolButton3->click();
    const QStringList lines = d.memPlan->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "** - Act One - **");
    EXPECT_EQ(lines.count(QStringLiteral("/The Problem or Issue/")), 1);
    // Five LF CR pairs read as LF, four CR LF and a CR: six line breaks, as a text list reads them.
    EXPECT_EQ(lines.indexOf(QStringLiteral("** - Act Two - **")) - lines.indexOf(QStringLiteral("/The Problem or Issue/")),
              6);
    EXPECT_EQ(lines.size(), 27);
    EXPECT_EQ(lines[21], "/Overcoming The Problem/");

    // Selecting the row is enough to fill the detail panel. Clearing the selection has to empty
    // the title and put the hint text back into the memo, or the panel would go on showing an
    // entry that is no longer selected.
    s.select(s.w.ui.lvPlan, {kLandfallPlan});
    EXPECT_EQ(s.elements().txtPlan_Title->text(), "Landfall");
    EXPECT_EQ(s.elements().txtPlan_Status->text(), "Planned");
    EXPECT_EQ(s.elements().txtPlan_AssociatedChapter->text(), "Storm");
    EXPECT_EQ(s.elements().memPlan_Plan->toPlainText(), "Mira sees smoke.\nThe crew argues.");
    s.w.ui.lvPlan->clearSelection();
    EXPECT_EQ(s.elements().txtPlan_Title->text(), "");
    EXPECT_EQ(s.elements().memPlan_Plan->toPlainText(), "Select entry from view above to view details here...");

    // The commands the plan page has no use for stay off.
    s.w.tmrUpdateControlsTimer();
    for (const char* name : {"actPlanImport", "actPlanExport", "actPlanRefresh", "actPlanGeneratePlanFromProject",
                             "actPlanGenerateChapterFromPlan"})
        EXPECT_FALSE(s.w.action(QLatin1String(name))->isEnabled()) << name;
}

TEST(PlanEntries, DeletingAsksAndMarksTheWorkModified)
{
    ScriptedAnswerer answers;
    Studies s;
    s.select(s.w.ui.lvPlan, {kLandfallPlan, kLostPlan});
    // Answer 6 confirms. One step serves both selected rows, and the count of one request below
    // shows that the question isn't put once per row.
    answers.then(6);
    s.trigger("actPlanDelete");
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].text, "Are you sure?");
    EXPECT_EQ(s.w.ui.lvPlan->topLevelItemCount(), 0);
    TStrings sections;
    s.reread().ReadSections(sections);
    // Both entries' GUIDs begin with this prefix, so the search also catches sections named by a
    // GUID plus a suffix, such as "_Plan", that a deletion might leave behind.
    for (const std::string& sec : sections)
        EXPECT_EQ(sec.find("{D1000000"), std::string::npos) << sec;
    // The fixture clears the modified flag after loading, so a set flag here comes from the
    // deletion.
    EXPECT_TRUE(s.w.work().IsModified());
}
