// The count-down writing timer.
#include "reports/ReportsFront.h"

#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/ProgramSettings.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "window/uWarning.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "reports/GoalDialogs.h"
#include "work/OpenWork.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

// Remaining time as a time of day: a length of a day or more shows its remainder.
QString remaining(int seconds) { return Q(platform::longTimeText(QTime(0, 0).addSecs(seconds % 86400))); }

void setTimerText(QLabel* label, const QString& text, const char* colour)
{
    label->setText(text);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
}

// The count-down row sits at the top of the goals area.
void showRowOnTop(QWidget* row, QWidget* goalsPanel)
{
    if (auto* box = qobject_cast<QBoxLayout*>(row->parentWidget()->layout())) {
        // Taken out first so that the index of the goals panel is right without the row. With the
        // row at 0 and the goals at 1, removal moves the goals to 0 and the row goes back in above
        // them.
        box->removeWidget(row);
        const int goals = box->indexOf(goalsPanel);
        // If the goals panel is not in this layout the index is -1, and the row goes to the top.
        box->insertWidget(goals < 0 ? 0 : goals, row);
    }
    row->show();
}

} // namespace

void ReportsFront::actToolsSetTimerExecute()
{
    if (!work().ProjectIni || work().ProjectFileName.empty())
        return;
    // The dialog's OK writes only what the writer changed in it.
    TSettingsEdit settings(prefs().SettingsIni());
    int h = settings.ReadInteger("TimerDLG", "Hour", 0);
    int mi = settings.ReadInteger("TimerDLG", "Minute", 0);
    int s = settings.ReadInteger("TimerDLG", "Second", 0);
    // The saved length is offered as the starting value and changed in place. An hour of -1 coming
    // back means no time was set, so nothing is saved and a running count-down goes on.
    AskTimer(QStringLiteral("Set Timer"), h, mi, s, window());
    if (h == -1)
        return;
    settings.WriteInteger("TimerDLG", "Hour", h);
    settings.WriteInteger("TimerDLG", "Minute", mi);
    settings.WriteInteger("TimerDLG", "Second", s);
    settings.Write();
    // Saturated: a huge length must not wrap into a negative count.
    const long long total = static_cast<long long>(h) * 3600 + static_cast<long long>(mi) * 60 + s;
    // For 1 hour, 30 minutes and 15 seconds this is 3600 + 1800 + 15 = 5415.
    countDownSeconds() = static_cast<int>(std::clamp<long long>(total, 0, std::numeric_limits<int>::max()));
    countDownTimer()->start();
    showRowOnTop(timerRow(), goalsPanel());
    // The range comes before the value, because a progress bar ignores a value outside its range.
    timerBar()->setRange(0, countDownSeconds());
    timerBar()->setValue(countDownSeconds());
    // The baseline from which the words written during the count-down are worked out.
    CountDownStartCount = projectCount();
    setTimerText(timerLabel(), remaining(countDownSeconds()), "#0000FF");
}

// One tick of the count-down: show the time left, take off one second and finish when none is
// left. The label shows the time before the subtraction and the bar the time after it, so at 1 the
// label reads one second and the same tick ends the count.
void ReportsFront::tmrCountDownTimer()
{
    if (countDownTimer()->isActive() && countDownSeconds() > 0) {
        if (timerRow()->isHidden())
            showRowOnTop(timerRow(), goalsPanel());
        timerBar()->setValue(countDownSeconds());
        setTimerText(timerLabel(), remaining(countDownSeconds()), "#0000FF");
        QCoreApplication::processEvents();
    } else {
        setTimerText(timerLabel(), countDownSeconds() < 1 ? QStringLiteral("00:00:00") : remaining(countDownSeconds()),
                     "#FF0000");
    }
    // A negative count means no timer is set, so a stray tick only stops the timer and hides the
    // row.
    if (countDownSeconds() < 0) {
        countDownTimer()->stop();
        timerRow()->hide();
        return;
    }
    --countDownSeconds();
    timerBar()->setValue(std::max(countDownSeconds(), timerBar()->minimum()));
    QCoreApplication::processEvents();
    if (countDownSeconds() >= 1)
        return;
    // Stopped before the message is shown, so that no further tick arrives while it is open.
    countDownTimer()->stop();
    // The mark for no timer, which actToolsToggleTimerExecute tests.
    countDownSeconds() = -1;
    timerRow()->hide();
    // Negative when more was deleted than written. That still counts as a change and is logged;
    // only exactly zero skips the audit entry.
    const int w = projectCount() - CountDownStartCount;
    if (w == 0) {
        ShowWarning("Quillaro", "Timer has run out!");
        return;
    }
    ShowWarning("Quillaro", "Timer has run out!\nYou've Written (" + FormatThousands(w) + ") words in this time!");
    projects().AddAuditEntry("TimerCompleted", "Words Written - " + FormatThousands(w));
}

void ReportsFront::actToolsToggleTimerExecute()
{
    if (countDownSeconds() == -1) {
        ShowWarning("Quillaro", "Timer is not setup!");
        return;
    }
    if (countDownTimer()->isActive())
        countDownTimer()->stop();
    else
        countDownTimer()->start();
    // Tested after the switch, so the words so far appear on pausing and not on resuming. A count
    // that began at 0 words shows no message.
    if (!countDownTimer()->isActive() && CountDownStartCount != 0)
        ShowTimedWarning("Quillaro",
                         "Count Down Timer is Toggle Off\nWords So Far : \n" +
                             FormatThousands(projectCount() - CountDownStartCount),
                         5000);
}

void ReportsFront::actToolsTimerStopAndClearExecute()
{
    if (Ask("Are you sure?") != 6)
        return;
    // Marks the timer as not set, so a later toggle refuses until a new length is entered.
    countDownSeconds() = -1;
    countDownTimer()->stop();
    timerRow()->hide();
    timerBar()->setValue(0);
    QCoreApplication::processEvents();
    CountDownStartCount = projectCount();
    timerLabel()->setText(QStringLiteral(" : 00:00:00"));
}
