// Side documents cut short (a copy stopped part way, a disk that lost the end of a file): each is
// refused whole, with the reason, before anything is written into it or over its copies, or opened
// whole; never read in part and saved back.
#include "tools/ToolsFront.h"
#include "tools/SubmissionsDocument.h"
#include "tools/WorksRegistry.h"
#include "tools/uIdeasManager.h"
#include "tools/uRegTool.h"
#include "tools/uSubmission.h"

#include "platform/Modal.h"
#include "projects/ProjectsTestSupport.h"
#include "projects/Series.h"
#include "window/uNotify.h"

#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

namespace {

// The places a document may be cut: at every line's start, and inside every line.
std::vector<qsizetype> cutPoints(const QByteArray& text)
{
    std::vector<qsizetype> points;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            break;
        if (at > 0)
            points.push_back(at);
        if (end - at > 3)
            points.push_back(at + 3);
        at = end + 1;
    }
    return points;
}

QStringList rowsOf(const QTreeWidget& list)
{
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c)
            cells << list.topLevelItem(i)->text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Answers the refusal, if one comes, and keeps what it said.
class Refusal {
public:
    Refusal() : previous_(platform::currentModalHandler())
    {
        platform::setModalHandler([this](platform::ModalRequest& req) {
            texts_ << req.caption + QLatin1Char('\n') + req.text;
            return platform::ModalAnswer{0, QString()};
        });
    }
    ~Refusal() { platform::setModalHandler(previous_); }
    Refusal(const Refusal&) = delete;
    Refusal& operator=(const Refusal&) = delete;
    bool came() const { return texts_.size() == 1 && texts_.front().startsWith(QStringLiteral("Cannot Open File\n")); }
    QString text() const { return texts_.join(QLatin1Char('\n')); }

private:
    platform::ModalHandler previous_;
    QStringList texts_;
};

} // namespace

TEST(SideDocumentsCut, ASubmissionsDocumentCutAnywhereIsRefusedUntouchedOrOpenedWhole)
{
    Studio studio;
    const QByteArray whole = testenv::readFile(testenv::fixture(QStringLiteral("tools/submissions.qlsDOC")));
    const std::string file = S(testenv::writeFile(QStringLiteral("Subs/Quillaro.qlsDOC"), whole));
    QStringList wholeRows;
    {
        TfrmSubmission w(studio.w.tools().windowLinks());
        ASSERT_TRUE(w.LoadSubmissionsFile(file));
        wholeRows = rowsOf(*w.lvSubmissions);
        ASSERT_EQ(wholeRows.size(), 3);
    }
    const QString sideCopy = testenv::path(QStringLiteral("Subs/Quillaro.last.qlsDOC"));
    int refused = 0;
    for (const qsizetype at : cutPoints(whole)) {
        const QByteArray cut = whole.left(at);
        testenv::writeFile(QStringLiteral("Subs/Quillaro.qlsDOC"), cut);
        testenv::writeFile(QStringLiteral("Subs/Quillaro.last.qlsDOC"), whole);
        Refusal refusal;
        TfrmSubmission w(studio.w.tools().windowLinks());
        const bool opened = w.LoadSubmissionsFile(file);
        if (!opened) {
            ++refused;
            EXPECT_TRUE(refusal.came()) << at;
            EXPECT_TRUE(refusal.text().contains(QStringLiteral("The file appears to be cut short"))) << at;
            EXPECT_TRUE(refusal.text().contains(sideCopy)) << "the untouched copy is named";
            EXPECT_TRUE(w.documentFileName().empty());
            w.SaveSubmissionsFile(w.documentFileName());
        } else {
            // Opened: every row shown is a whole record of the document.
            EXPECT_TRUE(refusal.text().isEmpty()) << refusal.text().toStdString();
            for (const QString& row : rowsOf(*w.lvSubmissions))
                EXPECT_TRUE(wholeRows.contains(row)) << at << ": " << row.toStdString();
        }
        EXPECT_EQ(testenv::readFile(sideCopy), opened ? cut : whole) << "cut at " << at;
        if (!opened)
            EXPECT_EQ(testenv::readFile(Q(file)), cut) << "cut at " << at;
    }
    EXPECT_GT(refused, 0);

    // The cut of the report: half its length, read before without a word and saved back.
    testenv::writeFile(QStringLiteral("Subs/Quillaro.qlsDOC"), whole.left(whole.size() / 2));
    Refusal refusal;
    TfrmSubmission w(studio.w.tools().windowLinks());
    EXPECT_FALSE(w.LoadSubmissionsFile(file));
}

TEST(SideDocumentsCut, AListedRecordWithoutItsSectionInAWholeDocumentIsLeftOutAndTold)
{
    Studio studio;
    const std::string file = S(testenv::writeFile(
        QStringLiteral("Subs/Quillaro.qlsDOC"),
        "[Header]\r\nCreatedDate=x\r\n\r\n[{S1}]\r\nGUID={S1}\r\nWorkName=Alpha\r\n\r\n"
        "[Contents]\r\nCount=2\r\n1={S1}\r\n2={GONE}\r\n\r\n"));
    TfrmSubmission w(studio.w.tools().windowLinks());
    ASSERT_TRUE(w.LoadSubmissionsFile(file));
    ASSERT_EQ(w.lvSubmissions->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvSubmissions->topLevelItem(0)->text(0), QStringLiteral("{S1}"));
    EXPECT_TRUE(studio.w.mainStatus().panelText(TMainStatus::PanelMessage).contains(QStringLiteral("{GONE}")));
}

TEST(SideDocumentsCut, ACutRegistryIsRefusedAndRegisteringAWorkDoesNotWriteIntoIt)
{
    Studio studio;
    const QByteArray whole = "[Header]\r\nCreatedOn=x\r\n\r\n[Contents]\r\nCount=2\r\n1={W1}\r\n2={W2}\r\n\r\n"
                             "[{W1}]\r\nTitle=Alpha\r\nFilename=a.quil\r\n\r\n[{W2}]\r\nTitle=Beta\r\nFilename=b.quil\r\n\r\n";
    const QByteArray cut = whole.left(whole.indexOf("[{W2}]") + 8);
    const std::string registry = S(testenv::writeFile(QStringLiteral("Config/Works.qlrDOC"), cut));
    const std::string work = S(testenv::writeFile(QStringLiteral("Works/New.quil"), "[Properties]\r\nTitle=New\r\n"));

    RegisterWork(registry, work, TRegisterWorkHooks{});
    EXPECT_EQ(testenv::readFile(Q(registry)), cut);

    Refusal refusal;
    TfrmRegistry w(studio.w.tools().windowLinks());
    EXPECT_FALSE(w.LoadRegistry(registry));
    EXPECT_TRUE(refusal.text().contains(QStringLiteral("cut short")));
    w.SaveRegistry(w.DocumentFileName);
    EXPECT_EQ(testenv::readFile(Q(registry)), cut);

    // Whole, it takes the work in one write with the list that names it.
    testenv::writeFile(QStringLiteral("Config/Works.qlrDOC"), whole);
    RegisterWork(registry, work, TRegisterWorkHooks{});
    TStrings contents;
    TBigIniFile(registry).ReadNumberedList("Contents", contents);
    ASSERT_EQ(contents.size(), 3u);
    EXPECT_EQ(TBigIniFile(registry).ReadString(contents[2], "Title", ""), "New");
}

TEST(SideDocumentsCut, ACutIdeasDocumentIsRefusedAndTheOneShownStays)
{
    Studio studio;
    const std::string good = S(testenv::writeFile(
        QStringLiteral("Ideas/Good.qliDOC"), "[Header]\r\nCreatedOn=x\r\n\r\n[Contents]\r\nCount=1\r\n1={A}\r\n\r\n"
                                             "[{A}]\r\nTitle=Lantern\r\n\r\n"));
    const QByteArray cut = "[Header]\r\nCreatedOn=x\r\n\r\n[Contents]\r\nCount=2\r\n1={A}\r\n2={B}\r\n\r\n[{A}]\r\nTitle=Gl";
    const std::string damaged = S(testenv::writeFile(QStringLiteral("Ideas/Cut.qliDOC"), cut));
    TfrmIdeasManager w(studio.w.tools().windowLinks());
    ASSERT_TRUE(w.LoadIdeasFile(good));
    {
        Refusal refusal;
        EXPECT_FALSE(w.LoadIdeasFile(damaged));
        EXPECT_TRUE(refusal.text().contains(QStringLiteral("it ends inside a line")));
    }
    EXPECT_EQ(w.DocumentFileName, good);
    EXPECT_EQ(w.lvIdeas->topLevelItemCount(), 1);
    w.SaveIdeasFile(w.DocumentFileName);
    EXPECT_EQ(testenv::readFile(Q(damaged)), cut);
}

TEST(SideDocumentsCut, ACutSeriesIsRefusedBeforeItsCompressedCopiesTurnOver)
{
    Studio studio;
    const QByteArray cut = "[Properties]\r\nGUID={G}\r\nTitle=Saga\r\nCreatedBy=me\r\n\r\n[Content]\r\nCount=2\r\n1=a.quil\r\n";
    const std::string series = S(testenv::writeFile(QStringLiteral("Works/Saga.qlSeries"), cut));
    const std::string backup = SeriesBackupName(studio.w.prefs().Settings.BackupDir, series);
    testenv::writeFile(Q(backup).mid(testenv::home().size() + 1), "earlier copy");
    Refusal refusal;
    studio.w.projects().series().LoadSeries(series);
    EXPECT_TRUE(refusal.text().contains(QStringLiteral("cut short")));
    EXPECT_TRUE(refusal.text().contains(Q(backup)));
    EXPECT_TRUE(studio.w.work().SeriesFileName.empty());
    EXPECT_EQ(testenv::readFile(Q(backup)), QByteArray("earlier copy"));
    EXPECT_FALSE(QFileInfo::exists(Q(SeriesLastBackupName(studio.w.prefs().Settings.BackupDir, series))));
    EXPECT_EQ(testenv::readFile(Q(series)), cut);
}
