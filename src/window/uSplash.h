#pragma once
// The splash window shown while the main window is being created.
#include <QWidget>

class QLabel;
class QProgressBar;

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    static constexpr int SplashWidth = 512;
    static constexpr int SplashHeight = 246;
    static constexpr int ProgressSteps = 5;

    // Borderless, on top, kept out of the task bar; frees itself when closed. The owner (the
    // main window) only keeps it alive while it is open.
    explicit TfrmSplash(QWidget* owner = nullptr);

    // Moves the progress bar to `step` (0 .. ProgressSteps) and paints it at once, since the
    // start-up does not return to the event loop between its steps.
    void SetProgress(int step);
    int Progress() const;

private:
    void FormCreate();

    QLabel* Image1;
    QProgressBar* pbar;
};
