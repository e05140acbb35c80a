#pragma once
// One connection of a character to another character of the work.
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
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

// A character as the pickers offer it.
struct TCharacterChoice {
    std::string GUID;
    std::string DisplayName;
};

class TfrmDLGConnection : public QDialog {
    Q_OBJECT
public:
    // `characters`: the work's characters in the order of its list.
    TfrmDLGConnection(QWidget* owner, TBigIniFile& settings,
                      const std::vector<TCharacterChoice>& characters);
    ~TfrmDLGConnection() override;

    QLabel* lblHeader = nullptr;
    QLineEdit* txtCharID = nullptr;
    QToolButton* btnCharCopyID = nullptr;
    QComboBox* cboChar = nullptr;
    QComboBox* cboCharGUID = nullptr; // hidden, parallel to cboChar
    QComboBox* cboConnection = nullptr;
    QPlainTextEdit* memNotes = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;
    QPushButton* btnOK = nullptr;
    QTimer* tmrUpdate = nullptr;

    static constexpr int MaxNotes = 1024;

    // Chooses the character at `index` of the list and shows its GUID.
    void cboCharChange();
    void btnCharCopyIDClick();
    // OK only while a character is chosen and the connection is not blank.
    void tmrUpdateTimer();
    // Closing, whatever the result, remembers a new connection type.
    void done(int result) override;

private:
    TBigIniFile& settings_;
    // The remembered lists as the dialog shows them and as the writer leaves them: its close writes
    // only what the writer added, so that another copy's entries stay.
    std::unique_ptr<TSettingsEdit> remembered_;
};

// The connection types the dialog always offers, before the remembered ones.
const std::vector<std::string>& BuiltInConnections();
