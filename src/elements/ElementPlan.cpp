// The plan page: add and edit through the plan entry editor, and the panel under the list.
#include "elements/ElementsFront.h"

#include "core/FileRoutines.h"
#include "core/uBigIni.h"
#include "elements/CommandPause.h"
#include "elements/EditorParts.h"
#include "elements/TextBoxParts.h"
#include "elements/ElementRows.h"
#include "elements/uDLGPlan.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "chapters/ChaptersFront.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// Suffix that turns a plan's GUID into the name of the section holding its numbered plan lines:
// record "G1" keeps its fields in section "G1" and its text in "G1_Plan". Writing, editing and the
// preview all build the name from it, so a changed value would cut stored plans off from their
// text.
const char kPlanText[] = "_Plan";

// Stores the whole editor form under `guid`, replacing the values there. Add and edit share it, so
// both leave the same keys. Nothing is checked here: callers test the required fields first and
// call FlushWork afterwards.
void writePlan(TBigIniFile& doc, const std::string& guid, const TfrmDLGPlan& dlg)
{
    doc.WriteString(guid, "Title", S(dlg.txtTitle->text()));
    doc.WriteString(guid, "Summary", S(dlg.txtSummary->text()));
    doc.WriteString(guid, "Associated", dlg.AssociatedGUID());
    doc.WriteInteger(guid, "WordCountGoal", dlg.seChapterGoal->value());
    doc.WriteString(guid, "PrimaryViewPoint", dlg.ViewPointGUID());
    doc.WriteString(guid, "Status", S(dlg.cboStatus->currentText()));
    doc.WriteNumberedList(guid + kPlanText, editorparts::MemoLines(dlg.memPlan));
}

} // namespace

// Must run only once, on a list whose parent page has a layout. Afterwards the list's parent is
// the splitter, which has no layout for replaceWidget to work on.
void ElementsFront::initPlanPage()
{
    QTreeWidget* lv = listOf(TElementKind::Plan);
    lv->setColumnWidth(0, 22);
    lv->setCursor(Qt::PointingHandCursor);
    lv->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    QWidget* page = lv->parentWidget();
    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("splPlan"));
    // replaceWidget hands back the layout item that held the list, and the caller owns it, hence
    // the delete. The list itself survives and moves into the splitter next, above the panel.
    delete page->layout()->replaceWidget(lv, splitter);
    splitter->addWidget(lv);
    auto* panel = new QWidget(splitter);
    panel->setObjectName(QStringLiteral("pnlPlan_Preview"));
    auto* form = new QFormLayout(panel);
    // Makes one preview box, disabled because changes go through the editor. The panel is its Qt
    // parent and deletes it.
    const auto field = [panel](const char* name) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QLatin1String(name));
        e->setEnabled(false);
        return e;
    };
    txtPlan_Title = field("txtPlan_Title");
    txtPlan_Status = field("txtPlan_Status");
    txtPlan_AssociatedChapter = field("txtPlan_AssociatedChapter");
    txtPlan_AssociatedGUID = field("txtPlan_AssociatedGUID");
    // Has no form row and stays hidden, yet lvPlanClick still fills it with the chapter's GUID.
    txtPlan_AssociatedGUID->hide();
    memPlan_Plan = new QPlainTextEdit(panel);
    memPlan_Plan->setObjectName(QStringLiteral("memPlan_Plan"));
    memPlan_Plan->setEnabled(false);
    memPlan_Plan->setPlainText(QStringLiteral("Select Entry from view above to preview details here..."));
    form->addRow(QStringLiteral("Title : "), txtPlan_Title);
    form->addRow(QStringLiteral("Status : "), txtPlan_Status);
    form->addRow(QStringLiteral("Associated Chapter : "), txtPlan_AssociatedChapter);
    form->addRow(QStringLiteral("Plan Details : "), memPlan_Plan);
    splitter->addWidget(panel);

    // An action that is not found is skipped. The window is the connection's context, so Qt drops
    // the connection when the window goes; this object must be alive whenever the action fires.
    const auto bind = [this](const char* name, void (ElementsFront::*handler)()) {
        if (QAction* a = action(name))
            QObject::connect(a, &QAction::triggered, window(), [this, handler] { (this->*handler)(); });
    };
    bind("actPlanAdd", &ElementsFront::actPlanAddExecute);
    bind("actPlanEdit", &ElementsFront::actPlanEditExecute);
    // Importing, exporting, refreshing and generating plans have no effect in this program; such
    // commands would only ever stay greyed out, so they are not offered.
    for (const char* name : {"actPlanImport", "actPlanExport", "actPlanRefresh", "actPlanGeneratePlanFromProject",
                             "actPlanGenerateChapterFromPlan"})
        if (QAction* a = action(name))
            a->setVisible(false);
    // The signal also comes when the selection becomes empty, so the handler has to cope with no
    // row.
    QObject::connect(lv, &QTreeWidget::itemSelectionChanged, window(), [this] { lvPlanClick(); });
}

// The links point to the work and call back into this object, so they must not outlive either.
// Each command makes a new set for its one modal editor.
TPlanEditorLinks ElementsFront::planEditorLinks() const
{
    TPlanEditorLinks links;
    links.Work = &work();
    links.Characters = listOf(TElementKind::Character);
    // Answers false, with nothing changed, when no chapter row has this GUID. The row is selected
    // before the panes are refreshed, since showChosenChapter is given no row.
    links.ShowChapter = [this](const std::string& guid) {
        const int row = chapters().FindChapterItem(guid);
        if (row < 0)
            return false;
        chapters().selectChapterOnly(row);
        projectPages()->setCurrentIndex(0);
        // As a click on the row: the chapter switch and what follows it in the chapter panes.
        chapters().showChosenChapter();
        return true;
    };
    return links;
}

// The new GUID exists only in the editor until it is accepted, so cancelling leaves nothing in the
// document.
void ElementsFront::actPlanAddExecute()
{
    if (!projectOpen() || work().ProjectFileName.empty())
        return;
    // A local object, so it spans the modal editor and the writes after it, and ends on whichever
    // return is taken.
    TElementCommandPause pause(autoSaveTimer(), prefs(), {hourlyTimer()});
    const std::string guid = NewGUIDString();
    TfrmDLGPlan dlg(planEditorLinks(), window());
    dlg.txtGUID->setText(Q(guid));
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    // Text of spaces alone counts as blank; the entry is then dropped without a message.
    if (dlg.txtTitle->text().trimmed().isEmpty() || dlg.txtSummary->text().trimmed().isEmpty())
        return;
    TBigIniFile& doc = *work().ProjectIni;
    // The record comes first, because list rows are made from the stored record. The list entry
    // follows before the flush, which writes the element lists as the work holds them.
    writePlan(doc, guid, dlg);
    appendElement(TElementKind::Plan, guid);
    FlushWork(work());
    work().SetModified(true);
}

void ElementsFront::actPlanEditExecute()
{
    QTreeWidgetItem* row = FirstSelectedRow(listOf(TElementKind::Plan));
    if (!projectOpen() || work().ProjectFileName.empty() || !row)
        return;
    TElementCommandPause pause(autoSaveTimer(), prefs(), {hourlyTimer()});
    TBigIniFile& doc = *work().ProjectIni;
    // Column 0 holds the record's GUID. It is copied out before the editor opens, as the row may
    // be gone when the editor closes.
    const std::string guid = S(row->text(0));
    TfrmDLGPlan dlg(planEditorLinks(), window());
    dlg.txtGUID->setText(Q(guid));
    dlg.txtTitle->setText(Q(doc.ReadString(guid, "Title", "")));
    dlg.FormCreate();
    dlg.SelectAssociated(doc.ReadString(guid, "Associated", ""));
    dlg.SelectViewPoint(doc.ReadString(guid, "PrimaryViewPoint", ""));
    dlg.txtSummary->setText(Q(doc.ReadString(guid, "Summary", "")));
    // A record without a status opens as "Draft". A status the box does not list gives index -1,
    // which clears the choice.
    dlg.cboStatus->setCurrentIndex(dlg.cboStatus->findText(Q(doc.ReadString(guid, "Status", "Draft"))));
    dlg.seChapterGoal->setValue(doc.ReadInteger(guid, "WordCountGoal", 0));
    TStrings plan;
    doc.ReadNumberedList(guid + kPlanText, plan);
    editorparts::SetMemoLines(dlg.memPlan, plan);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    if (dlg.txtTitle->text().trimmed().isEmpty())
        return;
    writePlan(doc, guid, dlg);
    FlushWork(work());
    // The go-to may have changed the lists while the editor was open; the row is found again.
    if (QTreeWidgetItem* same = listOf(TElementKind::Plan)->topLevelItem(IndexOfListCaption(listOf(TElementKind::Plan), guid)))
        RefreshElementRow(same, doc, TElementKind::Plan, guid);
    work().SetModified(true);
}

// Fills the panel from the stored record, not from the row's cells. Without a project the panel
// keeps what it shows.
void ElementsFront::lvPlanClick()
{
    if (!projectOpen())
        return;
    QTreeWidgetItem* row = FirstSelectedRow(listOf(TElementKind::Plan));
    if (!row) {
        for (QLineEdit* e : {txtPlan_Title, txtPlan_Status, txtPlan_AssociatedChapter, txtPlan_AssociatedGUID})
            e->clear();
        memPlan_Plan->setPlainText(QStringLiteral("Select entry from view above to view details here..."));
        return;
    }
    const TBigIniFile& doc = *work().ProjectIni;
    const std::string guid = S(row->text(0));
    const std::string associated = doc.ReadString(guid, "Associated", "");
    txtPlan_Title->setText(Q(doc.ReadString(guid, "Title", "")));
    txtPlan_Status->setText(Q(doc.ReadString(guid, "Status", "")));
    txtPlan_AssociatedGUID->setText(Q(associated));
    // The associated GUID is itself a section name, so the chapter's title is read from there;
    // with no association the lookup is skipped.
    txtPlan_AssociatedChapter->setText(associated.empty() ? QString() : Q(doc.ReadString(associated, "Title", "")));
    memPlan_Plan->setPlainText(Q(SectionText(doc, guid + kPlanText, "\n")));
}
