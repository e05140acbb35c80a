#pragma once
// The two small dialogs of the goals: the word target and the count-down length.
#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

// "Set Word Count Target": the target is an absolute count; the amount line adds to the start value.
class TfrmDLGWordCountSetTarget : public QDialog {
public:
    TfrmDLGWordCountSetTarget(int Start, QWidget* parent = nullptr);
    // The amount fields signal as the dialog's widgets go (a focus change while it hides), when
    // only its QDialog part is left: its handlers are let go first.
    ~TfrmDLGWordCountSetTarget() override;
    int target() const;
    // Refreshes the total label, the colours and OK.
    void refresh();

    QSpinBox* seTarget;
    QSpinBox* seAddTo;
    QLabel* lblTotal;
    QLabel* lblHint;
    QPushButton* btnOK;
    QPushButton* btnAdd;
    // Opens the calculator on the target; a result above 0 becomes the target, rounded.
    QPushButton* btnCalculator;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool confirmable() const;
    int start_;
    QTimer* okTimer_;
};

// The target dialog; the chosen target (0: remove the goal), or -1 when cancelled or closed, which
// leaves the goal as it was.
int ShowWordCountTarget(int Start, QWidget* parent = nullptr);

// "Set Timer": hours, minutes and seconds, any integer each.
class TfrmDLGTimer : public QDialog {
public:
    explicit TfrmDLGTimer(QWidget* parent = nullptr);
    QLabel* lblCaption;
    QSpinBox* seHour;
    QSpinBox* seMinute;
    QSpinBox* seSecond;
};

// Shows the timer dialog with the three values; on OK they are read back, otherwise Hours
// becomes -1 and the others stay.
void AskTimer(const QString& Caption, int& Hours, int& Minutes, int& Seconds, QWidget* parent = nullptr);
