// What the open's progress window shows at each moment the open lets the window paint: the phase
// of every element list, also of an empty one, and each element by the name its record gives it
// as the record is read, with the bar at that element's place.
#include "window/WriterLabel.h"
#include "ProjectsTestSupport.h"

#include "harness/ShownText.h"
#include "platform/Clock.h"
#include "projects/uProgressForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The test's time, with a tick count that moves on each time it is read: every wait the window
// makes between two paints has passed by the next look at the clock.
class TickingClock final : public platform::Clock {
public:
    TickingClock() { platform::setClock(this); }
    ~TickingClock() override { platform::setClock(&testenv::clock()); }
    TickingClock(const TickingClock&) = delete;
    TickingClock& operator=(const TickingClock&) = delete;
    QDateTime now() const override { return testenv::clock().now(); }
    std::uint32_t tickCount() const override { return tick_ += 50; }

private:
    mutable std::uint32_t tick_ = 1000000;
};

// One look at the progress window: its text, the bar's place and its end.
QString seen(const TfrmProgForm& form)
{
    return QStringLiteral("%1 %2/%3").arg(form.lblStatus->text()).arg(form.pbar->value()).arg(form.pbar->maximum());
}

} // namespace

TEST(OpenProgress, EveryListShowsItsPhaseAndEachElementItsNameAsItsRecordIsRead)
{
    const QString file = testenv::writeFile(
        QStringLiteral("Works/Cast.quil"),
        "[ChapterList]\r\nCount=1\r\n1={C}\r\n\r\n[{C}]\r\nTitle=One\r\n\r\n"
        "[CharacterList]\r\nCount=3\r\n1={A1}\r\n2={A2}\r\n3={A3}\r\n\r\n"
        "[ItemsList]\r\nCount=1\r\n1={I1}\r\n\r\n[LocationList]\r\nCount=0\r\n\r\n"
        "[OrganizationList]\r\nCount=1\r\n1={O1}\r\n\r\n[NotesList]\r\nCount=1\r\n1={N1}\r\n\r\n"
        "[DictionaryList]\r\nCount=1\r\n1={W1}\r\n\r\n[PlanList]\r\nCount=1\r\n1={P1}\r\n\r\n"
        "[{A1}]\r\nDisplayName=Ann\r\n\r\n[{A2}]\r\nDisplayName=Bob\r\n\r\n[{A3}]\r\nDisplayName=Cy\r\n\r\n"
        "[{I1}]\r\nDisplayName=Lamp\r\n\r\n[{O1}]\r\nDisplayName=Guild\r\n\r\n[{N1}]\r\nTitle=Idea\r\n\r\n"
        "[{W1}]\r\nWord=Quill\r\n\r\n[{P1}]\r\nTitle=Act One\r\n\r\n");
    ScriptedAnswerer answers;
    Studio s;
    TickingClock clock;
    QStringList shown;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (const TfrmProgForm* form = s.projects().progressForm())
            if (shown.isEmpty() || shown.back() != seen(*form))
                shown << seen(*form);
    });
    probe.start(0);
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    probe.stop();

    // In this order, each at least once, with whatever the window showed between them.
    const QStringList wanted = {
        QStringLiteral("Loading Characters 0/2"),        QStringLiteral("Loading Character [Ann] 0/2"),
        QStringLiteral("Loading Character [Bob] 1/2"),   QStringLiteral("Loading Character [Cy] 2/2"),
        QStringLiteral("Loading Items... 0/0"),          QStringLiteral("Loading Item [Lamp] 0/0"),
        QStringLiteral("Loading Locations... 0/0"),      QStringLiteral(" Loading Organizations... 0/0"),
        QStringLiteral("Loading Organization [Guild] 0/0"), QStringLiteral("Loading Notes... 0/0"),
        QStringLiteral("Loading Note [Idea] 0/0"),       QStringLiteral("Loading Dictionary... 0/0"),
        QStringLiteral("Loading Word [Quill] 0/0"),      QStringLiteral("Loading Plans... 0/0"),
        QStringLiteral("Loading Plan [Act One] 0/0"),    QStringLiteral("Finished Loading! 0/0"),
    };
    qsizetype at = 0;
    for (const QString& text : wanted) {
        const qsizetype found = shown.indexOf(text, at);
        EXPECT_GE(found, 0) << text.toStdString() << " after " << (at > 0 ? shown[at - 1].toStdString() : "the start")
                            << "; shown: " << shown.join(QStringLiteral(" | ")).toStdString();
        if (found >= 0)
            at = found + 1;
    }
    EXPECT_EQ(s.w.ui.lvCharacters->topLevelItemCount(), 3);
}

// A chapter title or an element name that Qt could read as markup shows in the progress window as
// it was typed while the work opens.
TEST(OpenProgress, TitlesAndNamesShowAsTyped)
{
    const QString file = testenv::writeFile(
        QStringLiteral("Works/Marked.quil"),
        "[ChapterList]\r\nCount=1\r\n1={C}\r\n\r\n[{C}]\r\nTitle=Bin <b>me</b> & [*]\r\n\r\n"
        "[CharacterList]\r\nCount=1\r\n1={A1}\r\n\r\n[{A1}]\r\nDisplayName=<i>Ann</i> &amp; Bob\r\n\r\n");
    ScriptedAnswerer answers;
    Studio s;
    TickingClock clock;
    QStringList shown;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // The status wraps at word ends onto the lines of the window.
        if (TfrmProgForm* form = s.projects().progressForm()) {
            const QString line = ShownText(*form->lblStatus).replace(QLatin1Char('\n'), QLatin1Char(' '));
            if (shown.isEmpty() || shown.back() != line)
                shown << line;
        }
    });
    probe.start(0);
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    probe.stop();
    const QString seenText = shown.join(QStringLiteral(" | "));
    EXPECT_TRUE(shown.contains(QStringLiteral("Loading Chapter [Bin <b>me</b> & [*]]"))) << seenText.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Loading Character [<i>Ann</i> &amp; Bob]"))) << seenText.toStdString();
}
