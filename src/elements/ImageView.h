#pragma once
// A picture in a scroll box: shown at its own size (the box scrolls) or scaled proportionally to
// the box, top left or centred. The element editors show portraits and linked media in it.
#include <QPixmap>
#include <QScrollArea>
#include <QString>

class QLabel;

class TImageView : public QScrollArea {
    Q_OBJECT
public:
    explicit TImageView(QWidget* parent = nullptr);

    // Loads the picture; false when the file is no readable picture (what was shown stays).
    bool loadFile(const QString& path);
    void clear();
    bool hasPicture() const { return !original_.isNull(); }
    // The file of the picture shown; empty after clear().
    const QString& fileName() const { return fileName_; }

    // Scaled to the box (true) or at its own size with scroll bars (false).
    void setResizeToFit(bool on);
    bool resizeToFit() const { return fit_; }
    void setCenter(bool on);
    bool center() const { return center_; }
    // Scaled pictures may also grow beyond their own size (the media viewer) or only shrink (portraits).
    void setEnlarge(bool on);
    // Places and scales the picture after a change of picture, option or size.
    void ApplyImageFit();

    QLabel* picture() const { return label_; }

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    void middleReleased();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* label_ = nullptr;
    QPixmap original_;
    QString fileName_;
    bool fit_ = true;
    bool center_ = true;
    bool enlarge_ = true;
};
