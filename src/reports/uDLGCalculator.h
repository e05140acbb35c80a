#pragma once
// A small calculator: a line to type a calculation into ("50000*1.1"), a keypad, "=" to show the
// result, and OK to take it.
#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmDLGCalculator : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGCalculator(double start, QWidget* parent = nullptr);

    // The value of the calculation in the line; nothing when it does not calculate to a number.
    std::optional<double> Value() const;
    // "=": the line shows the result, or the reason there is none below it.
    void btnEqualsClick();
    // Closes only on a calculation that gives a number; otherwise says so and stays open.
    void accept() override;

    QLineEdit* txtDisplay = nullptr;
    QLabel* lblError = nullptr;
    QPushButton* btnEquals = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnBack = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key of the keypad: digits and the point start a new calculation after a result,
    // operators go on from it.
    void keyClick(const QString& text);
    bool showsResult_ = true;
};

// The calculator on `start`; the value when it is closed with OK, nothing otherwise.
std::optional<double> ShowCalculator(double start, QWidget* parent = nullptr);
