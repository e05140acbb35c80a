// A series as the program writes it (New Series, works added, saved), cut at every line end: each
// cut either opens with every work of the series or is refused before anything is written, its
// file and both compressed copies left as they were.
#include "ProjectsTestSupport.h"

#include "platform/Modal.h"
#include "projects/Series.h"

#include <QFile>
#include <QTreeWidget>

namespace {

// Answers every window with 0 (a refusal's OK, No to a question) and keeps what they said.
class AnswerAll {
public:
    AnswerAll() : previous_(platform::currentModalHandler())
    {
        platform::setModalHandler([this](platform::ModalRequest& req) {
            texts << req.caption + QLatin1Char('\n') + req.text;
            return platform::ModalAnswer{0, QString()};
        });
    }
    ~AnswerAll() { platform::setModalHandler(previous_); }
    AnswerAll(const AnswerAll&) = delete;
    AnswerAll& operator=(const AnswerAll&) = delete;
    bool refused() const
    {
        return std::any_of(texts.begin(), texts.end(),
                           [](const QString& t) { return t.startsWith(QStringLiteral("Cannot Open File\n")); });
    }
    QStringList texts;

private:
    platform::ModalHandler previous_;
};

QStringList shownWorks(const QTreeWidget& list)
{
    QStringList works;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        works << list.topLevelItem(i)->text(scFileName);
    return works;
}

} // namespace

TEST(SeriesCut, ASeriesTheProgramWroteOpensWholeOrIsRefusedWhereverItIsCut)
{
    ScriptedAnswerer answers;
    Studio s;
    TSeries& series = s.projects().series();
    QStringList works;
    for (const char* title : {"One", "Two", "Three", "Four", "Five"})
        works << testenv::writeFile(QStringLiteral("Works/Book %1.quil").arg(QLatin1String(title)),
                                    "[Properties]\r\nTitle=Book " + QByteArray(title) +
                                        "\r\n\r\n[Project]\r\nCurrentWC=100\r\n\r\n[ChapterList]\r\nCount=1\r\n"
                                        "1={ONE}\r\n\r\n[{ONE}]\r\nTitle=One\r\n\r\n");
    ASSERT_TRUE(s.projects().LoadProject(S(works[0])));
    answers.then(1, testenv::path(QStringLiteral("Works/Saga"))) // the series file
        .then(6)                                                 // add the open work
        .then(1);                                                // its properties: OK
    series.actSeriesNewExecute();
    for (int i = 1; i < works.size(); ++i) {
        answers.then(1, works[i]);
        series.actSeriesAddExecute();
    }
    series.actSeriesSaveExecute();
    ASSERT_TRUE(answers.allAnswered());
    QTreeWidget& list = *s.w.ui.lvSeries;
    ASSERT_EQ(shownWorks(list), works);

    const std::string file = s.w.work().SeriesFileName;
    const QByteArray whole = testenv::readFile(Q(file));
    const std::string folder = SeriesBackupFolder(s.w.work(), s.w.prefs().Settings);
    const QString backup = Q(SeriesBackupName(folder, file));
    const QString last = Q(SeriesLastBackupName(folder, file));
    const QString relativeBackup = backup.mid(testenv::home().size() + 1);
    const QString relativeLast = last.mid(testenv::home().size() + 1);
    const QString relativeFile = Q(file).mid(testenv::home().size() + 1);

    // The order of the sections is the order of the first writes: a series whose log was begun
    // after its properties (an older copy, a log that was emptied) begins with its properties.
    const qsizetype logEnd = whole.indexOf("\r\n\r\n[") + 4;
    ASSERT_TRUE(whole.startsWith("[AuditLog]\r\n") && logEnd > 4);
    const QByteArray propertiesFirst = whole.mid(logEnd) + whole.left(logEnd);

    for (const QByteArray& layout : {whole, propertiesFirst}) {
        std::vector<qsizetype> cuts;
        for (qsizetype at = layout.indexOf('\n'); at >= 0 && at + 1 < layout.size(); at = layout.indexOf('\n', at + 1))
            cuts.push_back(at + 1);
        ASSERT_GT(cuts.size(), 40u);
        int refused = 0;
        QStringList openedShort;
        for (const qsizetype at : cuts) {
            const QByteArray cut = layout.left(at);
            testenv::writeFile(relativeFile, cut);
            testenv::writeFile(relativeBackup, "the compressed copy");
            testenv::writeFile(relativeLast, "the copy before it");
            AnswerAll box;
            series.LoadSeries(file);
            const QString after = QString::fromUtf8(cut.right(30)).simplified();
            if (box.refused()) {
                ++refused;
                EXPECT_TRUE(box.texts.join(QString()).contains(QStringLiteral("cut short"))) << at;
                EXPECT_TRUE(s.w.work().SeriesFileName.empty()) << at;
                EXPECT_EQ(list.topLevelItemCount(), 0) << at;
                EXPECT_EQ(testenv::readFile(Q(file)), cut) << "cut after " << after.toStdString();
                EXPECT_EQ(testenv::readFile(backup), QByteArray("the compressed copy")) << at;
                EXPECT_EQ(testenv::readFile(last), QByteArray("the copy before it")) << at;
            } else if (shownWorks(list) != works) {
                openedShort << QStringLiteral("%1 (after \"%2\"): %3 works").arg(at).arg(after).arg(list.topLevelItemCount());
            }
        }
        EXPECT_TRUE(openedShort.isEmpty()) << layout.left(12).toStdString() << ": " << cuts.size() << " cuts, "
                                           << refused << " refused; opened short: "
                                           << openedShort.join(QStringLiteral("; ")).toStdString();
        EXPECT_GT(refused, 0);
    }
}

// A control byte a writer pasted into a series' value ends nothing: the series opens with every work
// and its save keeps the line as it was. One in a key, a section's name or an entry of its list of
// works is no text any reader could drop: the series is refused with the line, never as cut short,
// and its file is left as it was.
TEST(SeriesControlBytes, AByteInAValueKeepsTheSeriesWholeAndOneElsewhereRefusesItWithItsLine)
{
    ScriptedAnswerer answers;
    Studio s;
    TSeries& series = s.projects().series();
    QStringList works;
    for (const char* title : {"One", "Two", "Three"})
        works << testenv::writeFile(QStringLiteral("Works/Book %1.quil").arg(QLatin1String(title)),
                                    "[Properties]\r\nTitle=Book " + QByteArray(title) +
                                        "\r\n\r\n[Project]\r\nCurrentWC=100\r\n\r\n[ChapterList]\r\nCount=1\r\n"
                                        "1={ONE}\r\n\r\n[{ONE}]\r\nTitle=One\r\n\r\n");
    ASSERT_TRUE(s.projects().LoadProject(S(works[0])));
    answers.then(1, testenv::path(QStringLiteral("Works/Saga"))).then(6).then(1);
    series.actSeriesNewExecute();
    for (int i = 1; i < works.size(); ++i) {
        answers.then(1, works[i]);
        series.actSeriesAddExecute();
    }
    series.actSeriesSaveExecute();
    ASSERT_TRUE(answers.allAnswered());
    QTreeWidget& list = *s.w.ui.lvSeries;
    const std::string file = s.w.work().SeriesFileName;
    const QByteArray whole = testenv::readFile(Q(file));
    const QString relativeFile = Q(file).mid(testenv::home().size() + 1);
    // The series' summary, and the second work's entry in the list of works.
    const qsizetype properties = whole.indexOf("[Properties]\r\n");
    const qsizetype propertyLine = whole.indexOf("\r\nSummary=", properties) + 2;
    ASSERT_GT(propertyLine, properties);
    const qsizetype entry = whole.indexOf("\r\n2=", whole.indexOf("[Content]")) + 2;
    ASSERT_GT(properties, 0);
    ASSERT_GT(entry, 2);
    const qsizetype propertyValue = whole.indexOf('=', propertyLine) + 1;

    const QByteArray controls[] = {QByteArray("\x1A"), QByteArray("\x0B"), QByteArray(1, '\0'), QByteArray("\x07")};
    const struct {
        const char* place;
        qsizetype at;
        const char* says; // "" where the series opens
    } places[] = {
        {"a value", propertyValue, ""},
        {"a key", propertyLine + 1, "holds a control character in the key"},
        {"a section's name", properties + 5, "holds a control character in the name of a section"},
        {"an entry of the list of works", whole.indexOf("\r\n", entry), "counts, lists or names records"},
    };
    for (const QByteArray& control : controls)
        for (const auto& place : places) {
            SCOPED_TRACE("0x" + control.toHex().toStdString() + " in " + place.place);
            QByteArray bytes = whole;
            bytes.insert(place.at, control);
            testenv::writeFile(relativeFile, bytes);
            AnswerAll box;
            series.LoadSeries(file);
            const QString said = box.texts.join(QLatin1Char('\n'));
            EXPECT_FALSE(said.contains(QStringLiteral("cut short"))) << said.toStdString();
            if (*place.says) {
                EXPECT_TRUE(box.refused()) << said.toStdString();
                EXPECT_TRUE(said.contains(QStringLiteral("Line ")) && said.contains(QLatin1String(place.says))) << said.toStdString();
                EXPECT_EQ(list.topLevelItemCount(), 0);
                EXPECT_EQ(testenv::readFile(Q(file)), bytes) << "left as it was";
                continue;
            }
            EXPECT_FALSE(box.refused()) << said.toStdString();
            EXPECT_EQ(shownWorks(list), works);
            series.actSeriesSaveExecute();
            const QByteArray saved = testenv::readFile(Q(file));
            const QByteArray line = bytes.mid(propertyLine, bytes.indexOf("\r\n", propertyLine) - propertyLine + 2);
            EXPECT_TRUE(saved.contains(line)) << "the value as it was: " << line.toStdString();
            for (const QString& work : works)
                EXPECT_TRUE(saved.contains(work.toUtf8())) << work.toStdString();
        }
}
