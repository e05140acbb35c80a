#pragma once
// The words-per-hour goal sheet's dialog: the goal, the rate, the start time and the sheet's file.
#include <QDialog>

class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QToolButton;

class TfrmDLGWordsPerHour : public QDialog {
    Q_OBJECT
public:
    // The table grows with goal ÷ rate, so the goal is kept to a long day's work and more; OK
    // refuses a goal and rate whose table would pass the sheet's length (GoalPlanSheets.h).
    static constexpr int MaxGoal = 100000;
    static constexpr int MaxRate = 10000;

    explicit TfrmDLGWordsPerHour(QWidget* parent = nullptr);

    void accept() override;

    QSpinBox* seChapterWC = nullptr;
    QSpinBox* seWordsPerHour = nullptr;
    QTimeEdit* teStart = nullptr;
    QLineEdit* feFilename = nullptr;
    QToolButton* feFilenameButton = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;
    QPushButton* OKButton = nullptr;
};
