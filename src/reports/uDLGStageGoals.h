#pragma once
// The stage goals dialog: the due dates of the work's five stages and the report's file.
#include <QDialog>

#include <array>

class TDateBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmDLGStageGoals : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGStageGoals(QWidget* parent = nullptr);

    TDateBox* deOverview = nullptr;
    TDateBox* deDraft = nullptr;
    TDateBox* deEdit1 = nullptr;
    TDateBox* deEdit2 = nullptr;
    TDateBox* deComplete = nullptr;
    QLineEdit* feFilename = nullptr;
    QToolButton* feFilenameButton = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;
    QPushButton* OKButton = nullptr;

    // The five fields from overview to complete.
    std::array<TDateBox*, 5> StageFields() const { return {deOverview, deDraft, deEdit1, deEdit2, deComplete}; }

    // The calendar button of any date field; a new overview date may move the other four.
    void deOverviewButtonClick(TDateBox* Sender);
};
