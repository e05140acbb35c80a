/*
 * Builds the ability dialog and keeps its type and strength lists in the settings. The constructor
 * lays out the fields, fills both combo boxes from the remembered lists and starts a timer whose
 * tick decides whether OK is enabled. The list buttons change a list through the settings and then
 * reload the matching box. Every way of closing goes through done, which adds what was typed to
 * the lists and writes them before the dialog ends.
 */
#include "elements/uDLGAbility.h"
#include "core/SettingsEdit.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/EditorParts.h"
#include "elements/ElementKinds.h"
#include "platform/Str.h"
#include "window/uDLGMRU.h"
#include "window/uWarning.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace editorparts;

// Defined here, where TSettingsEdit is a complete type: the header only declares it, and the
// unique_ptr cannot delete an incomplete type.
TfrmDLGAbility::~TfrmDLGAbility() = default;

TfrmDLGAbility::TfrmDLGAbility(QWidget* owner, TBigIniFile& settings)
    : QDialog(owner), settings_(settings), remembered_(std::make_unique<TSettingsEdit>(settings))
{
    setObjectName(QStringLiteral("frmDLGAbility"));
    setMinimumWidth(480);
    setWindowTitle(QStringLiteral("Character Editor :: Ability"));
    auto* col = new QVBoxLayout(this);
    lblHeader = new QLabel(QStringLiteral("Character : Ability Editor"), this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont f = lblHeader->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblHeader->setFont(f);
    col->addWidget(lblHeader);

    auto* form = new QFormLayout;
    txtName = lineEdit(this, "txtName", QStringLiteral("Enter the name of the ability here..."));
    form->addRow(fieldLabel(QStringLiteral("Name : ")), txtName);
    cboType = combo(this, "cboType", true, QStringLiteral("The ability Class or Type of the ability (I.E \"Fire\")"));
    btnAbilityTypeMRU = button(this, "btnAbilityTypeMRU", QStringLiteral("..."), QStringLiteral("Edit the list"));
    form->addRow(fieldLabel(QStringLiteral("Type : ")), withButtons(cboType, {btnAbilityTypeMRU}));
    txtStrength = combo(this, "txtStrength", true, QStringLiteral("The strength or power of the abliity"));
    btnAbilityStengthMRU = button(this, "btnAbilityStengthMRU", QStringLiteral("..."), QStringLiteral("Edit the list"));
    form->addRow(fieldLabel(QStringLiteral("Strength : ")), withButtons(txtStrength, {btnAbilityStengthMRU}));
    sbStrength = new QScrollBar(Qt::Horizontal, this);
    sbStrength->setObjectName(QStringLiteral("sbStrength"));
    sbStrength->setRange(0, 1000);
    form->addRow(QString(), sbStrength);
    txtNotes = lineEdit(this, "txtNotes", QStringLiteral("Any notes for the ability"));
    txtNotes->setMaxLength(1024);
    form->addRow(fieldLabel(QStringLiteral("Notes : ")), txtNotes);
    col->addLayout(form);

    ButtonPanel1 = okCancel(this, col, btnOK, "ButtonPanel1");

    // The link runs one way: moving the bar to 250 puts "250" in the strength box, while text
    // typed in the box leaves the bar where it is.
    connect(sbStrength, &QScrollBar::valueChanged, this,
            [this](int v) { txtStrength->setCurrentText(QString::number(v)); });
    connect(btnAbilityTypeMRU, &QToolButton::clicked, this, &TfrmDLGAbility::btnAbilityTypeMRUClick);
    connect(btnAbilityStengthMRU, &QToolButton::clicked, this, &TfrmDLGAbility::btnAbilityStengthMRUClick);

    SetComboEntries(cboType, ReadRemembered(*remembered_, "AbilityType"));
    // Filling a combo box may leave an entry selected, so the text is emptied and a new dialog
    // offers no type that the writer did not pick.
    cboType->setCurrentText(QString());
    SetComboEntries(txtStrength, ReadRemembered(*remembered_, "AbilityStrength"));
    txtStrength->setCurrentText(QString());

    tmrUpdate = updateTimer(this, 250, [this] { tmrUpdateTimer(); });
    // Called once by hand so that OK has its right state before the timer's first tick.
    tmrUpdateTimer();
}

void TfrmDLGAbility::tmrUpdateTimer()
{
    // Blanks alone do not count as filled, since each text is trimmed before the test. Notes may
    // stay empty.
    btnOK->setEnabled(!TrimText(S(txtName->text())).empty() && !TrimText(S(cboType->currentText())).empty() &&
                      !TrimText(S(txtStrength->currentText())).empty());
}

void TfrmDLGAbility::btnAbilityTypeMRUClick()
{
    EditMRUList(settings_, "Ability Type", "AbilityType");
    // The list editor works on settings_, so the box is filled again through remembered_ to show
    // the entries as they now stand.
    SetComboEntries(cboType, ReadRemembered(*remembered_, "AbilityType"));
}

void TfrmDLGAbility::btnAbilityStengthMRUClick()
{
    EditMRUList(settings_, "Ability Strength", "AbilityStrength");
    SetComboEntries(txtStrength, ReadRemembered(*remembered_, "AbilityStrength"));
}

// QDialog sends both accept and reject through here, so a cancelled dialog still remembers its
// lists. The boxes are read and the lists written before the base class ends the dialog.
void TfrmDLGAbility::done(int result)
{
    const TStrings types = WithTyped(ComboEntries(cboType), S(cboType->currentText()));
    TStrings strengths = ComboEntries(txtStrength);
    // A strength of "250" is left out of the list, while "Very strong" is added to it.
    const std::string strength = S(txtStrength->currentText());
    // Numbers come from the scroll bar and would only crowd the list.
    if (!IsInteger(strength))
        strengths = WithTyped(strengths, strength);
    remembered_->WriteNumberedList("AbilityType", types);
    remembered_->WriteNumberedList("AbilityStrength", strengths);
    // A write that could not be made is said where every write of the settings is.
    remembered_->Write();
    QDialog::done(result);
}
