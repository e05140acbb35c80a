/*
 * Shows a picture in a label inside a scroll area, scaled to the viewport or at its own size. The
 * unscaled picture is kept, and each change of picture or option derives the shown pixmap from it
 * afresh, so repeated resizing does not wear the picture down. An event filter on the label and
 * the viewport turns mouse events into the class's signals.
 */
#include "elements/ImageView.h"

#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>

TImageView::TImageView(QWidget* parent) : QScrollArea(parent)
{
    label_ = new QLabel;
    label_->setObjectName(QStringLiteral("imgPicture"));
    label_->setBackgroundRole(QPalette::Base);
    setWidget(label_);
    // A mouse event goes first to the widget under the pointer, so the label and the viewport are
    // both watched.
    label_->installEventFilter(this);
    viewport()->installEventFilter(this);
    ApplyImageFit();
}

bool TImageView::loadFile(const QString& path)
{
    QImageReader reader(path);
    // Phone pictures are stored on their side and carry the turn they need.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    original_ = QPixmap::fromImage(image);
    fileName_ = path;
    ApplyImageFit();
    return true;
}

void TImageView::clear()
{
    original_ = QPixmap();
    fileName_.clear();
    label_->clear();
    ApplyImageFit();
}

void TImageView::setResizeToFit(bool on)
{
    fit_ = on;
    ApplyImageFit();
}

void TImageView::setCenter(bool on)
{
    center_ = on;
    ApplyImageFit();
}

void TImageView::setEnlarge(bool on)
{
    enlarge_ = on;
    ApplyImageFit();
}

void TImageView::ApplyImageFit()
{
    const Qt::Alignment where = center_ ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop);
    setAlignment(where);
    label_->setAlignment(where);
    // When fitting, the scroll area sizes the label itself; otherwise the label keeps the size it
    // is given, which is why the other branches resize it.
    setWidgetResizable(fit_);
    if (original_.isNull()) {
        label_->clear();
        if (!fit_)
            label_->resize(viewport()->size());
        return;
    }
    if (fit_) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QSize box = viewport()->size();
        // With a box of 400x300, a picture of 800x300 is larger and is shown as 400x150. One of
        // 200x100 stays as it is unless enlarging is on, which makes it 400x200.
        const bool larger = original_.width() > box.width() || original_.height() > box.height();
        const QPixmap shown = (larger || enlarge_) && box.isValid() && !box.isEmpty()
                                  ? original_.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                  : original_;
        label_->setPixmap(shown);
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        label_->setPixmap(original_);
        label_->resize(original_.size());
    }
}

void TImageView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // At its own size a picture does not depend on the box, so only fitting needs a new layout.
    if (fit_)
        ApplyImageFit();
}

bool TImageView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label_ || watched == viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The releases around a double click still reach the branch below, so a left double
            // click gives clicked, doubleClicked, clicked.
            Q_EMIT doubleClicked();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::MiddleButton)
                Q_EMIT middleReleased();
            else if (me->button() == Qt::LeftButton)
                Q_EMIT clicked();
            else
                return QScrollArea::eventFilter(watched, event);
            // Taken here: the picture passes a release it does not use on to the view behind it,
            // which would report the same click a second time.
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}
