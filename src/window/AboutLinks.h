#pragma once
// The two kinds of link the about box uses: a label and an icon button whose hint holds the
// address they open in the default browser or mail program.
#include "core/WebAddresses.h"

#include <QLabel>
#include <QToolButton>

// An underlined label with a hand cursor; a click opens the address in its hint. Pointing at it
// adds bold and italic, leaving removes both.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    TLinkLabel(const QString& caption, const QString& address, QWidget* parent = nullptr);
    // Opens the address in the hint; false when the hint is empty or nothing could open it.
    bool openLink();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setHot(bool hot);
};

// An icon button that opens the address in its hint; an empty hint does nothing.
class TLinkButton : public QToolButton {
    Q_OBJECT
public:
    TLinkButton(const QIcon& icon, const QString& address, QWidget* parent = nullptr);
    bool openLink();
};
