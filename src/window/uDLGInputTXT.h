#pragma once
#include <QDialog>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QDialogButtonBox;

// The one-line prompt behind InputText and InputNumber. Result codes: 1 OK; 2 Cancel, Escape or
// the window closed.
class TfrmDLGInput : public QDialog {
    Q_OBJECT
public:
    static constexpr int ResultOK = 1;
    static constexpr int ResultCancel = 2;

    explicit TfrmDLGInput(QWidget* parent = nullptr);

    QLabel* StaticText1 = nullptr;
    QLineEdit* txtInput = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;

    // Digits-only mode refuses typed characters other than 0-9; pasted text still goes in.
    void setDigitsOnly(bool on) { digitsOnly_ = on; }
    bool digitsOnly() const { return digitsOnly_; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool digitsOnly_ = false;
};

// Prompts for one line of text; the text exactly as typed on OK, "" otherwise.
std::string InputText(const std::string& caption, const std::string& prompt, const std::string& defaultText);
// Prompts for a whole number; -1 on Cancel, on closing and on a text that is no 32-bit integer.
int InputNumber(const std::string& caption, const std::string& prompt, const std::string& defaultText);

// Whole-text integer conversion: leading blanks and tabs, an optional sign, then decimal digits, or
// hexadecimal after "$" or "0x", binary after "%", octal after "&"; nothing may follow.
std::optional<int> ParseInt32(const std::string& text);
