#pragma once
// A picture shown on the whole screen until a click or Escape.
#include <QDialog>
#include <string>

class QLabel;

class TfrmMedia : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMedia(QWidget* owner = nullptr);
    // Loads the picture, scaled down to the screen when larger and never enlarged.
    bool LoadPicture(const std::string& fileName);
    const std::string& FileName() const { return fileName_; }

    QLabel* imgFullScreen = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string fileName_;
};

// Shows the picture full screen and returns when its window is closed.
void ShowMedia(const std::string& fileName);
