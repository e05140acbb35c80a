#pragma once
// The small window that shows the phase and the item of a project load.
#include <QWidget>

#include <cstdint>

class QLabel;
class QProgressBar;
class QToolButton;
class TWriterLabel;

class TfrmProgForm : public QWidget {
    Q_OBJECT
public:
    explicit TfrmProgForm(QWidget* owner);

    QWidget* pnlTop = nullptr;
    QToolButton* btnPicture = nullptr;
    TWriterLabel* lblStatus = nullptr;
    QProgressBar* pbar = nullptr;

    // Centres the window on its owner and shows it above the other windows.
    void showCentred();
    // A phase: its text and position are always shown.
    void showPhase(const QString& text, int position, int maximum);
    // An item of a phase is shown at most every few hundredths of a second, since painting the
    // window for each of thousands of items would cost more than loading them: true when the
    // next item is to be shown.
    bool itemDue() const;
    void showItem(const QString& text, int position);

private:
    // The tick count when a text was last shown.
    std::uint32_t shownAt_ = 0;
    bool shown_ = false;
};
