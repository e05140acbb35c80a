/*
 * Builds the dialog that edits one organisation and moves its data between widgets and a
 * TOrganizationRecord. The constructor creates the pages and the navigation tree, setRecord fills
 * the widgets and record reads them back, so a field handled in one of these two needs its twin in
 * the other. Members live in the rows of lvMembers: the buttons change rows, a hidden column
 * carries the GUID, and record turns the rows into entries. The type drop-down merges a built-in
 * list with a remembered one, which rememberLists writes back.
 */
#include "elements/uDLGOrganizationEditor.h"
#include "core/SettingsEdit.h"

#include "core/CaseBlindLists.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/EditorParts.h"
#include "elements/MediaPage.h"
#include "elements/PortraitBox.h"
#include "elements/uDLGMember.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "window/uDLGMRU.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace editorparts;

namespace {

// Fixed settings for the shared base editor, handed to its constructor before any page of this
// dialog exists.
TElementEditorSpec organizationSpec()
{
    TElementEditorSpec s;
    s.ObjectName = "frmDLGOrganizationEditor";
    s.Untitled = QStringLiteral("Organization Editor :: Untitled");
    s.WarningTitle = "Quillaro :: Organization Editor";
    s.Prefix = "Org";
    s.What = "organization";
    s.Noun = "Organization";
    s.RequireName = false;
    return s;
}

// Reduces the work's characters to pairs of GUID and display name, in the same order, for the
// member dialog.
std::vector<TCharacterChoice> choices(const TElementEditorContext& context)
{
    std::vector<TCharacterChoice> out;
    for (const TElementRef& c : context.Characters)
        out.push_back({c.GUID, c.DisplayName});
    return out;
}

// Returns the row that Edit works on, or null when nothing is selected. The list allows several
// selected rows, and its current row can be unselected, for instance after a Ctrl+click that takes
// it out of the selection; the first selected row is then used instead.
QTreeWidgetItem* selectedRow(const QTreeWidget* lv)
{
    QTreeWidgetItem* row = lv->currentItem();
    if (row && row->isSelected())
        return row;
    const QList<QTreeWidgetItem*> rows = lv->selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

} // namespace

const TStrings& BuiltInOrganizationTypes()
{
    // Built on the first call and shared by later ones, so a caller that wants to add entries
    // works on a copy, as the constructor does.
    static const TStrings types = {"Profit", "Non-Profit", "World Improvement", "World Domination",
                                   "Government Contractor", "Other Contractor"};
    return types;
}

TfrmDLGOrganizationEditor::TfrmDLGOrganizationEditor(QWidget* owner, const TElementEditorContext& context)
    : TElementEditorBase(owner, context, organizationSpec())
{
    // The order of the addPage calls matters, because the addNode calls further down name pages by
    // position, counted from 0.
    addPage(buildMainPage(QStringLiteral("Organization")), "pgItem");

    // headedPage points both of these at the layouts of the page it makes, so a page's rows have
    // to be added before the next call redirects them.
    QFormLayout* form = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* other = headedPage(QStringLiteral("Other Properties"),
                                QStringLiteral("Who owns the organisation and whom it is tied to."), form, box);
    cboOrgBelongsTo = combo(other, "cboOrgBelongsTo", true);
    SetComboEntries(cboOrgBelongsTo, NamesOf(context_.Characters));
    // Filling the box can leave an entry showing; the empty text lets a new organisation start
    // without an owner.
    cboOrgBelongsTo->setCurrentText(QString());
    form->addRow(fieldLabel(QStringLiteral("Belongs To : ")), cboOrgBelongsTo);
    cboOrgAffliation = combo(other, "cboOrgAffliation", true);
    SetComboEntries(cboOrgAffliation, NamesOf(context_.Organizations));
    cboOrgAffliation->setCurrentText(QString());
    form->addRow(fieldLabel(QStringLiteral("Affliation : ")), cboOrgAffliation);
    memOrgDesc = new QPlainTextEdit(other);
    memOrgDesc->setObjectName(QStringLiteral("memOrgDesc"));
    box->addWidget(fieldLabel(QStringLiteral("Description : ")));
    box->addWidget(memOrgDesc, 1);
    addPage(other, "pgOtherProperties");

    addPage(buildTextPage(QStringLiteral("Notes"), memOrgNotes, "memOrgNotes", "tbNotes", "Okay to clear notes text?", ""),
            "pgNotes");
    addPage(buildMediaPage(), "pgMedia");
    addPage(buildViewStylePage("cbOrgFore", "cbOrgBack", form), "pgViewStyle");

    QWidget* members = headedPage(QStringLiteral("Members"),
                                  QStringLiteral("The work's characters who belong to the organisation, and their positions."),
                                  form, box);
    tbMembers = new QToolBar(members);
    tbMembers->setObjectName(QStringLiteral("tbMembers"));
    // Takes the handler as a member function pointer. The handlers have no parameters, so Qt drops
    // the bool that clicked carries.
    const auto add = [&](const char* name, const QString& text, void (TfrmDLGOrganizationEditor::*handler)()) {
        QToolButton* b = button(tbMembers, name, text, text);
        tbMembers->addWidget(b);
        connect(b, &QToolButton::clicked, this, handler);
    };
    add("ToolButton2", QStringLiteral("Add"), &TfrmDLGOrganizationEditor::ToolButton2Click);
    add("ToolButton5", QStringLiteral("Edit"), &TfrmDLGOrganizationEditor::ToolButton5Click);
    add("ToolButton7", QStringLiteral("Delete"), &TfrmDLGOrganizationEditor::ToolButton7Click);
    add("ToolButton9", QStringLiteral("Clear"), &TfrmDLGOrganizationEditor::ToolButton9Click);
    box->addWidget(tbMembers);
    lvMembers = new QTreeWidget(members);
    lvMembers->setObjectName(QStringLiteral("lvMembers"));
    lvMembers->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Position"), QStringLiteral("Notes"),
                                QStringLiteral("ID")});
    // The ID column holds the member's GUID. It is out of sight but record reads it back, so a
    // change of column order here has to be made in setMemberRow, record and ToolButton5Click as
    // well.
    lvMembers->setColumnHidden(3, true);
    lvMembers->setRootIsDecorated(false);
    lvMembers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvMembers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvMembers->setColumnWidth(0, 220);
    lvMembers->setColumnWidth(1, 180);
    // A plain double click first makes the row current and selected, so the Edit handler finds it
    // through selectedRow.
    connect(lvMembers, &QTreeWidget::itemDoubleClicked, this, &TfrmDLGOrganizationEditor::ToolButton5Click);
    box->addWidget(lvMembers, 1);
    addPage(members, "pgMembers");

    addPage(buildTextPage(QStringLiteral("Biography"), memOrgBio, "memOrgBio", "tbBio",
                          "This will clear the biography, okay to continue?", "1"),
            "pgBiography");

    QWidget* goals = headedPage(QStringLiteral("Goal's and Motivations"),
                                QStringLiteral("What the organisation wants and why."), form, box);
    txtOrgGoal = lineEdit(goals, "txtOrgGoal");
    form->addRow(fieldLabel(QStringLiteral("General Goal : ")), txtOrgGoal);
    cboOrgType = combo(goals, "cboOrgType", true);
    btnTypeMRU = button(goals, "btnTypeMRU", QStringLiteral("..."), QStringLiteral("Edit the list"));
    connect(btnTypeMRU, &QToolButton::clicked, this, &TfrmDLGOrganizationEditor::btnTypeMRUClick);
    // A copy, since the built-in list is const and shared with other callers.
    TStrings types = BuiltInOrganizationTypes();
    TIgnoringCaseSet held;
    for (const std::string& t : types)
        held.Add(t);
    // Add tells whether the text was new to the set, letter case ignored. A remembered "profit" is
    // left out beside the built-in "Profit", while a remembered "Guild" is appended after the six
    // built-in types.
    for (const std::string& t : ReadRemembered(*remembered_, "OrgTypeMRU"))
        if (held.Add(t))
            types.push_back(t);
    SetComboEntries(cboOrgType, types);
    cboOrgType->setCurrentText(QString());
    form->addRow(fieldLabel(QStringLiteral("Type : ")), withButtons(cboOrgType, {btnTypeMRU}));
    txtOrgMissionStatementSummary = lineEdit(goals, "txtOrgMissionStatementSummary");
    form->addRow(fieldLabel(QStringLiteral("Brief Mission Statement : ")), txtOrgMissionStatementSummary);
    memOrgMotivations = new QPlainTextEdit(goals);
    memOrgMotivations->setObjectName(QStringLiteral("memOrgMotivations"));
    form->addRow(fieldLabel(QStringLiteral("Motivations : ")), memOrgMotivations);
    memOrgMissionStatement = new QPlainTextEdit(goals);
    memOrgMissionStatement->setObjectName(QStringLiteral("memOrgMissionStatement"));
    box->addWidget(fieldLabel(QStringLiteral("Mission Statement : ")));
    box->addWidget(memOrgMissionStatement, 1);
    addPage(goals, "pgGoals");

    // Each number is a page's place in the addPage order above, not its place in this tree: the
    // goals page was added last and is 7, though its node comes third. A page inserted between the
    // others shifts the numbers after it.
    QTreeWidgetItem* root = addNode(QStringLiteral("Organization"), 0);
    addNode(QStringLiteral("Other Properties"), 1, root);
    addNode(QStringLiteral("Goal's and Motivations"), 7, root);
    addNode(QStringLiteral("Biography"), 6, root);
    addNode(QStringLiteral("Notes"), 2);
    addNode(QStringLiteral("Members"), 5);
    addNode(QStringLiteral("Media"), 3);
    addNode(QStringLiteral("View Style"), 4);
    showFirstPage();
}

// Writes all four cells, so loading, adding and editing share one column layout. The name comes as
// its own argument because it is looked up or taken from the dialog, while the entry supplies
// position, notes and GUID.
void TfrmDLGOrganizationEditor::setMemberRow(QTreeWidgetItem* row, const std::string& name, const TMemberEntry& m)
{
    row->setText(0, Q(name));
    row->setText(1, Q(m.Position));
    row->setText(2, Q(m.Notes));
    row->setText(3, Q(m.GUID));
}

// Loads a record into the widgets, replacing what they held. The fields common to the element
// editors go through setShared, the rest is set here one by one.
void TfrmDLGOrganizationEditor::setRecord(const TOrganizationRecord& r)
{
    setShared(r);
    txtOrgGoal->setText(Q(r.Goals));
    cboOrgAffliation->setCurrentText(Q(r.Affiliation));
    cboOrgType->setCurrentText(Q(r.Type));
    txtOrgMissionStatementSummary->setText(Q(r.ShortMissionStatement));
    cboOrgBelongsTo->setCurrentText(Q(r.BelongsTo));
    SetMemoLines(memOrgDesc, r.Description);
    SetMemoLines(memOrgNotes, r.Notes);
    SetMemoLines(memOrgMissionStatement, r.MissionStatement);
    SetMemoLines(memOrgMotivations, r.Motivations);
    SetMemoLines(memOrgBio, r.Bio);
    lvMembers->clear();
    for (const TMemberEntry& m : r.Members) {
        std::string name;
        // The first character with the same GUID, letter case ignored, gives the name; later
        // matches are passed over because name is filled by then. The name is looked up at each
        // load, so a renamed character appears under the name the context holds.
        const QString wanted = Q(m.GUID);
        for (const TElementRef& c : context_.Characters)
            if (Q(c.GUID).compare(wanted, Qt::CaseInsensitive) == 0 && name.empty())
                name = c.DisplayName;
        // An empty display name counts as not found, so a member whose character has no name gets
        // no row either.
        if (!name.empty())
            setMemberRow(new TListRow(lvMembers), name, m);
    }
    tmrUpdateTimer();
}

// Builds a fresh record from the widgets and leaves them as they are. takeShared is the
// counterpart of setShared in setRecord.
TOrganizationRecord TfrmDLGOrganizationEditor::record() const
{
    TOrganizationRecord r;
    takeShared(r);
    r.Goals = S(txtOrgGoal->text());
    r.Type = S(cboOrgType->currentText());
    r.ShortMissionStatement = S(txtOrgMissionStatementSummary->text());
    // Owner and affiliation are kept as the text shown, not as a GUID, unlike the members below.
    r.BelongsTo = S(cboOrgBelongsTo->currentText());
    r.Affiliation = S(cboOrgAffliation->currentText());
    r.Description = MemoLines(memOrgDesc);
    r.Notes = MemoLines(memOrgNotes);
    r.MissionStatement = MemoLines(memOrgMissionStatement);
    r.Motivations = MemoLines(memOrgMotivations);
    r.Bio = MemoLines(memOrgBio);
    // Rows are taken in list order. The braces fill the entry as GUID, position, notes, hence
    // columns 3, 1 and 2. The name in column 0 is not stored, as setRecord finds it again by GUID.
    for (int i = 0; i < lvMembers->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvMembers->topLevelItem(i);
        r.Members.push_back({S(row->text(3)), S(row->text(1)), S(row->text(2))});
    }
    return r;
}

void TfrmDLGOrganizationEditor::btnTypeMRUClick()
{
    // The key OrgTypeMRU has to be the same here, in the constructor and in rememberLists, or the
    // edited list and the drop-down part ways.
    EditMRUList(*context_.Settings, "Type MRU", "OrgTypeMRU");
    SetComboEntries(cboOrgType, ReadRemembered(*remembered_, "OrgTypeMRU"));
}

void TfrmDLGOrganizationEditor::rememberLists(TSettingsEdit& settings)
{
    // Stores the entries of the drop-down, built-in types included, together with the text typed
    // in the box. The case-blind check in the constructor keeps the built-in ones from being
    // listed twice at the next opening.
    settings.WriteNumberedList("OrgTypeMRU", WithTyped(ComboEntries(cboOrgType), S(cboOrgType->currentText())));
}

// Adds a row once the member dialog is accepted; any other result leaves the list untouched.
void TfrmDLGOrganizationEditor::ToolButton2Click()
{
    TfrmDLGMember dlg(this, *context_.Settings, choices(context_));
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    // The new row attaches itself to the tree given as its parent, which then owns it, so the
    // pointer is not kept.
    setMemberRow(new TListRow(lvMembers), S(dlg.cboMember->currentText()),
                 {S(dlg.cboMemberGUID->currentText()), S(dlg.cboPosition->currentText()), S(dlg.txtNotes->text())});
}

// Copies the row into the member dialog and, on acceptance, writes the answers into the same row,
// so its place in the list stays. With several rows selected, one of them is edited.
void TfrmDLGOrganizationEditor::ToolButton5Click()
{
    QTreeWidgetItem* row = selectedRow(lvMembers);
    if (!row)
        return;
    TfrmDLGMember dlg(this, *context_.Settings, choices(context_));
    // findText looks for the exact name and gives -1 when the choices do not hold it, which leaves
    // no entry chosen in this box.
    dlg.cboMember->setCurrentIndex(dlg.cboMember->findText(row->text(0)));
    dlg.cboPosition->setCurrentText(row->text(1));
    dlg.txtNotes->setText(row->text(2));
    // The GUID decides, even when the character's display name changed since.
    dlg.cboMemberGUID->setCurrentIndex(dlg.cboMemberGUID->findText(row->text(3)));
    dlg.tmrUpdateTimer();
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    setMemberRow(row, S(dlg.cboMember->currentText()),
                 {S(dlg.cboMemberGUID->currentText()), S(dlg.cboPosition->currentText()), S(dlg.txtNotes->text())});
}

void TfrmDLGOrganizationEditor::ToolButton7Click()
{
    const auto count = static_cast<std::int32_t>(lvMembers->selectedItems().size());
    // ResultNo is the one answer that stops the deletion; any other result goes on.
    if (Ask("Okay to delete [" + FormatThousands(count) + "] items?") == TfrmAsk::ResultNo)
        return;
    // Runs from the bottom up because taking a row moves the later ones down by one. With rows 1
    // and 3 of five selected, 3 goes first and 1 is still at 1; counting upwards, the row after
    // each deleted one would be skipped. A taken row no longer belongs to the tree, so it is
    // deleted here.
    for (int i = lvMembers->topLevelItemCount() - 1; i >= 0; --i)
        if (lvMembers->topLevelItem(i)->isSelected())
            delete lvMembers->takeTopLevelItem(i);
}

void TfrmDLGOrganizationEditor::ToolButton9Click()
{
    if (Ask("This will clear the members list, is it okay to continue?") == TfrmAsk::ResultNo)
        return;
    // Empties the list whatever is selected. QTreeWidget deletes the rows itself, so no pointer to
    // a row may be used after this.
    lvMembers->clear();
}
