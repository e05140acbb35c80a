#pragma once
#include <QColor>
#include <QObject>
#include <QWidget>
#include <vector>

class QTimer;
class TPopupNotifier;

// One popup: a small frameless stay-on-top window with a caption and a message. It closes by
// itself after its close interval and when clicked.
class TPopupItem : public QWidget {
    Q_OBJECT
public:
    TPopupItem(TPopupNotifier& owner, const QString& caption, const QString& text, const QColor& colour,
               int closeSeconds);

    QString caption() const { return caption_; }
    QString text() const { return text_; }
    QTimer* closeTimer() const { return closeTimer_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TPopupNotifier& owner_;
    QString caption_;
    QString text_;
    QTimer* closeTimer_ = nullptr;
};

// The popup notifier: its items stack upwards from the bottom-right corner of the screen.
class TPopupNotifier : public QObject {
    Q_OBJECT
public:
    explicit TPopupNotifier(QObject* parent = nullptr);
    ~TPopupNotifier() override;

    QColor defaultColour() const { return defaultColour_; }
    // Seconds an item stays shown.
    int closeInterval() const { return closeInterval_; }

    // Adds and shows one item in the default colour.
    TPopupItem* add(const QString& caption, const QString& text);
    // Removes every item, closing the popups still shown.
    void removeAll();
    // Frees one item (a click or its close interval ends); unknown items are ignored.
    void remove(TPopupItem* item);
    const std::vector<TPopupItem*>& items() const { return items_; }

    // A click on an item: frees it.
    void popNotifierNotifiClick(TPopupItem* item) { remove(item); }

private:
    void arrange();

    QColor defaultColour_{0xC0, 0xC0, 0xC0}; // clSilver
    int closeInterval_ = 2;
    std::vector<TPopupItem*> items_;
};
