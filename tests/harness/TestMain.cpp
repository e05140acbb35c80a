// The test programs' main(): an offscreen QApplication, and a fresh home, XDG folders, temporary
// folder and clock for every test.
#include "testpaths.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "core/AppTitle.h"
#include "core/ProgramFolder.h"
#include "window/CaseBlindCompletion.h"
#include "window/DropDownBound.h"
#include "window/FieldTextFilter.h"
#include "window/ScrollingMenus.h"
#include "window/WheelGuard.h"
#include "window/WindowSeams.h"
#include "window/uMain.h"
#include "window/WorkListViews.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> g_dir;
std::unique_ptr<platform::ManualClock> g_clock;
QString g_realTmp;

void setEnv(const char* name, const QString& value) { qputenv(name, value.toLocal8Bit()); }

platform::ModalAnswer UnansweredModal(platform::ModalRequest& req)
{
    ADD_FAILURE() << "Unanswered modal window: name '" << req.name.toStdString() << "', caption '"
                  << req.caption.toStdString() << "', text '" << req.text.toStdString() << "'";
    return {0, QString()};
}

// The main window's timers start and stop as in the program, but they never fire by themselves:
// a command that pumps messages (a box, a progress step) would otherwise run whichever timer came
// due in real time, and what the test sees would depend on the machine's load. Tests run the
// handlers directly when they mean to.
class HoldMainWindowTimers : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && qobject_cast<QTimer*>(receiver))
            for (QObject* o = receiver->parent(); o; o = o->parent())
                if (qobject_cast<TfrmMain*>(o))
                    return true;
        return false;
    }
};

class PerTestEnvironment : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        g_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quillaro-test-XXXXXX"));
        const QString root = g_dir->path();
        for (const char* sub : {"home", "home/.config", "home/.local/share", "home/.cache", "home/Documents",
                                "home/Pictures", "tmp"})
            QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
        setEnv("HOME", root + QStringLiteral("/home"));
        setEnv("XDG_CONFIG_HOME", root + QStringLiteral("/home/.config"));
        setEnv("XDG_DATA_HOME", root + QStringLiteral("/home/.local/share"));
        setEnv("XDG_CACHE_HOME", root + QStringLiteral("/home/.cache"));
        setEnv("TMPDIR", root + QStringLiteral("/tmp"));
        QDir::setCurrent(root);
        g_clock = std::make_unique<platform::ManualClock>(
            QDateTime(QDate(2025, 3, 10), QTime(9, 30, 0)), 1000000u);
        platform::setClock(g_clock.get());
        SetProgramDataDir(QStringLiteral(QUILLARO_FIXTURES "/programdata").toStdString());
        SetApplicationTitle("Quillaro");
        // A modal window no test answers fails the test instead of waiting for a person.
        platform::setModalHandler(UnansweredModal);
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        platform::setClock(nullptr);
        platform::setModalHandler(nullptr);
        SetProgramDataDir(std::string());
        g_clock.reset();
        QDir::setCurrent(QDir::rootPath());
        setEnv("TMPDIR", g_realTmp);
        g_dir.reset();
    }
};

} // namespace

namespace testenv {

QString home() { return g_dir->path() + QStringLiteral("/home"); }

QString path(const QString& relative) { return home() + QLatin1Char('/') + relative; }

QString writeFile(const QString& relative, const QByteArray& bytes)
{
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << full.toStdString();
    return full;
}

QByteArray readFile(const QString& fullPath)
{
    QFile f(fullPath);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

platform::ManualClock& clock() { return *g_clock; }

void ageFile(const QString& fullPath, int seconds)
{
    QFile f(fullPath);
    if (!f.open(QIODevice::ReadWrite) ||
        !f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime))
        ADD_FAILURE() << "cannot age " << fullPath.toStdString();
}

QString fixture(const QString& relative) { return QStringLiteral(QUILLARO_FIXTURES "/") + relative; }

} // namespace testenv

int main(int argc, char** argv)
{
    // A common laptop's screen (1280x800, the primary one where windows open) and beside it a small
    // one (1024x768, "small-laptop") and a wide one as low (1366x768, "wide-laptop"), so that what
    // fits on an author's screen is what is tested.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUILLARO_FIXTURES "/laptop-screen.json");
    g_realTmp = qEnvironmentVariable("TMPDIR", QStringLiteral("/tmp"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillaro"));
    InstallWindowSeams();
    InstallWheelGuard();
    InstallDropDownBound();
    InstallFieldTextFilter();
    InstallScrollingMenus();
    InstallCaseBlindCompletion();
    HoldMainWindowTimers holdTimers;
    app.installEventFilter(&holdTimers);
    // A list view that shows other rows than its work holds fails the test that left it so.
    TWorkListView::SetMismatchHandler([](const std::string& what) { ADD_FAILURE() << what; });
    // Windows start without waiting on their splash.
    TfrmMain::startupOptions().splashPauseMs = 0;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PerTestEnvironment);
    const int rc = RUN_ALL_TESTS();
    return rc;
}
