/*
 * Shows the program's messages in the status bar, in tray balloons and in pop-ups, and fills the
 * date, time and key indicators. The free functions at the end pass a text to the registered
 * TMainStatus, whose notify() writes it to the message panel and then picks further channels by
 * the notification settings. Two one-shot timers undo this later: one empties the message panel
 * and removes the pop-ups, the other hides the tray icon. The tray sits behind an interface and
 * can be replaced, and its real icon is built only when first needed. Messages sent while no
 * target is registered are dropped.
 */
#include "window/uNotify.h"

#include "window/WriterText.h"

#include "window/HeaderBar.h"
#include "window/uPopupNotifier.h"
#include "window/uWarning.h"
#include "platform/Clock.h"
#include "platform/Str.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolTip>

namespace {

// Returns a reference to the pointer, so the same function serves for reading and for setting the
// target.
TMainStatus*& targetSlot()
{
    static TMainStatus* target = nullptr;
    return target;
}

// A status-bar panel: its design width is what it asks for.
class TStatusPanel : public QLabel {
public:
    TStatusPanel(int width, Qt::Alignment align, const QString& text, QWidget* parent)
        : QLabel(text, parent), width_(width)
    {
        setAlignment(align | Qt::AlignVCenter);
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Sunken);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setTextFormat(Qt::PlainText);
    }
    QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
    // QLabel would ask for the width of its whole text, and a long message would then force the
    // window wider. With 8 the panel can shrink; the constructor gives the short panels a firmer
    // minimum.
    QSize minimumSizeHint() const override { return {8, QLabel::minimumSizeHint().height()}; }

protected:
    // A text cut at the panel's edge (a long message, a deep path) is read whole in its tool tip;
    // the panel keeps its width. Taken from the text at the moment, it is never a stale one.
    bool event(QEvent* e) override
    {
        // Tool tips are answered here completely. Returning true keeps the event from moving on to
        // the parent, whose tip would otherwise appear over a panel with nothing cut.
        if (e->type() != QEvent::ToolTip)
            return QLabel::event(e);
        if (isCut())
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), WriterToolTip(text()), this);
        else
            QToolTip::hideText();
        return true;
    }

private:
    bool isCut() const
    {
        // The label leaves half an "x" of room beside a framed text and its margins on both sides.
        const QFontMetrics metrics = fontMetrics();
        // With a contents width of 96, no margin and an "x" 7 wide, the room is 96 - 0 - 3 = 93,
        // so a text 94 wide counts as cut.
        const int room = contentsRect().width() - 2 * margin() - metrics.horizontalAdvance(QLatin1Char('x')) / 2;
        return metrics.horizontalAdvance(text()) > room;
    }

    int width_;
};

// The real tray icon; created on first use, as most sessions never show it.
class TQtTrayIcon final : public TTrayIcon {
public:
    bool available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    void setVisible(bool visible) override
    {
        // Hiding an icon that was never built must not build it.
        if (!visible && !icon_)
            return;
        icon().setVisible(visible);
    }
    bool isVisible() const override { return icon_ && icon_->isVisible(); }
    void setHint(const QString& hint) override
    {
        // Kept in the base as well, because icon() reads hint() when it builds the icon later.
        TTrayIcon::setHint(hint);
        if (icon_)
            icon_->setToolTip(hint);
    }
    void showBalloon(const QString& title, const QString& text, BalloonIcon kind, int timeoutMs) override
    {
        QSystemTrayIcon::MessageIcon qtKind = QSystemTrayIcon::NoIcon;
        if (kind == BalloonIcon::Information)
            qtKind = QSystemTrayIcon::Information;
        else if (kind == BalloonIcon::Warning)
            qtKind = QSystemTrayIcon::Warning;
        icon().showMessage(title, text, qtKind, timeoutMs);
    }

private:
    // The one place that builds the icon. An application without a window icon gets the notice
    // picture, since a tray icon needs some image to be seen.
    QSystemTrayIcon& icon()
    {
        if (!icon_) {
            const QIcon appIcon = QApplication::windowIcon();
            icon_ = std::make_unique<QSystemTrayIcon>(
                appIcon.isNull() ? QIcon(WarningBoxPicture(TfrmDLGWarning::NoticePicture)) : appIcon);
            icon_->setObjectName(QStringLiteral("sysTray"));
            icon_->setToolTip(hint());
            // The lambda holds this, which is sound because the icon is owned by this object and
            // its connections end with it. onClick is looked up at each click, so it may be set
            // after the icon exists.
            QObject::connect(icon_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason r) {
                if (r == QSystemTrayIcon::Trigger && onClick)
                    onClick();
            });
        }
        return *icon_;
    }

    std::unique_ptr<QSystemTrayIcon> icon_;
};

QString localeShortDateFormat()
{
    QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    // The check comes first because replacing "yy" inside "yyyy" would double it to eight letters.
    // "dd.MM.yy" becomes "dd.MM.yyyy"; a format with four already is left alone.
    if (!f.contains(QStringLiteral("yyyy")))
        f.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return f;
}

QString localeLongTimeFormat()
{
    QString f = QLocale::system().timeFormat(QLocale::LongFormat);
    // The long format names the time zone, which the status bar does not show.
    f.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return f.trimmed();
}

} // namespace

// The timer is a child of parent, and parent is also the context of the connection, so the handler
// cannot run once parent is gone.
TOneShot::TOneShot(QObject* parent, const QString& name, std::function<void()> handler) : timer_(new QTimer(parent))
{
    timer_->setObjectName(name);
    timer_->setSingleShot(true);
    QObject::connect(timer_, &QTimer::timeout, parent, std::move(handler));
}

// Starts the full period anew even when a countdown is running. The interval stays in the timer,
// and a later switchOn uses it again.
void TOneShot::restart(int intervalMs)
{
    timer_->stop();
    timer_->setInterval(intervalMs);
    timer_->start();
    deadline_ = platform::clock().tickCount() + static_cast<std::uint32_t>(intervalMs);
}

// Leaves a running countdown alone, so repeated calls do not push the end further away.
void TOneShot::switchOn()
{
    if (!timer_->isActive())
        restart(timer_->interval());
}

void TOneShot::stop() { timer_->stop(); }
bool TOneShot::isActive() const { return timer_->isActive(); }
int TOneShot::interval() const { return timer_->interval(); }

TMainStatus::TMainStatus(QStatusBar& bar, QObject* parent)
    : QObject(parent), bar_(bar), dateFormat_(localeShortDateFormat()), timeFormat_(localeLongTimeFormat()),
      tray_(std::make_unique<TQtTrayIcon>())
{
    setObjectName(QStringLiteral("mainStatus"));
    struct Design {
        int width;
        Qt::Alignment align;
        const char* text;
    };
    // The position in this table is the panel's index, so the rows must stay in the order of the
    // Panel constants used by setPanelText.
    static constexpr Design designs[PanelCount] = {
        {100, Qt::AlignHCenter, "00/00/1900"}, {75, Qt::AlignHCenter, "00:00"}, {125, Qt::AlignHCenter, ""},
        {400, Qt::AlignLeft, ""},              {650, Qt::AlignLeft, ""},        {150, Qt::AlignRight, "Update"},
    };
    for (int i = 0; i < PanelCount; ++i) {
        auto* p = new TStatusPanel(designs[i].width, designs[i].align, QString::fromLatin1(designs[i].text), &bar_);
        p->setObjectName(QStringLiteral("sbPanel%1").arg(i));
        // The short panels keep their width; the file and message panels give way on narrow windows.
        if (i != PanelFile && i != PanelMessage)
            p->setMinimumWidth(designs[i].width);
        bar_.addWidget(p);
        panels_[i] = p;
    }
    // The design texts are placeholders: the bar shows the real date and time from the start.
    ShowDateTime();
    // The bar must already sit in its main window here, as window() is asked only once.
    bar_.window()->installEventFilter(this);
    tray_->onClick = [this] { sysTrayClick(); };
    popNotifier_ = new TPopupNotifier(this);
    tmrClearSbar_ = std::make_unique<TOneShot>(this, QStringLiteral("tmrClearSbar"), [this] { tmrClearSbarTimer(); });
    // Sets the interval without starting; nothing counts down until a message arrives.
    tmrClearSbar_->timer()->setInterval(ClearStatusMs);
    sysNotifierHide_ =
        std::make_unique<TOneShot>(this, QStringLiteral("sysNotifierHide"), [this] { sysNotifierHideTimer(); });
    sysNotifierHide_->timer()->setInterval(HideTrayMs);
    readLocks_ = &ReadKeyboardLocks;
}

TMainStatus::~TMainStatus()
{
    // Clears the slot only if it still points here, so destroying an old status does not cut off a
    // newer one, and the free functions are not left with a dangling pointer.
    if (targetSlot() == this)
        targetSlot() = nullptr;
}

bool TMainStatus::eventFilter(QObject* watched, QEvent* event)
{
    // QMainWindow answers a StatusTip by showing a temporary message, which hides the panels of a
    // QStatusBar. Swallowing the event keeps them visible while the mouse moves over menus and
    // buttons.
    if (event->type() == QEvent::StatusTip)
        return true;
    return QObject::eventFilter(watched, event);
}

QLabel* TMainStatus::panel(int index) const
{
    // An index out of range gives null, which panelText turns into an empty string and
    // setPanelText ignores.
    return index >= 0 && index < PanelCount ? panels_[index] : nullptr;
}

QString TMainStatus::panelText(int index) const
{
    const QLabel* p = panel(index);
    return p ? p->text() : QString();
}

void TMainStatus::setPanelText(int index, const QString& text)
{
    if (QLabel* p = panel(index))
        p->setText(text);
}

void TMainStatus::setDateTimeFormats(const QString& dateFormat, const QString& timeFormat)
{
    dateFormat_ = dateFormat;
    timeFormat_ = timeFormat;
}

void TMainStatus::ShowDateTime()
{
    const QDateTime now = platform::clock().now();
    setPanelText(PanelDate, now.toString(dateFormat_));
    setPanelText(PanelTime, now.toString(timeFormat_));
}

// Keeps a message to the single line the panel has: "Disk full\nTry again" becomes "Disk full -
// Try again".
QString TMainStatus::OneLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QStringLiteral(" - "));
    line.replace(QLatin1Char('\r'), QStringLiteral(" - "));
    return line;
}

void TMainStatus::writeMessage(const QString& text)
{
    const QDateTime now = platform::clock().now();
    setPanelText(PanelMessage, now.toString(dateFormat_) + QLatin1Char(' ') + now.toString(timeFormat_)
                                   + QStringLiteral(" : ") + OneLine(text));
}

QString TMainStatus::balloonTitle() const
{
    if (projectFileName_.empty())
        return QStringLiteral("Quillaro");
    // Only the file name is shown: "/work/Novel.txt" gives "Quillaro :: Novel.txt".
    return QStringLiteral("Quillaro :: ") + QFileInfo(Q(projectFileName_)).fileName();
}

void TMainStatus::showBalloon(const QString& text)
{
    // Where there is no tray the status bar carries the message alone.
    if (!tray_->available())
        return;
    // The icon has to be visible before the balloon, which Qt shows only from a visible tray icon.
    // The countdown started below takes the icon away again.
    tray_->setVisible(true);
    tray_->showBalloon(balloonTitle(), text, balloonIcon_, BalloonTimeoutMs);
    sysNotifierHide_->switchOn();
}

// The common path of the three kinds. The message panel is written first, so the text is there
// whatever channel follows. Events are handled in between to get it painted, which means other
// handlers, even another notify, can run before this one returns.
void TMainStatus::notify(const QString& text, Kind kind)
{
    writeMessage(text);
    QCoreApplication::processEvents();
    if (kind == Kind::Plain) {
        // showBalloon reads this member, so it must be set before a channel is chosen.
        balloonIcon_ = TTrayIcon::BalloonIcon::None;
    } else {
        // Warnings and information show the tray icon whatever the settings say.
        balloonIcon_ = kind == Kind::Warning ? TTrayIcon::BalloonIcon::Warning : TTrayIcon::BalloonIcon::Information;
        if (tray_->available())
            tray_->setVisible(true);
    }
    if (!settings_.ShowNotifications) {
        writeMessage(text);
        QCoreApplication::processEvents();
    } else {
        // A type outside 0 to 3 adds nothing; the text is already in the message panel.
        switch (settings_.NotifierType) {
        case 0:
            showBalloon(text);
            break;
        case 1:
            popNotifier_->add(QStringLiteral("Quillaro"), text);
            break;
        case 2:
            writeMessage(text);
            break;
        case 3:
            showBalloon(text);
            popNotifier_->add(QStringLiteral("Quillaro"), text);
            break;
        default:
            break;
        }
        QCoreApplication::processEvents();
    }
    // With 2 seconds left on the countdown, a plain message gives the icon the whole HideTrayMs
    // again, while a warning or information lets those 2 seconds run out.
    if (kind == Kind::Plain)
        sysNotifierHide_->restart(HideTrayMs);
    else
        sysNotifierHide_->switchOn();
    tmrClearSbar_->restart(ClearStatusMs);
}

void TMainStatus::Notify(const std::string& text) { notify(Q(text), Kind::Plain); }
void TMainStatus::NotifyWarning(const std::string& text) { notify(Q(text), Kind::Warning); }
void TMainStatus::NotifyInfo(const std::string& text) { notify(Q(text), Kind::Info); }

// The new icon starts without a click handler, so it is wired again here as in the constructor.
// The previous one is destroyed by the assignment.
void TMainStatus::setTrayIcon(std::unique_ptr<TTrayIcon> tray)
{
    tray_ = std::move(tray);
    tray_->onClick = [this] { sysTrayClick(); };
}

// Panel and pop-ups go together. Each notify restarts this countdown, so in a burst of messages it
// runs from the last one.
void TMainStatus::tmrClearSbarTimer()
{
    setPanelText(PanelMessage, QString());
    tmrClearSbar_->stop();
    popNotifier_->removeAll();
    QCoreApplication::processEvents();
}

void TMainStatus::sysNotifierHideTimer()
{
    tray_->setVisible(false);
    sysNotifierHide_->stop();
}

void TMainStatus::sysTrayClick() { tray_->setVisible(false); }

std::array<QString, 3> TMainStatus::KeyIndicatorTexts() const
{
    // Without a reader the locks take the defaults of TKeyboardLocks. The reader is a replaceable
    // function, so the texts do not depend on the real keyboard.
    const TKeyboardLocks locks = readLocks_ ? readLocks_() : TKeyboardLocks{};
    return {overwrite_ ? QStringLiteral("Ovr") : QStringLiteral("Ins"),
            locks.capsLock ? QStringLiteral("Caps") : QString(), locks.numLock ? QStringLiteral("Num") : QString()};
}

void TMainStatus::UpdateKeyIndicators(THeaderBar& header) const
{
    const std::array<QString, 3> texts = KeyIndicatorTexts();
    // The three texts go to header sections 8, 9 and 10 in the order insert mode, Caps, Num. A
    // lock that is off gives an empty text, which clears its section.
    for (int i = 0; i < 3; ++i)
        header.setSectionText(8 + i, texts[i]);
}

// Stores the pointer without taking ownership; null switches the free functions off.
void SetNotifyTarget(TMainStatus* target) { targetSlot() = target; }
TMainStatus* NotifyTarget() { return targetSlot(); }

void Notify(const std::string& text)
{
    if (TMainStatus* t = targetSlot())
        t->Notify(text);
}

void NotifyWarning(const std::string& text)
{
    if (TMainStatus* t = targetSlot())
        t->NotifyWarning(text);
}

void NotifyInfo(const std::string& text)
{
    if (TMainStatus* t = targetSlot())
        t->NotifyInfo(text);
}
