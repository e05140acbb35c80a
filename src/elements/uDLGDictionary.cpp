/*
 * Builds the dictionary entry editor and carries out its commands. The constructor creates the
 * fields and the memo with its toolbar, then connects each button to a method that works directly
 * on those widgets. Tags and word spellings go out to list editors as text, and their result
 * replaces the field. File commands start in the work's export folder, and the web search takes
 * its address from the settings. A timer tick keeps the heading, OK and the link button in step
 * with the fields.
 */
#include "elements/uDLGDictionary.h"

#include "chapters/Proofing.h"
#include "core/LinkRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "elements/EditorParts.h"
#include "elements/TextBoxParts.h"
#include "elements/ElementKinds.h"
#include "elements/ElementLinks.h"
#include "elements/uDLGTagEdit.h"
#include "platform/Str.h"
#include "core/ProgramSettings.h"
#include "window/uAsk.h"
#include "work/OpenWork.h"
#include "window/WriterText.h"
#include "window/WriterLabel.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace textbox;
using editorparts::MemoLines;
using editorparts::SetMemoLines;
using editorparts::lineEdit;
using editorparts::withButtons;

TfrmDLGDictionary::TfrmDLGDictionary(TOpenWork& work, TProgramSettings& prefs, QWidget* parent)
    : TElementDialog(parent), work_(work), prefs_(prefs)
{
    QVBoxLayout* col = BeginEditor(this, "frmDLGDictionary", QStringLiteral("Dictionary Definition Editor"), 640, 520);
    stDictName = NameHeading("stDictName", QStringLiteral("Dictionary Editor"), this);
    col->addWidget(stDictName);

    auto* form = new QFormLayout;
    txtDictID = AddIdRow(form, "txtDictID", btnCharCopyID, this);
    txtDictWord = lineEdit(this, "txtDictWord", QStringLiteral("Required! Enter word here (Can be Comma seperated list "
                                                               "of applicable words) use button for editor"));
    btnTag = ToolButton("btnTag", QStringLiteral("Words..."), QStringLiteral("Edit the spellings as a list"), this);
    form->addRow(FieldLabel(QStringLiteral("Word : "), this, true), withButtons(txtDictWord, {btnTag}));
    col->addLayout(form);

    // The toolbar and button members are still null here, and BuildMemoBar fills them through this
    // bundle. It has to run before the toolbar joins the layout and before the buttons are
    // connected below.
    const TMemoBar bar{tbDictionary, btnNew, btnOpen, btnSaveAs, btnCut, btnCopy, btnPaste, ToolButton1};
    BuildMemoBar(this,
                 {"tbDictionary", QStringLiteral("Clear the meaning"), QStringLiteral("Import Plain Text Document..."),
                  QStringLiteral("Export to Plain Text Document..."), "ToolButton1", QStringLiteral("Search"),
                  QStringLiteral("Search the web for the word")},
                 bar);
    QLabel* meaning = FieldLabel(QStringLiteral("Meaning : "), this);
    meaning->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    col->addWidget(meaning);
    col->addWidget(tbDictionary);
    memDict = new QPlainTextEdit(this);
    memDict->setObjectName(QStringLiteral("memDict"));
    // Tab types a tab character into the meaning and does not move on to the next field.
    memDict->setTabChangesFocus(false);
    // The stretch of 1 gives the memo the spare height when the dialog is enlarged.
    col->addWidget(memDict, 1);

    auto* lower = new QFormLayout;
    txtDictURL = lineEdit(this, "txtDictURL", QStringLiteral("A link that may be related to the word.  Ensure full "
                                                             "link (http(s):) to enable the button to launch link"));
    btnRelatedLinkOpen = ToolButton("btnRelatedLinkOpen", QStringLiteral("Open"),
                                    QStringLiteral("Click to launch related link"), this);
    lower->addRow(FieldLabel(QStringLiteral("Related Link : "), this), withButtons(txtDictURL, {btnRelatedLinkOpen}));
    txtDictTags = lineEdit(this, "txtDictTags", QStringLiteral("Enter comma seperated tags that relate to this note, "
                                                               "or use button for an editor"));
    btnTag1 = ToolButton("btnTag1", QStringLiteral("Tags..."), QStringLiteral("Edit the tags as a list"), this);
    lower->addRow(FieldLabel(QStringLiteral("Tags : "), this), withButtons(txtDictTags, {btnTag1}));
    col->addLayout(lower);

    editorparts::okCancel(this, col, btnOK);

    // Handles the tags field alone; the word field keeps the case in which it was typed.
    UpperCaseAsTyped(txtDictTags);
    connect(btnCharCopyID, &QToolButton::clicked, this, [this] { btnCharCopyIDClick(); });
    connect(btnTag, &QToolButton::clicked, this, [this] { btnTagClick(); });
    connect(btnTag1, &QToolButton::clicked, this, [this] { btnTag1Click(); });
    connect(btnRelatedLinkOpen, &QToolButton::clicked, this, [this] { btnRelatedLinkOpenClick(); });
    connect(btnNew, &QToolButton::clicked, this, [this] { btnNewClick(); });
    connect(btnOpen, &QToolButton::clicked, this, [this] { btnOpenClick(); });
    connect(btnSaveAs, &QToolButton::clicked, this, [this] { btnSaveAsClick(); });
    ConnectClipboardButtons(bar, memDict);
    connect(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });

    tmrUpdate = editorparts::updateTimer(this, 150, [this] { tmrUpdateTimer(); }, "tmrUpdate");
    txtDictWord->setFocus();
    // Runs the check once at the end, when all widgets it touches exist, so the buttons are right
    // before the first tick.
    tmrUpdateTimer();
}

void TfrmDLGDictionary::tmrUpdateTimer()
{
    const bool hasWord = !txtDictWord->text().trimmed().isEmpty();
    btnOK->setEnabled(hasWord);
    // The test uses the same scheme set as btnRelatedLinkOpenClick, so the button is enabled for
    // the kinds of link that the click accepts. Change the two together.
    btnRelatedLinkOpen->setEnabled(LinkCanLaunch(S(txtDictURL->text()), TLinkSchemes::WebAndMail));
    // With the word field emptied the heading is left alone, so it goes on showing the last word
    // that was there.
    if (hasWord)
        ShowWriterText(*stDictName, txtDictWord->text());
}

void TfrmDLGDictionary::btnRelatedLinkOpenClick()
{
    const std::string link = S(txtDictURL->text());
    LaunchLink(link, TLinkSchemes::WebAndMail);
}

// The field's text is the only thing passed, as the editor's answer is written straight back over
// it. The tag editor below also gets the settings file.
void TfrmDLGDictionary::btnTagClick() { txtDictWord->setText(Q(EditWordField(S(txtDictWord->text())))); }
void TfrmDLGDictionary::btnTag1Click() { txtDictTags->setText(Q(EditTagList(S(txtDictTags->text()), prefs_.SettingsIni()))); }

void TfrmDLGDictionary::btnCharCopyIDClick()
{
    CopyIdToClipboard(txtDictID, QStringLiteral("ID copied to clipboard!"));
}

void TfrmDLGDictionary::btnNewClick()
{
    // Clearing a QPlainTextEdit also drops its undo history, so the text cannot be brought back
    // with undo; hence the question first. The focus goes to the memo whatever the answer was.
    if (Ask("This will clear the current content, are you sure?") == 6)
        memDict->clear();
    memDict->setFocus();
}

void TfrmDLGDictionary::btnOpenClick()
{
    // Import opens in the export folder too, so a text exported earlier is at hand. The folder
    // kept in the work is not changed by the choice made here.
    LoadMemoFromFile(memDict, QStringLiteral("Import Plain Text Document..."), EnsureFolder(work_.ProjectExportDir),
                     "Plain Text Documents|*.txt");
    memDict->setFocus();
}

void TfrmDLGDictionary::btnSaveAsClick()
{
    SaveMemoToFile(memDict, QStringLiteral("Export to Plain Text Document..."), EnsureFolder(work_.ProjectExportDir),
                   "Plain Text Documents|*.txt", ".txt");
    memDict->setFocus();
}

void TfrmDLGDictionary::ToolButton1Click()
{
    // The whole field is one query, so "cat, cats" is searched as typed and not split at the
    // comma. A blank field gives an empty query and opens nothing.
    const std::string query = URLEncode(TrimText(S(txtDictWord->text())), true);
    if (!query.empty())
        OpenURL(TLookupAddresses::Read(prefs_.SettingsIni()).Search + query);
}
