#pragma once
// The daily goal plan's dialog: start and end date, chapters, words per chapter and the sheet's
// file; OK only for a plan that can be made.
#include <QDialog>

#include <functional>

class TDateBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

class TfrmDLGReportPlanSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxChapters = 10000;
    static constexpr int MaxWordsPerChapter = 100000;

    // The browse button starts in the folder `exportFolder` gives.
    explicit TfrmDLGReportPlanSheet(std::function<QString()> exportFolder, QWidget* parent = nullptr);

    TDateBox* deStartDate = nullptr;
    QToolButton* deStartDateButton = nullptr;
    QToolButton* btnAddAMonthStart = nullptr;
    QToolButton* btnMinusAMonthStart = nullptr;
    TDateBox* deEndDate = nullptr;
    QToolButton* deEndDateButton = nullptr;
    QToolButton* btnAddAMonthEnd = nullptr;
    QToolButton* btnMinusAMonthEnd = nullptr;
    QSpinBox* seChapterCount = nullptr;
    QSpinBox* seChapterWC = nullptr;
    QLineEdit* feFilename = nullptr;
    QToolButton* feFilenameButton = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;
    QPushButton* OKButton = nullptr;
    QTimer* tmrUpdate = nullptr;

    // Refuses a plan of more days than a sheet lists (GoalPlanSheets.h), saying so.
    void accept() override;

    void tmrUpdateTimer();
    void btnAddAMonthStartClick();
    void btnMinusAMonthStartClick();
    void btnAddAMonthEndClick();
    void btnMinusAMonthEndClick();
    void deStartDateButtonClick();
    void deEndDateButtonClick();

private:
    // Moves the date `box` shows by `months`; a box that shows none (blank, or holding a date it
    // cannot show) is left as it is, and so is a date the move would take past the last a box shows.
    void moveByMonths(TDateBox& box, int months);
};
