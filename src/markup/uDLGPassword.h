#pragma once
// The password prompt for protected documents. The entry is handed back once and not kept.
#include <QDialog>

#include <string>

class QDialogButtonBox;
class QLineEdit;
class QWidget;

class TfrmDLGPassword : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGPassword(QWidget* parent = nullptr);

    QLineEdit* txtPassword = nullptr;
    QWidget* pnlCheck = nullptr;
    QLineEdit* txtRepeat = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;

    // Colours both entries green when they match and red when not, only while the repeat row shows.
    void txtPasswordEditingDone();
};

// The password typed into the prompt, "" when it was cancelled or closed.
std::string AskPassword(const std::string& caption, QWidget* parent = nullptr);
