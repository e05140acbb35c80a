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
#include "window/uAsk.h"
#include "window/uMain.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace textbox;
using editorparts::MemoLines;
using editorparts::SetMemoLines;

TfrmDLGDictionary::TfrmDLGDictionary(TfrmMain& main, QWidget* parent)
    : TElementDialog(parent ? parent : &main), main_(main)
{
    setObjectName(QStringLiteral("frmDLGDictionary"));
    setWindowTitle(QStringLiteral("Dictionary Definition Editor"));
    resize(640, 520);
    auto* col = new QVBoxLayout(this);
    stDictName = new QLabel(QStringLiteral("Dictionary Editor"), this);
    stDictName->setObjectName(QStringLiteral("stDictName"));
    QFont hf = stDictName->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 4);
    stDictName->setFont(hf);
    col->addWidget(stDictName);

    const auto row = [this](QWidget* field, QWidget* button) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(field, 1);
        h->addWidget(button);
        return w;
    };
    const auto edit = [this](const char* name, const QString& hint) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setToolTip(hint);
        return e;
    };
    auto* form = new QFormLayout;
    txtDictID = edit("txtDictID", QString());
    txtDictID->setReadOnly(true);
    btnCharCopyID = ToolButton("btnCharCopyID", QStringLiteral("Copy"), QStringLiteral("Copy ID to Clipboard"), this);
    form->addRow(FieldLabel(QStringLiteral("ID : "), this), row(txtDictID, btnCharCopyID));
    txtDictWord = edit("txtDictWord", QStringLiteral("Required! Enter word here (Can be Comma seperated list of "
                                                     "applicable words) use button for editor"));
    btnTag = ToolButton("btnTag", QStringLiteral("Words..."), QStringLiteral("Edit the spellings as a list"), this);
    form->addRow(FieldLabel(QStringLiteral("Word : "), this, true), row(txtDictWord, btnTag));
    col->addLayout(form);

    tbDictionary = new QToolBar(this);
    tbDictionary->setObjectName(QStringLiteral("tbDictionary"));
    btnNew = ToolButton("btnNew", QStringLiteral("New"), QStringLiteral("Clear the meaning"), tbDictionary);
    btnOpen = ToolButton("btnOpen", QStringLiteral("Open"), QStringLiteral("Import Plain Text Document..."),
                         tbDictionary);
    btnSaveAs = ToolButton("btnSaveAs", QStringLiteral("Save As"), QStringLiteral("Export to Plain Text Document..."),
                           tbDictionary);
    btnCut = ToolButton("btnCut", QStringLiteral("Cut"), QStringLiteral("Cut"), tbDictionary);
    btnCopy = ToolButton("btnCopy", QStringLiteral("Copy"), QStringLiteral("Copy"), tbDictionary);
    btnPaste = ToolButton("btnPaste", QStringLiteral("Paste"), QStringLiteral("Paste"), tbDictionary);
    ToolButton1 = ToolButton("ToolButton1", QStringLiteral("Search"), QStringLiteral("Search the web for the word"),
                             tbDictionary);
    for (QToolButton* b : {btnNew, btnOpen, btnSaveAs, btnCut, btnCopy, btnPaste, ToolButton1})
        tbDictionary->addWidget(b);
    QLabel* meaning = FieldLabel(QStringLiteral("Meaning : "), this);
    meaning->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    col->addWidget(meaning);
    col->addWidget(tbDictionary);
    memDict = new QPlainTextEdit(this);
    memDict->setObjectName(QStringLiteral("memDict"));
    memDict->setTabChangesFocus(false);
    col->addWidget(memDict, 1);

    auto* lower = new QFormLayout;
    txtDictURL = edit("txtDictURL", QStringLiteral("A link that may be related to the word.  Ensure full link "
                                                   "(http(s):) to enable the button to launch link"));
    btnRelatedLinkOpen = ToolButton("btnRelatedLinkOpen", QStringLiteral("Open"),
                                    QStringLiteral("Click to launch related link"), this);
    lower->addRow(FieldLabel(QStringLiteral("Related Link : "), this), row(txtDictURL, btnRelatedLinkOpen));
    txtDictTags = edit("txtDictTags", QStringLiteral("Enter comma seperated tags that relate to this note, or use "
                                                     "button for an editor"));
    btnTag1 = ToolButton("btnTag1", QStringLiteral("Tags..."), QStringLiteral("Edit the tags as a list"), this);
    lower->addRow(FieldLabel(QStringLiteral("Tags : "), this), row(txtDictTags, btnTag1));
    col->addLayout(lower);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(buttons);

    connect(txtDictTags, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = txtDictTags->cursorPosition();
            txtDictTags->setText(t.toUpper());
            txtDictTags->setCursorPosition(pos);
        }
    });
    connect(btnCharCopyID, &QToolButton::clicked, this, [this] { btnCharCopyIDClick(); });
    connect(btnTag, &QToolButton::clicked, this, [this] { btnTagClick(); });
    connect(btnTag1, &QToolButton::clicked, this, [this] { btnTag1Click(); });
    connect(btnRelatedLinkOpen, &QToolButton::clicked, this, [this] { btnRelatedLinkOpenClick(); });
    connect(btnNew, &QToolButton::clicked, this, [this] { btnNewClick(); });
    connect(btnOpen, &QToolButton::clicked, this, [this] { btnOpenClick(); });
    connect(btnSaveAs, &QToolButton::clicked, this, [this] { btnSaveAsClick(); });
    connect(btnCut, &QToolButton::clicked, this, [this] {
        memDict->cut();
        memDict->setFocus();
    });
    connect(btnCopy, &QToolButton::clicked, this, [this] {
        memDict->copy();
        memDict->setFocus();
    });
    connect(btnPaste, &QToolButton::clicked, this, [this] {
        memDict->paste();
        memDict->setFocus();
    });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });

    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setInterval(150);
    connect(tmrUpdate, &QTimer::timeout, this, [this] { tmrUpdateTimer(); });
    tmrUpdate->start();
    txtDictWord->setFocus();
    tmrUpdateTimer();
}

void TfrmDLGDictionary::tmrUpdateTimer()
{
    const bool hasWord = !txtDictWord->text().trimmed().isEmpty();
    btnOK->setEnabled(hasWord);
    btnRelatedLinkOpen->setEnabled(LinkCanLaunch(S(txtDictURL->text()), TLinkSchemes::WebAndMail));
    if (hasWord)
        stDictName->setText(txtDictWord->text());
}

void TfrmDLGDictionary::btnRelatedLinkOpenClick()
{
    const std::string link = S(txtDictURL->text());
    LaunchLink(link, TLinkSchemes::WebAndMail);
}

void TfrmDLGDictionary::btnTagClick() { txtDictWord->setText(Q(EditWordField(S(txtDictWord->text())))); }
void TfrmDLGDictionary::btnTag1Click() { txtDictTags->setText(Q(EditTagList(S(txtDictTags->text()), main_.prefs().Paths.SettingsFileName))); }

void TfrmDLGDictionary::btnCharCopyIDClick()
{
    CopyIdToClipboard(txtDictID, QStringLiteral("ID copied to clipboard!"));
}

void TfrmDLGDictionary::btnNewClick()
{
    if (Ask("This will clear the current content, are you sure?") == 6)
        memDict->clear();
    memDict->setFocus();
}

void TfrmDLGDictionary::btnOpenClick()
{
    LoadMemoFromFile(memDict, QStringLiteral("Import Plain Text Document..."), EnsureFolder(main_.work().ProjectExportDir),
                     "Plain Text Documents|*.txt");
    memDict->setFocus();
}

void TfrmDLGDictionary::btnSaveAsClick()
{
    SaveMemoToFile(memDict, QStringLiteral("Export to Plain Text Document..."), EnsureFolder(main_.work().ProjectExportDir),
                   "Plain Text Documents|*.txt", ".txt");
    memDict->setFocus();
}

void TfrmDLGDictionary::ToolButton1Click()
{
    const std::string query = URLEncode(TrimText(S(txtDictWord->text())), true);
    if (!query.empty())
        OpenURL(TLookupAddresses::Read(main_.prefs().Paths.SettingsFileName).Search + query);
}
