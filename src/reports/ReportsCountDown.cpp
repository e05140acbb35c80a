// The count-down writing timer.
#include "reports/ReportsFront.h"

#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uWarning.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "reports/GoalDialogs.h"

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
        box->removeWidget(row);
        const int goals = box->indexOf(goalsPanel);
        box->insertWidget(goals < 0 ? 0 : goals, row);
    }
    row->show();
}

} // namespace

void ReportsFront::actToolsSetTimerExecute()
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni || m.work().ProjectFileName.empty())
        return;
    TBigIniFile settings(m.prefs().Paths.SettingsFileName);
    int h = settings.ReadInteger("TimerDLG", "Hour", 0);
    int mi = settings.ReadInteger("TimerDLG", "Minute", 0);
    int s = settings.ReadInteger("TimerDLG", "Second", 0);
    AskTimer(QStringLiteral("Set Timer"), h, mi, s, &m);
    if (h == -1)
        return;
    settings.WriteInteger("TimerDLG", "Hour", h);
    settings.WriteInteger("TimerDLG", "Minute", mi);
    settings.WriteInteger("TimerDLG", "Second", s);
    settings.UpdateFile();
    // Saturated: a huge length must not wrap into a negative count.
    const long long total = static_cast<long long>(h) * 3600 + static_cast<long long>(mi) * 60 + s;
    m.CountDownSeconds = static_cast<int>(std::clamp<long long>(total, 0, std::numeric_limits<int>::max()));
    m.tmrCountDown->start();
    showRowOnTop(m.ui.pnlTimer, m.ui.pnlGoals);
    m.ui.pbarTimer->setRange(0, m.CountDownSeconds);
    m.ui.pbarTimer->setValue(m.CountDownSeconds);
    CountDownStartCount = projectCount();
    setTimerText(m.ui.stTimer, remaining(m.CountDownSeconds), "#0000FF");
}

void ReportsFront::tmrCountDownTimer()
{
    TfrmMain& m = main_;
    if (m.tmrCountDown->isActive() && m.CountDownSeconds > 0) {
        if (m.ui.pnlTimer->isHidden())
            showRowOnTop(m.ui.pnlTimer, m.ui.pnlGoals);
        m.ui.pbarTimer->setValue(m.CountDownSeconds);
        setTimerText(m.ui.stTimer, remaining(m.CountDownSeconds), "#0000FF");
        QCoreApplication::processEvents();
    } else {
        setTimerText(m.ui.stTimer, m.CountDownSeconds < 1 ? QStringLiteral("00:00:00") : remaining(m.CountDownSeconds),
                     "#FF0000");
    }
    if (m.CountDownSeconds < 0) {
        m.tmrCountDown->stop();
        m.ui.pnlTimer->hide();
        return;
    }
    --m.CountDownSeconds;
    m.ui.pbarTimer->setValue(std::max(m.CountDownSeconds, m.ui.pbarTimer->minimum()));
    QCoreApplication::processEvents();
    if (m.CountDownSeconds >= 1)
        return;
    m.tmrCountDown->stop();
    m.CountDownSeconds = -1;
    m.ui.pnlTimer->hide();
    const int w = projectCount() - CountDownStartCount;
    if (w == 0) {
        ShowWarning("Quillaro", "Timer has run out!");
        return;
    }
    ShowWarning("Quillaro", "Timer has run out!\nYou've Written (" + FormatThousands(w) + ") words in this time!");
    m.projects().AddAuditEntry("TimerCompleted", "Words Written - " + FormatThousands(w));
}

void ReportsFront::actToolsToggleTimerExecute()
{
    TfrmMain& m = main_;
    if (m.CountDownSeconds == -1) {
        ShowWarning("Quillaro", "Timer is not setup!");
        return;
    }
    if (m.tmrCountDown->isActive())
        m.tmrCountDown->stop();
    else
        m.tmrCountDown->start();
    if (!m.tmrCountDown->isActive() && CountDownStartCount != 0)
        ShowTimedWarning("Quillaro",
                         "Count Down Timer is Toggle Off\nWords So Far : \n" +
                             FormatThousands(projectCount() - CountDownStartCount),
                         5000);
}

void ReportsFront::actToolsTimerStopAndClearExecute()
{
    TfrmMain& m = main_;
    if (Ask("Are you sure?") != 6)
        return;
    m.CountDownSeconds = -1;
    m.tmrCountDown->stop();
    m.ui.pnlTimer->hide();
    m.ui.pbarTimer->setValue(0);
    QCoreApplication::processEvents();
    CountDownStartCount = projectCount();
    m.ui.stTimer->setText(QStringLiteral(" : 00:00:00"));
}
