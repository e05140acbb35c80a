#pragma once
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/KeyboardLocks.h"

class QLabel;
class QStatusBar;
class QTimer;
class THeaderBar;
class TPopupNotifier;

// The settings notifications read ([Options] "ShowNotifications" and "NotifierType"); filled at
// start-up from the settings file.
struct TNotifySettings {
    bool ShowNotifications = true;
    // 0 tray balloon; 1 popup notifier; 2 status bar only; 3 balloon and popup; other: status bar only.
    int NotifierType = 0;
};

// The tray icon as notifications use it; a seam so that tests can see balloons where the platform
// has no tray.
class TTrayIcon {
public:
    enum class BalloonIcon { None, Information, Warning };
    virtual ~TTrayIcon() = default;
    // False where there is no system tray (offscreen, a bare X server): nothing shows then.
    virtual bool available() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void showBalloon(const QString& title, const QString& text, BalloonIcon icon, int timeoutMs) = 0;
    // The hint shown while the pointer rests on the icon.
    virtual void setHint(const QString& hint) { hint_ = hint; }
    QString hint() const { return hint_; }
    // Called when the user clicks the icon.
    std::function<void()> onClick;

private:
    QString hint_ = QStringLiteral("Quillaro");
};

// A one-shot timer whose deadline is kept on the program's clock, so tests can tell a restart from
// a timer left running.
class TOneShot {
public:
    TOneShot(QObject* parent, const QString& name, std::function<void()> handler);
    // Switched off, interval set, switched on: the deadline moves.
    void restart(int intervalMs);
    // Switched on with the current interval unless already running: a running deadline stays.
    void switchOn();
    void stop();
    bool isActive() const;
    int interval() const;
    // Tick count (platform::clock()) at which it fires; meaningful while active.
    std::uint32_t deadline() const { return deadline_; }
    QTimer* timer() const { return timer_; }

private:
    QTimer* timer_;
    std::uint32_t deadline_ = 0;
};

// The main window's status bar and non-modal notifications: the six panels, the tray icon, the
// popup notifier and the two timers that clear them again.
class TMainStatus : public QObject {
    Q_OBJECT
public:
    enum Panel { PanelDate = 0, PanelTime, PanelModified, PanelFile, PanelMessage, PanelUpdate, PanelCount };
    static constexpr int ClearStatusMs = 20000;
    static constexpr int HideTrayMs = 8000;
    static constexpr int BalloonTimeoutMs = 1500;

    explicit TMainStatus(QStatusBar& bar, QObject* parent = nullptr);
    ~TMainStatus() override;

    TNotifySettings& settings() { return settings_; }
    // The open project's file (with folder); empty when the work has no file.
    void setProjectFileName(const std::string& fileName) { projectFileName_ = fileName; }

    QLabel* panel(int index) const;
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

    // Date and time formats of panels 0 and 1 and of the message stamp; the locale's short date
    // (with a four-digit year) and long time (without a time zone) unless set.
    void setDateTimeFormats(const QString& dateFormat, const QString& timeFormat);
    QString dateFormat() const { return dateFormat_; }
    QString timeFormat() const { return timeFormat_; }
    // Writes the current date and time into panels 0 and 1.
    void ShowDateTime();

    void Notify(const std::string& text);
    void NotifyWarning(const std::string& text);
    void NotifyInfo(const std::string& text);
    // The message line: line feeds, then carriage returns, become " - ".
    static QString OneLine(const QString& text);

    TTrayIcon& sysTray() { return *tray_; }
    // Replaces the tray icon (tests).
    void setTrayIcon(std::unique_ptr<TTrayIcon> tray);
    TPopupNotifier& popNotifier() { return *popNotifier_; }
    TOneShot& tmrClearSbar() { return *tmrClearSbar_; }
    TOneShot& sysNotifierHide() { return *sysNotifierHide_; }

    void tmrClearSbarTimer();
    void sysNotifierHideTimer();
    void sysTrayClick();

    // Keyboard indicators of the chapter header bar, sections 8, 9 and 10: "Ovr"/"Ins", "Caps"/"",
    // "Num"/"". Overwrite follows the editor's own mode.
    void setOverwriteMode(bool on) { overwrite_ = on; }
    void setKeyboardLockReader(std::function<TKeyboardLocks()> reader) { readLocks_ = std::move(reader); }
    std::array<QString, 3> KeyIndicatorTexts() const;
    void UpdateKeyIndicators(THeaderBar& header) const;

protected:
    // Keeps the tips of buttons and menu entries out of the status bar: Qt would show them as a
    // temporary message that hides every panel (date, time, messages) until the pointer crosses
    // another button. Tool tips still carry them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind { Plain, Warning, Info };
    void notify(const QString& text, Kind kind);
    void writeMessage(const QString& text);
    QString balloonTitle() const;
    void showBalloon(const QString& text);

    QStatusBar& bar_;
    std::array<QLabel*, PanelCount> panels_{};
    TNotifySettings settings_;
    std::string projectFileName_;
    QString dateFormat_;
    QString timeFormat_;
    std::unique_ptr<TTrayIcon> tray_;
    TTrayIcon::BalloonIcon balloonIcon_ = TTrayIcon::BalloonIcon::None;
    TPopupNotifier* popNotifier_ = nullptr;
    std::unique_ptr<TOneShot> tmrClearSbar_;
    std::unique_ptr<TOneShot> sysNotifierHide_;
    bool overwrite_ = false;
    std::function<TKeyboardLocks()> readLocks_;
};

// The main window's status registers itself here so that any part of the program can notify;
// with none registered the routines do nothing.
void SetNotifyTarget(TMainStatus* target);
TMainStatus* NotifyTarget();
void Notify(const std::string& text);
void NotifyWarning(const std::string& text);
void NotifyInfo(const std::string& text);
