/*
 * Edits one chapter plan entry and ties it to a chapter and a viewpoint character. Each of these
 * two links uses a pair of drop-downs, a visible one with names and a hidden one with GUIDs, whose
 * entries match by position. FormCreate fills the pairs, the handlers of the visible box keep the
 * hidden index in step, and the GUID getters read the hidden box. A timer works out which buttons
 * are enabled, so the other handlers do not have to.
 */
#include "elements/uDLGPlan.h"

#include "elements/EditorParts.h"
#include "elements/TextBoxParts.h"
#include "elements/PlanOutline.h"
#include "platform/Str.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "work/OpenWork.h"
#include "window/WriterLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

using namespace textbox;
using editorparts::MemoLines;
using editorparts::SetMemoLines;
using editorparts::lineEdit;
using editorparts::withButtons;

namespace {

const char kHelpText[] = "Fields in tha are Bold and Undelrined must be filled in.\r\nThe OK Button will only be "
                         "enabled if both fields are filled in!\r\nUse \"OK\" to Save \"Cancel\" to quit without "
                         "saving.";

// Text of nothing but white space counts as empty, so a title of three spaces keeps OK disabled.
bool blank(const QString& s) { return s.trimmed().isEmpty(); }

// Makes a drop-down that also takes free text. NoInsert keeps typed text from becoming an entry
// when Enter is pressed; an extra entry would upset the positions shared with the hidden GUID box.
QComboBox* completingCombo(const char* name, const QString& hint, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setToolTip(hint);
    return c;
}

// The entry the box shows: the chosen one while its text stands, else the first entry of that
// text (letter case ignored), -1 for a text that is no entry.
int shownIndex(const QComboBox* box)
{
    // An empty text means no choice, even while the box still holds an earlier index.
    const QString text = box->currentText();
    if (text.isEmpty())
        return -1;
    // The index is tried before the text because names may repeat. With entries "Dawn", "Storm",
    // "Storm" and index 2 chosen, the text equals entry 2 and 2 is returned, where a search by
    // text would stop at 1. Once the user types something else, the old index no longer fits and
    // the search decides.
    const int current = box->currentIndex();
    if (current >= 0 && box->itemText(current) == text)
        return current;
    return IndexIgnoringCase(*box, text);
}

// Moves both boxes of a pair to the entry with this GUID. The arguments must come in this order,
// as the search runs in the first box.
void selectGuid(QComboBox* guids, QComboBox* names, const std::string& guid)
{
    // MatchFixedString compares whole texts without regard to letter case. An empty GUID skips the
    // search and means no choice; one that is not found gives -1 as well.
    const int i = guid.empty() ? -1 : guids->findText(Q(guid), Qt::MatchFixedString);
    guids->setCurrentIndex(i);
    names->setCurrentIndex(i);
    // Clears text typed earlier, which would otherwise stand there with no GUID behind it.
    if (i < 0)
        names->setEditText(QString());
}

} // namespace

// Makes the widgets first, then connects them and fills the drop-downs last, since FormCreate and
// tmrUpdateTimer use widgets created here.
TfrmDLGPlan::TfrmDLGPlan(TPlanEditorLinks links, QWidget* parent) : TElementDialog(parent), links_(std::move(links))
{
    QVBoxLayout* col = BeginEditor(this, "frmDLGPlan", QStringLiteral("Plan Entry Editor"), 700, 620);
    stCharName = NameHeading("stCharName", QStringLiteral("Plan Editor"), this);
    col->addWidget(stCharName);

    auto* form = new QFormLayout;
    txtGUID = AddIdRow(form, "txtGUID", btnCharCopyID, this);
    txtTitle = lineEdit(this, "txtTitle", QStringLiteral("Required!  Enter a title for the chapter plan, this will be "
                                                         "used when generating the Chapter as it's title"));
    form->addRow(FieldLabel(QStringLiteral("Title : "), this, true), txtTitle);
    txtSummary = lineEdit(this, "txtSummary", QStringLiteral("Required!  This is the brief summary for the chapters plan"));
    form->addRow(FieldLabel(QStringLiteral("Summary : "), this, true), txtSummary);
    cboAssociated = completingCombo("cboAssociated",
                                    QStringLiteral("Select from drop down for existing or leave blank for now"), this);
    btnGoto = ToolButton("btnGoto", QStringLiteral("Go To"), QStringLiteral("Show the associated chapter"), this);
    form->addRow(FieldLabel(QStringLiteral("Associated Chapter : "), this), withButtons(cboAssociated, {btnGoto}));
    cboAssociatedGUID = new QComboBox(this);
    cboAssociatedGUID->setObjectName(QStringLiteral("cboAssociatedGUID"));
    // Hidden and kept out of the form: the box holds GUIDs by position and is set through
    // cboAssociated.
    cboAssociatedGUID->hide();
    cboStatus = new QComboBox(this);
    cboStatus->setObjectName(QStringLiteral("cboStatus"));
    for (const std::string& s : PlanStatuses())
        cboStatus->addItem(Q(s));
    cboStatus->setCurrentIndex(0);
    form->addRow(FieldLabel(QStringLiteral("Status : "), this), cboStatus);
    seChapterGoal = new QSpinBox(this);
    seChapterGoal->setObjectName(QStringLiteral("seChapterGoal"));
    // A QSpinBox runs from 0 to 99 unless told otherwise and would cut a goal of 2500 to 99.
    seChapterGoal->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    seChapterGoal->setToolTip(QStringLiteral("Enter a Goal Word Count for Chapter"));
    form->addRow(FieldLabel(QStringLiteral("Word Count Goal : "), this), seChapterGoal);
    cboPrimaryVP = completingCombo("cboPrimaryVP",
                                   QStringLiteral("Select from drop down of existing characters who will hold the "
                                                  "primary Viewpoint"),
                                   this);
    form->addRow(FieldLabel(QStringLiteral("Primary View Point : "), this), cboPrimaryVP);
    cboVPGUID = new QComboBox(this);
    cboVPGUID->setObjectName(QStringLiteral("cboVPGUID"));
    cboVPGUID->hide();
    col->addLayout(form);

    QLabel* details = FieldLabel(QStringLiteral("Plan Details : (Detailed Plans will help later in the process)"), this);
    details->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    col->addWidget(details);
    // The members named here are still null; BuildMemoBar sets them through this bar, so the uses
    // of tbPlan and the buttons have to follow that call.
    const TMemoBar bar{tbPlan, btnNew, btnOpen, btnSaveAs, btnCut, btnCopy, btnPaste, ToolButton3};
    BuildMemoBar(this,
                 {"tbPlan", QStringLiteral("Clear the plan text"), QStringLiteral("Load from Text File..."),
                  QStringLiteral("Save to Text File..."), "ToolButton3", QStringLiteral("Three Act"),
                  QStringLiteral("Insert a three-act outline")},
                 bar);
    col->addWidget(tbPlan);
    memPlan = new QPlainTextEdit(this);
    memPlan->setObjectName(QStringLiteral("memPlan"));
    // The Tab key types a tab into the plan instead of moving to the next field.
    memPlan->setTabChangesFocus(false);
    col->addWidget(memPlan, 1);

    col->addWidget(HelpNote(kHelpText, this));
    editorparts::okCancel(this, col, btnOK);

    // Both signals are needed. Typing changes the text without a pick, while picking the second of
    // two chapters with the same title changes the index but not the text, which activated alone
    // reports.
    connect(cboAssociated, &QComboBox::currentTextChanged, this, [this] { cboAssociatedClick(); });
    connect(cboAssociated, &QComboBox::activated, this, [this] { cboAssociatedClick(); });
    connect(cboPrimaryVP, &QComboBox::currentTextChanged, this, [this] { cboPrimaryVPClick(); });
    connect(cboPrimaryVP, &QComboBox::activated, this, [this] { cboPrimaryVPClick(); });
    connect(btnGoto, &QToolButton::clicked, this, [this] { btnGotoClick(); });
    connect(btnNew, &QToolButton::clicked, this, [this] { btnNewClick(); });
    connect(btnOpen, &QToolButton::clicked, this, [this] { btnOpenClick(); });
    connect(btnSaveAs, &QToolButton::clicked, this, [this] { btnSaveAsClick(); });
    ConnectClipboardButtons(bar, memPlan);
    connect(btnCharCopyID, &QToolButton::clicked, this, [this] { btnCharCopyIDClick(); });
    connect(ToolButton3, &QToolButton::clicked, this, [this] { ToolButton3Click(); });

    tmrUpdate = editorparts::updateTimer(this, 150, [this] { tmrUpdateTimer(); }, "tmrUpdate");

    // The connections exist by now, so filling the boxes already runs their handlers; FormCreate
    // therefore resets all four boxes at its end.
    FormCreate();
    txtTitle->setFocus();
    tmrUpdateTimer();
}

void TfrmDLGPlan::FormCreate()
{
    // Emptied first, so a second call does not double the entries. A choice made before is lost.
    for (QComboBox* c : {cboAssociated, cboAssociatedGUID, cboPrimaryVP, cboVPGUID})
        c->clear();
    const QTreeWidget* characters = links_.Characters;
    // Column 0 of the character list gives the GUID and column 2 the name. Each row adds one entry
    // to both boxes, repeated names included, so a position means the same character in both.
    for (int i = 0; i < characters->topLevelItemCount(); ++i) {
        cboVPGUID->addItem(characters->topLevelItem(i)->text(0));
        cboPrimaryVP->addItem(characters->topLevelItem(i)->text(2));
    }
    // Without an open work the two chapter boxes stay empty.
    if (links_.Work)
        for (const TChapterRow& chapter : links_.Work->ChapterRows()) {
            cboAssociated->addItem(Q(chapter.Title));
            cboAssociatedGUID->addItem(Q(chapter.GUID));
        }
    // Nothing is chosen until the author chooses.
    for (QComboBox* c : {cboAssociated, cboAssociatedGUID, cboPrimaryVP, cboVPGUID})
        c->setCurrentIndex(-1);
    // A QComboBox makes the first entry added to it current by itself, so index and text are both
    // taken back once the boxes are full.
    cboAssociated->setEditText(QString());
    cboPrimaryVP->setEditText(QString());
}

std::string TfrmDLGPlan::AssociatedGUID() const
{
    // A typed title that fits no chapter has left this index at -1, which gives an empty string
    // here.
    const int i = cboAssociatedGUID->currentIndex();
    return i < 0 ? std::string() : S(cboAssociatedGUID->itemText(i));
}

std::string TfrmDLGPlan::ViewPointGUID() const
{
    const int i = cboVPGUID->currentIndex();
    return i < 0 ? std::string() : S(cboVPGUID->itemText(i));
}

void TfrmDLGPlan::SelectAssociated(const std::string& guid) { selectGuid(cboAssociatedGUID, cboAssociated, guid); }
void TfrmDLGPlan::SelectViewPoint(const std::string& guid) { selectGuid(cboVPGUID, cboPrimaryVP, guid); }

// A title typed in other letter case still finds its chapter, and emptying the box removes the
// link.
void TfrmDLGPlan::cboAssociatedClick() { cboAssociatedGUID->setCurrentIndex(shownIndex(cboAssociated)); }
void TfrmDLGPlan::cboPrimaryVPClick() { cboVPGUID->setCurrentIndex(shownIndex(cboPrimaryVP)); }

// Runs on the timer and once from the constructor. The states are worked out afresh from the
// widgets, the cursor and the clipboard, so a change made by any route shows up without having to
// report itself.
void TfrmDLGPlan::tmrUpdateTimer()
{
    btnOK->setEnabled(!blank(txtTitle->text()) && !blank(txtSummary->text()));
    btnGoto->setEnabled(cboAssociatedGUID->currentIndex() >= 0);
    const bool selected = memPlan->textCursor().hasSelection();
    btnCut->setEnabled(selected);
    btnCopy->setEnabled(selected);
    btnPaste->setEnabled(!blank(QApplication::clipboard()->text()));
}

// Shows the linked chapter and keeps this dialog open. The GUID and the text are tested again
// here, because the button's state is as old as the last timer run.
void TfrmDLGPlan::btnGotoClick()
{
    const std::string guid = AssociatedGUID();
    if (guid.empty() || cboAssociated->currentText().isEmpty())
        return;
    // The callback may be unset, and false means that no chapter was shown; in both cases this
    // window is left where it is.
    if (!links_.ShowChapter || !links_.ShowChapter(guid))
        return;
    // Showing the chapter can bring another window forward, so the dialog takes the front again
    // and the plan can be edited beside it.
    raise();
    activateWindow();
}

void TfrmDLGPlan::btnNewClick()
{
    // The text is cleared on the answer 6 alone; the focus goes back to the plan either way.
    if (Ask("Are you sure?") == 6)
        memPlan->clear();
    memPlan->setFocus();
}

void TfrmDLGPlan::btnOpenClick()
{
    LoadMemoFromFile(memPlan, QStringLiteral("Load from Text File..."), links_.Work->ProjectFolder,
                     "Plain Text Documents|*.txt");
}

// Offers the same folder and filter as btnOpenClick, and passes .txt along as the extension.
void TfrmDLGPlan::btnSaveAsClick()
{
    SaveMemoToFile(memPlan, QStringLiteral("Save to Text File..."), links_.Work->ProjectFolder, "Plain Text Documents|*.txt",
                   ".txt");
}

void TfrmDLGPlan::btnCharCopyIDClick() { CopyIdToClipboard(txtGUID, QStringLiteral("ID copied to clipboard!")); }

void TfrmDLGPlan::ToolButton3Click() { ReplaceSelection(memPlan, ThreeActOutline()); }
