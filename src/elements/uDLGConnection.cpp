/*
 * Builds the dialog that links a character to another one and remembers the connection types used.
 * Two combo boxes run in parallel, one with the names and a hidden one with the GUIDs, and
 * choosing a name moves the hidden box and shows its GUID. The connection box offers the built-in
 * types followed by the remembered ones. A timer keeps OK in step with the fields, and done stores
 * the types on every close.
 */
#include "elements/uDLGConnection.h"
#include "core/SettingsEdit.h"

#include "core/CaseBlindLists.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/EditorParts.h"
#include "elements/ElementKinds.h"
#include "platform/Str.h"
#include "window/uWarning.h"

#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace editorparts;

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid for callers.
const std::vector<std::string>& BuiltInConnections()
{
    static const std::vector<std::string> names = {"Father", "Mother", "Daughter", "Son",       "Sister",    "Brother",
                                                   "Mentor", "Wife",   "Husband",  "Boyfriend", "Girlfriend"};
    return names;
}

// Defined here because the unique_ptr needs the complete TSettingsEdit to delete it, and the
// header only declares that class.
TfrmDLGConnection::~TfrmDLGConnection() = default;

TfrmDLGConnection::TfrmDLGConnection(QWidget* owner, TBigIniFile& settings,
                                     const std::vector<TCharacterChoice>& characters)
    : QDialog(owner), settings_(settings), remembered_(std::make_unique<TSettingsEdit>(settings))
{
    setObjectName(QStringLiteral("frmDLGConnection"));
    setMinimumWidth(480);
    setWindowTitle(QStringLiteral("Character Connection : "));
    auto* col = new QVBoxLayout(this);
    lblHeader = new QLabel(QStringLiteral("Connection Editor"), this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont f = lblHeader->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblHeader->setFont(f);
    col->addWidget(lblHeader);

    auto* form = new QFormLayout;
    txtCharID = lineEdit(this, "txtCharID",
                         QStringLiteral("This is the unique ID for the character and is generated, and is used here "
                                        "for reference.\r\nRead Only Field!"));
    txtCharID->setReadOnly(true);
    QFont italic = txtCharID->font();
    italic.setItalic(true);
    txtCharID->setFont(italic);
    btnCharCopyID = button(this, "btnCharCopyID", QStringLiteral("Copy"), QStringLiteral("Click to copy"));
    form->addRow(fieldLabel(QStringLiteral("Character ID : ")), withButtons(txtCharID, {btnCharCopyID}));
    cboChar = combo(this, "cboChar", false);
    form->addRow(fieldLabel(QStringLiteral("Character : ")), cboChar);
    cboCharGUID = combo(this, "cboCharGUID", false);
    cboCharGUID->setVisible(false);
    cboConnection = combo(this, "cboConnection", true);
    form->addRow(fieldLabel(QStringLiteral("Connection : ")), cboConnection);
    memNotes = new QPlainTextEdit(this);
    memNotes->setObjectName(QStringLiteral("memNotes"));
    form->addRow(fieldLabel(QStringLiteral("Notes : ")), memNotes);
    col->addLayout(form);

    ButtonPanel1 = okCancel(this, col, btnOK, "ButtonPanel1");

    // Both boxes grow in the same pass, so row 3 of one and row 3 of the other are the same
    // character. Sorting or filtering one alone would pair names with wrong GUIDs.
    for (const TCharacterChoice& c : characters) {
        cboCharGUID->addItem(Q(c.GUID));
        cboChar->addItem(Q(c.DisplayName));
    }
    // Qt selects the first row when items enter an empty box that cannot be edited. Going back to
    // -1 makes the writer choose, and it happens before the signal is connected, so cboCharChange
    // does not run for it.
    cboChar->setCurrentIndex(-1);
    cboCharGUID->setCurrentIndex(-1);
    TStrings types = BuiltInConnections();
    // The set starts with the built-in names, and a remembered type is taken only if the set did
    // not hold it yet. A remembered "father" is therefore dropped beside "Father", and blank
    // entries are passed over.
    TIgnoringCaseSet held;
    for (const std::string& t : types)
        held.Add(t);
    for (const std::string& t : ReadRemembered(*remembered_, "ConnectionMRU"))
        if (!TrimText(t).empty() && held.Add(t))
            types.push_back(t);
    SetComboEntries(cboConnection, types);
    cboConnection->setCurrentText(QString());

    connect(cboChar, &QComboBox::currentIndexChanged, this, &TfrmDLGConnection::cboCharChange);
    connect(btnCharCopyID, &QToolButton::clicked, this, &TfrmDLGConnection::btnCharCopyIDClick);
    // The note is one field of the record: it stays within its length.
    connect(memNotes, &QPlainTextEdit::textChanged, this, [this] {
        // Setting the shortened text raises textChanged again, but that second pass finds exactly
        // MaxNotes characters and stops. A paste that makes 1030 characters ends up as the first
        // 1024.
        const QString t = memNotes->toPlainText();
        if (t.size() > MaxNotes)
            memNotes->setPlainText(t.left(MaxNotes));
    });

    tmrUpdate = updateTimer(this, 150, [this] { tmrUpdateTimer(); });
    tmrUpdateTimer();
}

void TfrmDLGConnection::cboCharChange()
{
    const int i = cboChar->currentIndex();
    cboCharGUID->setCurrentIndex(i);
    if (i >= 0 && i < cboCharGUID->count())
        txtCharID->setText(cboCharGUID->itemText(i));
}

void TfrmDLGConnection::btnCharCopyIDClick()
{
    // A blank ID leaves the clipboard as it was, so a click before any choice does not wipe what
    // the writer had copied.
    if (!TrimText(S(txtCharID->text())).empty())
        QGuiApplication::clipboard()->setText(txtCharID->text());
}

void TfrmDLGConnection::tmrUpdateTimer()
{
    btnOK->setEnabled(cboChar->currentIndex() >= 0 && cboCharGUID->currentIndex() >= 0 &&
                      !TrimText(S(cboConnection->currentText())).empty());
}

void TfrmDLGConnection::done(int result)
{
    // The box also holds the built-in names, so they are part of the list handed over. The set in
    // the constructor keeps them from showing twice at the next opening.
    const TStrings types = DistinctNoCase(WithTyped(ComboEntries(cboConnection), S(cboConnection->currentText())));
    remembered_->WriteNumberedList("ConnectionMRU", types);
    // A write that could not be made is said where every write of the settings is.
    remembered_->Write();
    QDialog::done(result);
}
