// The goals panel's rows, the achievement banner and the achievement stores.
#include "reports/ReportsFront.h"

#include "core/FileRoutines.h"
#include "window/HeaderBar.h"
#include "core/Settings.h"
#include "core/ProgramSettings.h"
#include "core/TextRoutines.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "reports/Achievements.h"
#include "work/OpenWork.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Clicks, and for labels the hover look (underlined and blue while the mouse is over them).
class TClickFilter : public QObject {
public:
    // The parent owns the filter through Qt's object tree, so callers create it with new and never
    // delete it. The callback gets the object that was clicked, which lets one filter serve
    // several widgets.
    TClickFilter(QObject* parent, std::function<void(QObject*)> onClick, bool hover)
        : QObject(parent), onClick_(std::move(onClick)), hover_(hover)
    {
    }

protected:
    // Acts on the release of any mouse button, since the event's button is not examined. Enter and
    // Leave only restyle the label and then go on to the widget as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Null for anything that is not a label, so a progress bar under the same filter takes
        // clicks but gets no hover look.
        auto* label = qobject_cast<QLabel*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            onClick_(watched);
            // The release stops here and the watched widget does not get it as well.
            return true;
        case QEvent::Enter:
        case QEvent::Leave:
            if (hover_ && label) {
                const bool in = event->type() == QEvent::Enter;
                // Works on a copy of the label's own font, so its size and weight survive the
                // change of underline.
                QFont f = label->font();
                f.setUnderline(in);
                label->setFont(f);
                // Replaces the label's whole style sheet, on leaving as well as on entering.
                // Anything the sheet held before the first hover is gone afterwards, so a look
                // that must last belongs in the font.
                label->setStyleSheet(in ? QStringLiteral("color: blue;") : QStringLiteral("color: black;"));
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QObject*)> onClick_;
    bool hover_;
};

// Makes one caption, bar and value row as a child of parent and hands the bar and the value label
// back through the reference arguments. The caller still has to put the returned row into a
// layout.
QWidget* goalRow(QWidget* parent, const char* caption, const char* bar, const char* value, const char* rowName,
                 TClickFilter* filter, QProgressBar*& barOut, QLabel*& valueOut)
{
    auto* row = new QWidget(parent);
    // A null rowName leaves the row unnamed; of the rows built here, just the NaNoWriMo one passes
    // a name.
    if (rowName)
        row->setObjectName(QLatin1String(rowName));
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(2, 0, 2, 0);
    auto* cap = new QLabel(QLatin1String(caption), row);
    // Built from the value's name so that all three widgets of a row share an ending: "stGoalDay"
    // gives "lblstGoalDay", and the bar is "pbarGoalDay". The click handler in buildGoalPanel
    // picks its command by that ending.
    cap->setObjectName(QStringLiteral("lbl") + QLatin1String(value));
    auto* pbar = new QProgressBar(row);
    pbar->setObjectName(QLatin1String(bar));
    pbar->setMaximumHeight(14);
    pbar->setTextVisible(false);
    // An empty bar until real figures arrive. A range of 0 to 0 would make Qt draw its busy
    // animation instead.
    pbar->setRange(0, 1);
    pbar->setValue(0);
    auto* val = new QLabel(QStringLiteral(" : 000,000"), row);
    val->setObjectName(QLatin1String(value));
    // The filter sits on the three children and not on the row, so the handler receives a widget
    // whose name it can match, and a click in the gaps between them does nothing.
    for (QWidget* w : {static_cast<QWidget*>(cap), static_cast<QWidget*>(pbar), static_cast<QWidget*>(val)}) {
        w->setToolTip(QStringLiteral("Click to Setup Goal"));
        w->installEventFilter(filter);
    }
    lay->addWidget(cap);
    // The stretch of 1 gives the bar all the width the two labels leave over.
    lay->addWidget(pbar, 1);
    lay->addWidget(val);
    barOut = pbar;
    valueOut = val;
    return row;
}

} // namespace

// Fills the goals panel and completes the count-down row. The timer row, its bar and its label
// must already exist, because this adds a caption to them and hooks their clicks.
void ReportsFront::buildGoalPanel()
{
    QWidget* panel = goalsPanel();
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // One filter serves all five goal rows and lives as long as the panel.
    auto* filter = new TClickFilter(
        panel,
        [this](QObject* o) {
            // Matched by ending, so "lblstGoalMonth", "pbarGoalMonth" and "stGoalMonth" all lead
            // to the monthly goal. A new row needs its own branch here, otherwise its clicks are
            // swallowed without effect.
            const QString row = o->objectName();
            if (row.endsWith(QLatin1String("GoalDay")))
                actContentSetProjectGoalTodayExecute();
            else if (row.endsWith(QLatin1String("GoalMonth")))
                actContentSetMonthlyGoalExecute();
            else if (row.endsWith(QLatin1String("GoalProject")))
                actContentWCGoalExecute();
            else if (row.endsWith(QLatin1String("GoalNano")))
                actToolsNaNoWriMoCheckExecute();
            else if (row.endsWith(QLatin1String("GoalChapter")))
                actChapterProgressExecute();
        },
        true);
    // A reference to the member, so goalRow stores the new bars and labels straight into goals for
    // the other methods to use. Qt's parents own the widgets; these are plain pointers.
    TGoalWidgets& g = goals;
    col->addWidget(goalRow(panel, "Day : ", "pbarGoalDay", "stGoalDay", nullptr, filter, g.pbarGoalDay, g.stGoalDay));
    col->addWidget(
        goalRow(panel, "Month : ", "pbarGoalMonth", "stGoalMonth", nullptr, filter, g.pbarGoalMonth, g.stGoalMonth));
    col->addWidget(goalRow(panel, "Project : ", "pbarGoalProject", "stGoalProject", nullptr, filter,
                           g.pbarGoalProject, g.stGoalProject));
    // The row itself is kept as well, because this one is shown and hidden as a whole. It starts
    // hidden, and a hidden widget takes no space in the layout.
    g.pnlNano = goalRow(panel, "NaNoWriMo : ", "pbarGoalNano", "stGoalNano", "pnlNano", filter, g.pbarGoalNano,
                        g.stGoalNano);
    g.pnlNano->hide();
    col->addWidget(g.pnlNano);
    col->addWidget(goalRow(panel, "Chapter : ", "pbarGoalChapter", "stGoalChapter", nullptr, filter,
                           g.pbarGoalChapter, g.stGoalChapter));

    // The count-down row: its caption sets the timer, its bar and value toggle it.
    QWidget* timer = timerRow();
    auto* caption = new QLabel(QStringLiteral("Count Down : "), timer);
    caption->setObjectName(QStringLiteral("lblTimer"));
    caption->setToolTip(QStringLiteral("Click to Setup Timer"));
    // Position 0 puts the caption to the left of what the row already holds. The cast is
    // unchecked: the row's layout has to be a QHBoxLayout.
    static_cast<QHBoxLayout*>(timer->layout())->insertWidget(0, caption);
    timerBar()->setToolTip(QStringLiteral("Click to Setup Timer"));
    timerLabel()->setToolTip(QStringLiteral("Click to Toggle Timer"));
    // Tells its widgets apart by pointer and not by name, so renaming the caption does not affect
    // the clicks.
    auto* timerFilter = new TClickFilter(
        timer,
        [this, caption](QObject* o) {
            if (o == caption)
                actToolsSetTimerExecute();
            else
                actToolsToggleTimerExecute();
        },
        true);
    for (QWidget* w : {static_cast<QWidget*>(caption), static_cast<QWidget*>(timerBar()),
                       static_cast<QWidget*>(timerLabel())})
        w->installEventFilter(timerFilter);

    // The chapter bar under the editor leads to the chapter's report too.
    chapterGoalBar()->installEventFilter(new TClickFilter(
        chapterGoalBar(), [this](QObject*) { actChapterProgressExecute(); }, false));
}

// Builds the banner that ShowAchievement and ShowGoalBanner fill later, and keeps its icon, title
// and text in goals. Those methods use the title and text without a null check, so this must have
// run before either is called.
void ReportsFront::buildBanner()
{
    QWidget* panel = bannerPanel();
    panel->setAutoFillBackground(true);
    // The rule names pnlArch, so the white background applies to the widget with that object name
    // and does not spread to the labels inside.
    panel->setStyleSheet(QStringLiteral("QWidget#pnlArch { background: white; }"));
    auto* row = new QHBoxLayout(panel);
    auto* img = new QLabel(panel);
    img->setObjectName(QStringLiteral("imgArchi"));
    goals.imgArchi = img;
    img->setPixmap(panel->style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
    auto* sb = new QScrollArea(panel);
    sb->setObjectName(QStringLiteral("sbArch"));
    // Lets the inner widget follow the width of the scroll area, so the text wraps to it. Text
    // taller than the 90 pixel limit below is reached by scrolling.
    sb->setWidgetResizable(true);
    sb->setFrameShape(QFrame::NoFrame);
    sb->setMaximumHeight(90);
    auto* inner = new QWidget(sb);
    auto* col = new QVBoxLayout(inner);
    auto* title = new QLabel(QStringLiteral("Achievement Get!"), inner);
    title->setObjectName(QStringLiteral("stArchTitle"));
    goals.stArchTitle = title;
    // The size lives in the font: the hover look of the window's captions rewrites the style sheet.
    QFont titleFont = title->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080;"));
    auto* text = new QLabel(QStringLiteral("Achievement"), inner);
    text->setObjectName(QStringLiteral("lblArch"));
    goals.lblArch = text;
    text->setStyleSheet(QStringLiteral("color: blue; font-style: italic;"));
    text->setWordWrap(true);
    col->addWidget(title);
    col->addWidget(text);
    sb->setWidget(inner);
    row->addWidget(img);
    row->addWidget(sb, 1);
    // Hover is off, since the hover look would overwrite the style sheets set on the title and the
    // text above.
    auto* hide = new TClickFilter(panel, [this](QObject*) { bannerPanel()->hide(); }, false);
    // The viewport is included because a scroll area's mouse events arrive there and not at the
    // scroll area itself; it covers the space around the two labels.
    for (QWidget* w : {static_cast<QWidget*>(img), static_cast<QWidget*>(title), static_cast<QWidget*>(text),
                       sb->viewport()}) {
        w->setToolTip(QStringLiteral("Click to Hide"));
        w->installEventFilter(hide);
    }
}

// Builds the widgets before connecting the timers and commands, because the handlers write to
// them. The timers are connected here but not started.
void ReportsFront::initGoals()
{
    // A player set before this call is kept, so the sound output can be replaced from outside.
    if (!PlaySound)
        PlaySound = [](const std::string& file) { PlaySoundFile(file); };
    buildGoalPanel();
    buildBanner();
    // The window is the context object of these connections, so Qt drops them when it is
    // destroyed.
    QObject::connect(countsTimer(), &QTimer::timeout, window(), [this] { tmrUpdateCountsTimer(); });
    QObject::connect(milestoneTimer(), &QTimer::timeout, window(), [this] { tmrArchiCheckTimer(); });
    QObject::connect(bannerTimer(), &QTimer::timeout, window(), [this] { tmrArchTimer(); });
    QObject::connect(countDownTimer(), &QTimer::timeout, window(), [this] { tmrCountDownTimer(); });
    // Pairs action names with methods. Two names may share a method, as both chapter progress
    // commands do.
    const std::pair<const char*, void (ReportsFront::*)()> commands[] = {
        {"actContentWCGoal", &ReportsFront::actContentWCGoalExecute},
        {"actEditWCGoal", &ReportsFront::actEditWCGoalExecute},
        {"actContentSetProjectGoalToday", &ReportsFront::actContentSetProjectGoalTodayExecute},
        {"actContentCheckDailyGoal", &ReportsFront::actContentCheckDailyGoalExecute},
        {"actContentSetMonthlyGoal", &ReportsFront::actContentSetMonthlyGoalExecute},
        {"actToolsNaNoWriMoSetup", &ReportsFront::actToolsNaNoWriMoSetupExecute},
        {"actToolsNaNoWriMoCheck", &ReportsFront::actToolsNaNoWriMoCheckExecute},
        {"actToolsSetTimer", &ReportsFront::actToolsSetTimerExecute},
        {"actToolsToggleTimer", &ReportsFront::actToolsToggleTimerExecute},
        {"actToolsTimerStopAndClear", &ReportsFront::actToolsTimerStopAndClearExecute},
        {"actChapterProgress", &ReportsFront::actChapterProgressExecute},
        {"actEditCheckWCProgress", &ReportsFront::actChapterProgressExecute},
        {"actContentViewProjectProgressGoal", &ReportsFront::actContentViewProjectProgressGoalExecute},
    };
    // A name without an action is skipped. The method pointer is copied into the lambda, as the
    // loop's own variables are gone by the time the action is triggered.
    for (const auto& [name, handler] : commands)
        if (QAction* a = action(name))
            QObject::connect(a, &QAction::triggered, window(), [this, h = handler] { (this->*h)(); });
    // The reports refuse by themselves without a work or a chapter, so they are always offered.
    for (const char* name : {"actChapterProgress", "actEditCheckWCProgress", "actContentViewProjectProgressGoal"})
        if (QAction* a = action(name))
            a->setEnabled(true);

    projectHeader()->setToolTip(QStringLiteral("Click to set/view Goals"));
    chapterHeader()->setToolTip(QStringLiteral("Each section has a different action"));
    // Sections count from 0: tmrArchiCheckTimer puts the word count in 0, the goal in 1 and the
    // difference in 2. Section 2 goes through its action, so it does nothing while that action is
    // disabled.
    QObject::connect(projectHeader(), &THeaderBar::sectionClicked, window(), [this](int section) {
        if (section == 1)
            actContentWCGoalExecute();
        else if (section == 2)
            if (QAction* a = action("actContentViewProjectProgressGoal"))
                a->trigger();
    });
    // Sections 0 to 2 have no click action. Section 5 needs a selection that is more than white
    // space, and section 6 marks this moment as the last activity.
    QObject::connect(chapterHeader(), &THeaderBar::sectionClicked, window(), [this](int section) {
        if (section == 3)
            actEditWCGoalExecute();
        else if (section == 4)
            actChapterProgressExecute();
        else if (section == 5 && !chapterEditor()->textCursor().selectedText().trimmed().isEmpty())
            action("actEditSpellCheckWord")->trigger();
        else if (section == 6)
            lastActivityTick() = platform::clock().tickCount();
    });
}

// ---- Achievements

bool ReportsFront::HasProjectAchievement(const std::string& Key) const
{
    // The leading :: reaches the free function; inside the class the member of the same name hides
    // it.
    return ::HasProjectAchievement(work().ProjectIni.get(), work().ProjectFileName, Key);
}

void ReportsFront::SetProjectAchievement(const std::string& Key, bool Value)
{
    // Never into a half-loaded or half-saved document.
    if (loadSaveBusy())
        return;
    // Warns only when there is no open work or no file name. A false result with both present
    // passes without a message.
    if (!::SetProjectAchievement(work().ProjectIni.get(), work().ProjectFileName, Key, Value) &&
        (!work().ProjectIni || work().ProjectFileName.empty()))
        NotifyWarning("Cannot set achievement [" + Key + "] for no file!");
}

// Kept in the program's settings and not in the work, so it holds whichever work is open.
bool ReportsFront::HasGlobalAchievement(const std::string& Key) const
{
    return ::HasGlobalAchievement(prefs().SettingsIni(), Key);
}

void ReportsFront::SetGlobalAchievement(const std::string& Key, bool Value)
{
    ::SetGlobalAchievement(prefs().SettingsIni(), Key, Value);
}

// Shows an achievement once per work: a key already stored ends the call, otherwise the banner is
// shown and the key stored after it.
void ReportsFront::AwardProjectAchievement(const std::string& Key, const std::string& Title, const std::string& Text)
{
    if (HasProjectAchievement(Key))
        return;
    ShowAchievement(Title, Text);
    SetProjectAchievement(Key, true);
}

void ReportsFront::AwardGlobalAchievement(const std::string& Key, const std::string& Title, const std::string& Text)
{
    if (HasGlobalAchievement(Key))
        return;
    ShowAchievement(Title, Text);
    SetGlobalAchievement(Key, true);
}

void ReportsFront::ShowAchievement(const std::string& Title, const std::string& Text)
{
    // On the content page the banner itself is in view.
    if (mainPages()->currentIndex() != 0 && prefs().Settings.NotificationOnArc)
        NotifyInfo(Title + "\n" + Text);
    // Stopped first, so the time left from an earlier banner cannot hide the new one while the
    // sound and the events below are handled.
    bannerTimer()->stop();
    // ShowGoalBanner hides the icon in the same banner, so it has to be brought back here.
    if (QLabel* img = goals.imgArchi)
        img->show();
    if (prefs().Settings.SoundOnArc)
        playIfExists(prefs().Settings.AchievementSound);
    goals.stArchTitle->setText(Q(Title));
    goals.lblArch->setText(Q(Text));
    bannerPanel()->show();
    // Lets the banner be painted before the caller carries on. Other pending events, timers
    // included, are handled here too.
    QCoreApplication::processEvents();
    bannerTimer()->start(8000);
}

// Uses the same banner for goal messages, without icon, sound or notification. Starting a running
// timer restarts it, so the new text gets its full 8 seconds.
void ReportsFront::ShowGoalBanner(const std::string& Title, const std::string& Text)
{
    if (QLabel* img = goals.imgArchi)
        img->hide();
    goals.stArchTitle->setText(Q(Title));
    goals.lblArch->setText(Q(Text));
    bannerPanel()->show();
    bannerTimer()->start(8000);
}

void ReportsFront::tmrArchTimer()
{
    bannerPanel()->hide();
    // Stopped as well as hidden, so that a repeating timer does not fire again with no banner to
    // close.
    bannerTimer()->stop();
}

// Refreshes the three project cells of the header and then awards the milestones the word count
// has reached.
void ReportsFront::tmrArchiCheckTimer()
{
    // Skips this tick and leaves the header as it is; a later tick does the work once the document
    // is settled.
    if (loadSaveBusy() || timersPaused() || !work().ProjectIni)
        return;
    const int p = projectCount();
    const int goal = work().ProjectGoalValue;
    projectHeader()->setSectionText(0, Q(FormatThousands(p)));
    projectHeader()->setSectionText(1, Q(GoalCellText(goal)));
    // Here equality shows "-0" (the counts tick shows "+0").
    projectHeader()->setSectionText(2, Q(goal <= 0 ? std::string(kNoGoalCell)
                                         : goal < p ? "+" + FormatThousands(p - goal)
                                                    : "-" + FormatThousands(goal - p)));
    // The two callbacks tie the milestones to this work's own store, so each is looked up and
    // recorded per work.
    AwardMilestones(
        p, [this](const std::string& key) { return HasProjectAchievement(key); },
        [this](const TMilestone& ms) { AwardProjectAchievement(ms.Key, ms.Title, ms.Text); });
}

// An empty path, a missing file or an unset player means silence, not an error.
void ReportsFront::playIfExists(const std::string& file)
{
    if (!file.empty() && QFileInfo::exists(Q(file)) && PlaySound)
        PlaySound(file);
}
