/*
 * Asks for one member of an organization: a character, a position and a short note. Two combo
 * boxes filled in step, one visible with names and one hidden with GUIDs, turn the chosen name
 * into its GUID. A timer keeps the OK button in line with the input, and closing the dialog stores
 * the positions for later use.
 */
#include "elements/uDLGMember.h"
#include "core/SettingsEdit.h"

#include "core/uBigIni.h"
#include "elements/EditorParts.h"
#include "platform/Str.h"
#include "window/uWarning.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace editorparts;

// Defined here, where SettingsEdit.h is included, so that destroying remembered_ sees the complete
// type.
TfrmDLGMember::~TfrmDLGMember() = default;

TfrmDLGMember::TfrmDLGMember(QWidget* owner, TBigIniFile& settings,
                             const std::vector<TCharacterChoice>& characters)
    : QDialog(owner), settings_(settings), remembered_(std::make_unique<TSettingsEdit>(settings))
{
    setObjectName(QStringLiteral("frmDLGMember"));
    setWindowTitle(QStringLiteral("Organizations :: Member"));
    setMinimumWidth(460);
    auto* col = new QVBoxLayout(this);
    lblHeader = new QLabel(QStringLiteral("Member Editor"), this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont f = lblHeader->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblHeader->setFont(f);
    col->addWidget(lblHeader);
    auto* form = new QFormLayout;
    cboMember = combo(this, "cboMember", false);
    form->addRow(fieldLabel(QStringLiteral("Member : ")), cboMember);
    cboMemberGUID = combo(this, "cboMemberGUID", false);
    cboMemberGUID->setVisible(false);
    cboPosition = combo(this, "cboPosition", true, QStringLiteral("Enter the member's position in the organization"));
    form->addRow(fieldLabel(QStringLiteral("Position : ")), cboPosition);
    txtNotes = lineEdit(this, "txtNotes", QStringLiteral("Optionally enter a short note about the member here..."));
    txtNotes->setMaxLength(1024);
    form->addRow(fieldLabel(QStringLiteral("Notes : ")), txtNotes);
    col->addLayout(form);
    ButtonPanel1 = okCancel(this, col, btnOK, "ButtonPanel1");

    // Index i means the same character in both boxes, so two characters with one name still have
    // different GUIDs. Sorting or filtering one box alone would break the pairing.
    for (const TCharacterChoice& c : characters) {
        cboMemberGUID->addItem(Q(c.GUID));
        cboMember->addItem(Q(c.DisplayName));
    }
    // Undoes Qt's automatic choice of the first entry. The hidden box needs its own reset, since
    // the change handler is not yet connected and would ignore -1 anyway.
    cboMember->setCurrentIndex(-1);
    cboMemberGUID->setCurrentIndex(-1);
    SetComboEntries(cboPosition, ReadRemembered(*remembered_, "OrgPositionsMRU"));
    cboPosition->setCurrentText(QString());
    connect(cboMember, &QComboBox::currentIndexChanged, this, &TfrmDLGMember::cboMemberChange);
    cboMember->setFocus();

    tmrUpdate = updateTimer(this, 250, [this] { tmrUpdateTimer(); });
    // Run once by hand, so that OK is disabled from the start and not only after the first 250 ms.
    tmrUpdateTimer();
}

void TfrmDLGMember::cboMemberChange()
{
    if (cboMember->currentIndex() >= 0)
        cboMemberGUID->setCurrentIndex(cboMember->currentIndex());
}

void TfrmDLGMember::tmrUpdateTimer()
{
    btnOK->setEnabled(cboMember->currentIndex() >= 0 && cboMemberGUID->currentIndex() >= 0 &&
                      !cboPosition->currentText().isEmpty());
}

// QDialog's accept and reject both end here, so the typed position is remembered after Cancel as
// well as after OK.
void TfrmDLGMember::done(int result)
{
    remembered_->WriteNumberedList("OrgPositionsMRU", WithTyped(ComboEntries(cboPosition), S(cboPosition->currentText())));
    // A write that could not be made is said where every write of the settings is.
    remembered_->Write();
    QDialog::done(result);
}
