#pragma once
// The chapter progress report: the counts of the chapter shown in the editor against its goal.
#include <QDialog>

class QLineEdit;
class QProgressBar;

class TfrmDLGChapterProgress : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGChapterProgress(QWidget* parent = nullptr);

    QLineEdit* txtCurrentWordCount = nullptr;
    QLineEdit* txtSelectedWordCount = nullptr;
    QLineEdit* txtChapterGoal = nullptr;
    QLineEdit* txtDiffence = nullptr;
    QLineEdit* txtCharacters = nullptr;
    QLineEdit* txtSeletedCharacters = nullptr;
    QProgressBar* pbar = nullptr;
};
