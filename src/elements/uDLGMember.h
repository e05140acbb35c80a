#pragma once
// One member of an organisation: a character of the work, the position held and a short note.
#include "elements/uDLGConnection.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class TBigIniFile;
class TSettingsEdit;

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class TfrmDLGMember : public QDialog {
    Q_OBJECT
public:
    TfrmDLGMember(QWidget* owner, TBigIniFile& settings, const std::vector<TCharacterChoice>& characters);
    ~TfrmDLGMember() override;

    QLabel* lblHeader = nullptr;
    QComboBox* cboMember = nullptr;
    QComboBox* cboMemberGUID = nullptr; // hidden, parallel to cboMember
    QComboBox* cboPosition = nullptr;
    QLineEdit* txtNotes = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;
    QPushButton* btnOK = nullptr;
    QTimer* tmrUpdate = nullptr;

    void cboMemberChange();
    // OK only while a character is chosen and a position is given.
    void tmrUpdateTimer();
    // Remembers a new position, whatever the result.
    void done(int result) override;

private:
    TBigIniFile& settings_;
    // The remembered lists as the dialog shows them and as the writer leaves them: its close writes
    // only what the writer added, so that another copy's entries stay.
    std::unique_ptr<TSettingsEdit> remembered_;
};
