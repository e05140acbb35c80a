#pragma once
// The small window that shows the phase and the item of a project load.
#include <QElapsedTimer>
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
    // A phase: its text and position are always shown.
    void showPhase(const QString& text, int position, int maximum);
    // An item of a phase: shown at most every few hundredths of a second, since painting the
    // window for each of thousands of items would cost more than loading them.
    void showItem(const QString& text, int position);

private:
    QElapsedTimer shown_;
};
