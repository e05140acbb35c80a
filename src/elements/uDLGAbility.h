#pragma once
// One ability of a character or an item: name, type, strength and notes.
#include <QDialog>

#include <memory>
#include <string>

class TBigIniFile;
class TSettingsEdit;

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;

class TfrmDLGAbility : public QDialog {
    Q_OBJECT
public:
    TfrmDLGAbility(QWidget* owner, TBigIniFile& settings);
    ~TfrmDLGAbility() override;

    QLabel* lblHeader = nullptr;
    QLineEdit* txtName = nullptr;
    QComboBox* cboType = nullptr;
    QToolButton* btnAbilityTypeMRU = nullptr;
    QComboBox* txtStrength = nullptr;
    QToolButton* btnAbilityStengthMRU = nullptr;
    QScrollBar* sbStrength = nullptr;
    QLineEdit* txtNotes = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;
    QPushButton* btnOK = nullptr;
    QTimer* tmrUpdate = nullptr;

    // OK only while name, type and strength are filled.
    void tmrUpdateTimer();
    void btnAbilityTypeMRUClick();
    void btnAbilityStengthMRUClick();

    // Closing, whatever the result, remembers a new type and a new strength that is no number.
    void done(int result) override;

private:
    TBigIniFile& settings_;
    // The remembered lists as the dialog shows them and as the writer leaves them: its close writes
    // only what the writer added, so that another copy's entries stay.
    std::unique_ptr<TSettingsEdit> remembered_;
};
