#pragma once
#include <QDialog>
#include <string>

class QFrame;
class QPushButton;
class QTextEdit;
class QTimer;

// The yes/no question behind Ask. Result codes: 6 Yes (also Enter), 7 No (also Escape), 2 the
// window closed by its title-bar button or system menu. With Cancel offered (AskYesNoCancel),
// Escape is Cancel (2), as the close button is.
class TfrmAsk : public QDialog {
    Q_OBJECT
public:
    static constexpr int ResultYes = 6;
    static constexpr int ResultNo = 7;
    static constexpr int ResultClosed = 2;
    static constexpr int ResultCancel = 2;

    explicit TfrmAsk(QWidget* parent = nullptr);

    QWidget* Panel2 = nullptr;
    QTextEdit* Memo1 = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    // Cancel; shown only by AskYesNoCancel.
    QPushButton* BitBtn3 = nullptr;
    QTimer* tmrBringtoFront = nullptr;

    // Timer handler, public so that tests fire it instead of waiting.
    void tmrBringtoFrontTimer();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// Asks a yes/no question: 6 Yes, 7 No, 2 closed.
int Ask(const std::string& question);
// The same for a question whose Yes destroys work: No is the default button, so Enter keeps it.
int AskDefaultNo(const std::string& question);
// A question that may also be called off: 6 Yes, 7 No, 2 Cancel (also Escape and closing the box).
// For "save first?" before something that would drop unsaved work, where Cancel keeps it.
int AskYesNoCancel(const std::string& question);
