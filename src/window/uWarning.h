#pragma once
#include <QDialog>
#include <string>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPixmap;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TWriterLabel;

// The warning and message box behind ShowWarning, ShowTimedWarning, ShowWarningOnce and ShowNotice;
// ShowPlainMessage shows a plain message box.
class TfrmDLGWarning : public QDialog {
    Q_OBJECT
public:
    enum Picture { WarningPicture = 0, NoticePicture = 1 };

    explicit TfrmDLGWarning(QWidget* parent = nullptr);

    // Puts entry `index` of the box's picture list into imgWarning.
    void setPicture(int index);
    int picture() const { return picture_; }

    QWidget* pnlImage = nullptr;
    QLabel* imgWarning = nullptr;
    QWidget* Panel2 = nullptr;
    TWriterLabel* stTitle = nullptr;
    QPlainTextEdit* memMSG = nullptr;
    QCheckBox* chkNotAgain = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;
    QPushButton* CloseButton = nullptr;
    QTimer* tmrBringToFront = nullptr;
    QTimer* tmrCloseTimer = nullptr;

    // Timer handlers, public so that tests fire them instead of waiting.
    void tmrBringToFrontTimer();
    void tmrCloseTimerTimer();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int picture_ = -1;
};

// The box's two 128 x 128 pictures: 0 a warning triangle, 1 a speech bubble on a green disc.
QPixmap WarningBoxPicture(int index);

// A plain modal message box: the program's name as title, the text (shown as plain text, as it
// stands) and an OK button.
void ShowPlainMessage(const QString& text);

void ShowWarning(const std::string& title, const std::string& message);
// A failure the writer must read, such as an export that stopped: said whole in the warning box
// under the program's name. The status panel cuts a long line at the window's edge, so a failure
// never goes there alone.
void ShowFailure(const std::string& message);
// Closes by itself after `milliseconds` when that is above 0.
void ShowTimedWarning(const std::string& title, const std::string& message, int milliseconds);
// True when "Don't Show Again ? " is unticked as the box closes.
bool ShowWarningOnce(const std::string& title, const std::string& message);
void ShowNotice(const std::string& title, const std::string& message);
