#pragma once
// The small window that shows the phase and the item of a project load.
#include <QWidget>

class QLabel;
class QProgressBar;
class QToolButton;

class TfrmProgForm : public QWidget {
    Q_OBJECT
public:
    explicit TfrmProgForm(QWidget* owner);

    QWidget* pnlTop = nullptr;
    QToolButton* btnPicture = nullptr;
    QLabel* lblStatus = nullptr;
    QProgressBar* pbar = nullptr;

    // Centres the window on its owner and shows it above the other windows.
    void showCentred();
};
