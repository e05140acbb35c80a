// Side documents cut short (a copy stopped part way, a disk that lost the end of a file): each is
// refused whole, with the reason, before anything is written into it or over its copies, or opened
// whole; never read in part and saved back.
#include "tools/ToolsFront.h"
#include "tools/SubmissionsDocument.h"
#include "tools/ToolDocumentCopies.h"
#include "tools/WorksRegistry.h"
#include "tools/uIdeasManager.h"
#include "tools/uRegTool.h"
#include "tools/uSubmission.h"

#include "platform/Modal.h"
#include "projects/ProjectsTestSupport.h"
#include "projects/Series.h"
#include "projects/SideDocumentCheck.h"
#include "window/uNotify.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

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

namespace {

// What loading a document in its window showed.
struct TOpened {
    bool Opened = false;
    QStringList Rows;
    QList<int> Widths; // of the list's columns
    std::string Shown; // the window's document after the load
};

// One kind of side document: a small copy as the program writes it, where its window keeps its
// earlier copy, how the window opens it and saves it again.
struct TSideDocumentCase {
    const char* Name;
    const TSideDocumentKind* Kind;
    QString File;                // relative to the test's home
    QString EarlierCopy;         // relative to the test's home
    QByteArray Whole;
    std::function<TOpened(Studio&, const std::string&, bool saveAfter)> Open;
};

template <class Window, class Load, class Save, class Shown>
TOpened openIn(Studio& studio, const std::string& file, bool saveAfter, QTreeWidget* Window::*list, Load load, Save save,
               Shown shown)
{
    Window w(studio.w.tools().windowLinks());
    TOpened seen;
    seen.Opened = load(w, file);
    seen.Rows = rowsOf(*(w.*list));
    for (int c = 0; c < (w.*list)->columnCount(); ++c)
        seen.Widths << (w.*list)->columnWidth(c);
    seen.Shown = shown(w);
    if (saveAfter)
        save(w);
    return seen;
}

// Submissions: the header the window writes when it creates the document, a record the first Add
// wrote, the list and the column widths the save after it wrote, then the records added since.
QByteArray submissionRecord(const char* guid, const char* work)
{
    return QByteArray("[") + guid + "]\r\nGUID=" + guid + "\r\nPublisherName=Harbour\r\nPublisherGUID=\r\n" +
           "Date=01/02/2025\r\nDaysOut=0\r\nStatus=Ongoing\r\nResponseDate=01/02/2025\r\n" +
           "ResponseType_Rejected=0\r\nResponseType_Sold=0\r\nResponseType_Published=0\r\nComments=0\r\n" +
           "Likes=0\r\nHits=0\r\nPaid=0\r\nWorkName=" + work + "\r\nWorkGUID=\r\nResponseGained=0\r\nPostingURL=\r\n\r\n";
}

QByteArray columns(const char* section, int count)
{
    QByteArray text = QByteArray("[") + section + "]\r\n";
    for (int i = 0; i < count; ++i)
        text += "Col" + QByteArray::number(i) + "=" + QByteArray::number(90 + i) + "\r\n";
    return text + "\r\n";
}

const QByteArray kList = "[Contents]\r\nCount=3\r\n1={A}\r\n2={B}\r\n3={C}\r\n\r\n";

QByteArray idea(const char* guid, const char* title)
{
    return QByteArray("[") + guid + "]\r\nIdeaComplete=0\r\nStatus=Idea\r\nDateLive=\r\nTitle=" + title +
           "\r\nSummary=s\r\nCategory=c\r\nForeColor=clBlack\r\nBackColor=clWindow\r\n\r\n";
}

QByteArray work(const char* guid, const char* title)
{
    return QByteArray("[") + guid + "]\r\nTitle=" + title + "\r\nAuthor=Me\r\nSummary=\r\nTags=\r\nFilename=/w/" +
           title + ".quil\r\nNotesCount=0\r\n\r\n";
}

std::vector<TSideDocumentCase> sideDocumentCases()
{
    const auto submissions = [](Studio& s, const std::string& f, bool save) {
        return openIn(s, f, save, &TfrmSubmission::lvSubmissions,
                      [](TfrmSubmission& w, const std::string& file) { return w.LoadSubmissionsFile(file); },
                      [](TfrmSubmission& w) { w.SaveSubmissionsFile(w.documentFileName()); },
                      [](TfrmSubmission& w) { return w.documentFileName(); });
    };
    const auto registry = [](Studio& s, const std::string& f, bool save) {
        return openIn(s, f, save, &TfrmRegistry::lvRegistry,
                      [](TfrmRegistry& w, const std::string& file) { return w.LoadRegistry(file); },
                      [](TfrmRegistry& w) { w.SaveRegistry(w.DocumentFileName); },
                      [](TfrmRegistry& w) { return w.DocumentFileName; });
    };
    const auto ideas = [](Studio& s, const std::string& f, bool save) {
        return openIn(s, f, save, &TfrmIdeasManager::lvIdeas,
                      [](TfrmIdeasManager& w, const std::string& file) { return w.LoadIdeasFile(file); },
                      [](TfrmIdeasManager& w) { w.SaveIdeasFile(w.DocumentFileName); },
                      [](TfrmIdeasManager& w) { return w.DocumentFileName; });
    };
    const QByteArray subsHeader = "[Header]\r\nCreatedDate=01/02/2025 10:00:00\r\n\r\n";
    const QByteArray header = "[Header]\r\nCreatedOn=01/02/2025 10:00:00\r\n\r\n";
    const QString subs = QStringLiteral("Subs/Quillaro.qlsDOC");
    const QString subsCopy = QStringLiteral("Subs/Quillaro.last.qlsDOC");
    const QString reg = QStringLiteral("Config/Quillaro.qlrDOC");
    const QString regCopy = QStringLiteral("Config/Quillaro.last.qlrDOC");
    const QString ideasFile = QStringLiteral("Ideas/Quillaro.qliDOC");
    const QString ideasCopy = QStringLiteral("Ideas/Quillaro.last.qliDOC");
    return {
        {"submissions as the window writes them", &SubmissionsDocumentKind(), subs, subsCopy,
         subsHeader + submissionRecord("{A}", "Alpha") + kList + columns("Columns", 13) + submissionRecord("{B}", "Beta") +
             submissionRecord("{C}", "Gamma"),
         submissions},
        {"submissions with the list last", &SubmissionsDocumentKind(), subs, subsCopy,
         testenv::readFile(testenv::fixture(QStringLiteral("tools/submissions.qlsDOC"))), submissions},
        {"submissions saved after their last add", &SubmissionsDocumentKind(), subs, subsCopy,
         subsHeader + submissionRecord("{A}", "Alpha") + submissionRecord("{B}", "Beta") +
             submissionRecord("{C}", "Gamma") + kList + columns("Columns", 13),
         submissions},
        {"works registry", &RegistryDocumentKind(), reg, regCopy,
         header + kList + work("{A}", "Alpha") + columns("Options", 7) + work("{B}", "Beta") + work("{C}", "Gamma"),
         registry},
        {"works registry saved after its last work", &RegistryDocumentKind(), reg, regCopy,
         header + kList + work("{A}", "Alpha") + work("{B}", "Beta") + work("{C}", "Gamma") + columns("Options", 7),
         registry},
        {"ideas", &IdeasDocumentKind(), ideasFile, ideasCopy,
         header + idea("{A}", "Lantern") + kList + columns("Options", 9) + idea("{B}", "Tide") + idea("{C}", "Ember"),
         ideas},
        {"ideas saved after their last idea", &IdeasDocumentKind(), ideasFile, ideasCopy,
         header + idea("{A}", "Lantern") + idea("{B}", "Tide") + idea("{C}", "Ember") + kList + columns("Options", 9),
         ideas},
    };
}

// The files a box names (one a line) that exist.
QStringList filesNamed(const QString& text)
{
    QStringList files;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(testenv::home()) && QFileInfo(line).isFile())
            files << line;
    return files;
}

bool holdsRecord(const QString& file, const std::string& guid)
{
    TStrings keys;
    TBigIniFile(S(file)).ReadSection(guid, keys);
    return !keys.empty();
}

} // namespace

// Cut at every line and inside every line, each document opens whole and equal (its column widths
// too), is refused with its earlier copy named, opens what it still holds and says so in a box, or
// (cut at a line's end) opens saying its last section may be incomplete, the file as found kept;
// its file and its earlier copy stay as they were, also through the save that follows. The records
// left out stay in a copy the box names through every copy the program takes later (at the next
// start, at the next opens and saves).
TEST(SideDocumentsCut, ADocumentCutAnywhereIsRefusedUntouchedOrOpenedWholeOrSaidShort)
{
    for (const TSideDocumentCase& kind : sideDocumentCases()) {
        SCOPED_TRACE(kind.Name);
        // Each document with its own copies only.
        for (const QString& folder : {QFileInfo(kind.File).path(), QStringLiteral("Backups")})
            QDir(testenv::path(folder)).removeRecursively();
        Studio studio;
        const std::string file = S(testenv::writeFile(kind.File, kind.Whole));
        const QString earlier = testenv::path(kind.EarlierCopy);
        QStringList wholeRows;
        QList<int> wholeWidths;
        {
            Refusal none;
            const TOpened whole = kind.Open(studio, file, false);
            ASSERT_TRUE(whole.Opened);
            EXPECT_TRUE(none.text().isEmpty()) << none.text().toStdString();
            wholeRows = whole.Rows;
            wholeWidths = whole.Widths;
            ASSERT_EQ(wholeRows.size(), 3);
        }
        int refused = 0, saidShort = 0;
        for (const qsizetype at : cutPoints(kind.Whole)) {
            const QByteArray cut = kind.Whole.left(at);
            testenv::writeFile(kind.File, cut);
            testenv::writeFile(kind.EarlierCopy, kind.Whole);
            Refusal box;
            const TOpened seen = kind.Open(studio, file, true);
            // Cut at a line's end, short of the empty line every write ends with and of no list: it
            // opens, saying that its last section may be incomplete, the file as found kept.
            if (seen.Opened && box.text().contains(QStringLiteral("may be incomplete"))) {
                ++saidShort;
                EXPECT_TRUE(cut.endsWith('\n') && !cut.endsWith("\n\r\n")) << at;
                EXPECT_TRUE(box.text().contains(QStringLiteral("Damaged File\n"))) << at;
                const qsizetype named = box.text().indexOf(QStringLiteral(" kept as "));
                ASSERT_GE(named, 0) << at << ": " << box.text().toStdString();
                EXPECT_EQ(testenv::readFile(box.text().mid(named + 9).section(QLatin1Char('\n'), 0, 0)), cut)
                    << at << ": the file as found is kept";
                continue;
            }
            if (!seen.Opened) {
                ++refused;
                EXPECT_TRUE(box.came()) << at << ": " << box.text().toStdString();
                EXPECT_TRUE(box.text().contains(QStringLiteral("The file appears to be cut short"))) << at;
                EXPECT_TRUE(box.text().contains(earlier)) << at << ": the untouched copy is named";
                EXPECT_TRUE(seen.Shown.empty()) << at;
                EXPECT_EQ(testenv::readFile(Q(file)), cut) << "cut at " << at;
            } else if (seen.Rows != wholeRows) {
                EXPECT_TRUE(box.text().startsWith(QStringLiteral("Records Left Out\n"))) << at << ": opened short unsaid";
                for (const QString& row : seen.Rows)
                    EXPECT_TRUE(wholeRows.contains(row)) << at << ": " << row.toStdString();
            } else {
                EXPECT_TRUE(box.text().isEmpty()) << at << ": " << box.text().toStdString();
                EXPECT_EQ(seen.Widths, wholeWidths) << "opened without its column widths, cut at " << at;
            }
            if (!seen.Opened || seen.Rows != wholeRows) {
                EXPECT_EQ(testenv::readFile(earlier), kind.Whole) << "the earlier copy, cut at " << at;
            }
            if (seen.Opened && seen.Rows != wholeRows) {
                const QStringList named = filesNamed(box.text());
                // The next start, then two opens and saves.
                EXPECT_EQ(TakeStartCopy(file, *kind.Kind), std::string()) << at;
                Refusal later;
                for (int run = 0; run < 2; ++run)
                    EXPECT_EQ(kind.Open(studio, file, true).Rows.size(), seen.Rows.size()) << at;
                EXPECT_TRUE(later.text().isEmpty()) << at << ": " << later.text().toStdString();
                for (const char* guid : {"{A}", "{B}", "{C}"}) {
                    if (!seen.Rows.filter(QLatin1String(guid)).isEmpty())
                        continue;
                    EXPECT_TRUE(std::any_of(named.begin(), named.end(),
                                            [guid](const QString& f) { return holdsRecord(f, guid); }))
                        << guid << " is in no file the box named, cut at " << at << ":\n"
                        << box.text().toStdString();
                }
            }
        }
        EXPECT_GT(refused, 0);
        EXPECT_GT(saidShort, 0);
    }
}

TEST(SideDocumentsCut, ADocumentCutJustAfterItsHeaderIsRefusedWhileANewOneOpensEmpty)
{
    Studio studio;
    const QByteArray header = "[Header]\r\nCreatedDate=01/02/2025 10:00:00\r\n\r\n";
    const std::string file = S(testenv::writeFile(QStringLiteral("Subs/Quillaro.qlsDOC"), header));
    {
        // New: no earlier copy, or one as empty as it.
        Refusal none;
        TfrmSubmission w(studio.w.tools().windowLinks());
        EXPECT_TRUE(w.LoadSubmissionsFile(file));
        EXPECT_TRUE(none.text().isEmpty());
        EXPECT_TRUE(w.LoadSubmissionsFile(file)) << "its side copy is the same";
        EXPECT_TRUE(none.text().isEmpty());
    }
    const QByteArray earlier = header + submissionRecord("{A}", "Alpha") + "[Contents]\r\nCount=1\r\n1={A}\r\n\r\n";
    testenv::writeFile(QStringLiteral("Subs/Quillaro.last.qlsDOC"), earlier);
    Refusal box;
    TfrmSubmission w(studio.w.tools().windowLinks());
    EXPECT_FALSE(w.LoadSubmissionsFile(file));
    EXPECT_TRUE(box.text().contains(QStringLiteral("\"Contents\""))) << box.text().toStdString();
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("Subs/Quillaro.last.qlsDOC"))), earlier);
}

TEST(SideDocumentsCut, AListedRecordWithoutItsSectionInAWholeDocumentIsLeftOutAndTold)
{
    Studio studio;
    const std::string file = S(testenv::writeFile(
        QStringLiteral("Subs/Quillaro.qlsDOC"),
        "[Header]\r\nCreatedDate=x\r\n\r\n[{S1}]\r\nGUID={S1}\r\nWorkName=Alpha\r\n\r\n"
        "[Contents]\r\nCount=2\r\n1={S1}\r\n2={GONE}\r\n\r\n"));
    const QByteArray earlier = "[{GONE}]\r\nGUID={GONE}\r\nWorkName=Gone\r\n\r\n";
    const QString side = testenv::writeFile(QStringLiteral("Subs/Quillaro.last.qlsDOC"), earlier);
    const QString kept = testenv::path(QStringLiteral("Subs/Quillaro - Records Left Out.qlsDOC"));
    Refusal box;
    TfrmSubmission w(studio.w.tools().windowLinks());
    ASSERT_TRUE(w.LoadSubmissionsFile(file));
    ASSERT_EQ(w.lvSubmissions->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvSubmissions->topLevelItem(0)->text(0), QStringLiteral("{S1}"));
    EXPECT_TRUE(box.text().startsWith(QStringLiteral("Records Left Out\n"))) << box.text().toStdString();
    EXPECT_TRUE(box.text().contains(QStringLiteral("{GONE}")));
    EXPECT_TRUE(box.text().contains(kept)) << "the copy kept is named: " << box.text().toStdString();
    EXPECT_EQ(testenv::readFile(kept), earlier);
    // The side copy stays as it was through the saves of the document opened short.
    w.SaveSubmissionsFile(w.documentFileName());
    EXPECT_EQ(testenv::readFile(side), earlier);
    // A document read whole takes a new side copy again; the kept copy stays.
    ASSERT_TRUE(w.LoadSubmissionsFile(file));
    EXPECT_EQ(testenv::readFile(side), testenv::readFile(Q(file)));
    EXPECT_EQ(testenv::readFile(kept), earlier);
}

TEST(SideDocumentsCut, ACutRegistryIsRefusedAndRegisteringAWorkDoesNotWriteIntoIt)
{
    Studio studio;
    const QByteArray whole = "[Header]\r\nCreatedOn=x\r\n\r\n[Contents]\r\nCount=2\r\n1={W1}\r\n2={W2}\r\n\r\n"
                             "[{W1}]\r\nTitle=Alpha\r\nFilename=a.quil\r\n\r\n[{W2}]\r\nTitle=Beta\r\nFilename=b.quil\r\n\r\n";
    const QByteArray cut = whole.left(whole.indexOf("[{W2}]") + 8);
    const std::string registry = S(testenv::writeFile(QStringLiteral("Config/Works.qlrDOC"), cut));
    const std::string work = S(testenv::writeFile(QStringLiteral("Works/New.quil"), "[Properties]\r\nTitle=New\r\n[ChapterList]\r\nCount=0\r\n"));

    {
        Refusal told;
        RegisterWork(studio.w.prefs().SideDocuments.Of(registry), work, TRegisterWorkHooks{});
        EXPECT_TRUE(told.text().startsWith(QStringLiteral("Works Registry\n"))) << told.text().toStdString();
    }
    EXPECT_EQ(testenv::readFile(Q(registry)), cut);

    Refusal refusal;
    TfrmRegistry w(studio.w.tools().windowLinks());
    EXPECT_FALSE(w.LoadRegistry(registry));
    EXPECT_TRUE(refusal.text().contains(QStringLiteral("cut short")));
    w.SaveRegistry(w.DocumentFileName);
    EXPECT_EQ(testenv::readFile(Q(registry)), cut);

    // Whole, it takes the work in one write with the list that names it.
    testenv::writeFile(QStringLiteral("Config/Works.qlrDOC"), whole);
    RegisterWork(studio.w.prefs().SideDocuments.Of(registry), work, TRegisterWorkHooks{});
    TStrings contents;
    TBigIniFile(registry).ReadNumberedList("Contents", contents);
    ASSERT_EQ(contents.size(), 3u);
    EXPECT_EQ(TBigIniFile(registry).ReadString(contents[2], "Title", ""), "New");
}

// Every open registers the work: a registry that cannot take it says so once in a run, naming
// itself and the work; the opens go on, and the registry and its start copy stay as they were.
TEST(SideDocumentsCut, OpeningWorksWhileTheRegistryIsCutSaysOnceThatTheyWereNotRegistered)
{
    Studio studio;
    const QByteArray whole = "[Header]\r\nCreatedOn=x\r\n\r\n[Contents]\r\nCount=1\r\n1={W1}\r\n\r\n"
                             "[{W1}]\r\nTitle=Alpha\r\nFilename=a.quil\r\n\r\n[Options]\r\nCol0=90\r\n\r\n";
    const QByteArray cut = whole.left(whole.indexOf("[Options]"));
    const std::string registry = S(testenv::writeFile(QStringLiteral("Config/Works.qlrDOC"), cut));
    const QString start = testenv::writeFile(QStringLiteral("Config/Works.last.qlrDOC"), whole);
    studio.w.prefs().Settings.RegistryFile = registry;
    const QByteArray fixture = testenv::readFile(testenv::fixture(QStringLiteral("elements/Trade.quil")));
    const QString first = testenv::writeFile(QStringLiteral("Works/First.quil"), fixture);
    const QString second = testenv::writeFile(QStringLiteral("Works/Second.quil"), fixture);

    Refusal told;
    ASSERT_TRUE(studio.projects().LoadProject(S(first)));
    ASSERT_TRUE(studio.projects().LoadProject(S(second)));
    ASSERT_TRUE(studio.projects().LoadProject(S(first)));
    EXPECT_EQ(told.text().count(QStringLiteral("Works Registry\n")), 1) << told.text().toStdString();
    EXPECT_TRUE(told.text().contains(Q(registry))) << told.text().toStdString();
    EXPECT_TRUE(told.text().contains(first + QStringLiteral(" was not registered"))) << told.text().toStdString();
    EXPECT_EQ(testenv::readFile(Q(registry)), cut);
    EXPECT_EQ(testenv::readFile(start), whole);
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

// A series as New Series and a save write it, cut at every line and inside every line: it opens
// with its whole list of works, or it is refused and its file and compressed copies stay as they
// were. (A series cut before its works list opened as an empty series, "Loaded".)
TEST(SideDocumentsCut, ASeriesCutAnywhereOpensWholeOrIsRefused)
{
    Studio studio;
    const QString a = testenv::writeFile(QStringLiteral("Works/A.quil"), "[Properties]\r\nTitle=Alpha\r\n[Project]\r\nCurrentWC=5\r\n");
    const QString b = testenv::writeFile(QStringLiteral("Works/B.quil"), "[Properties]\r\nTitle=Beta\r\n[Project]\r\nCurrentWC=7\r\n");
    const QByteArray whole =
        "[AuditLog]\r\nCount=2\r\n1=01/02/2025 10:00:01|CREATED|/w/Saga.qlSeries||||\r\n"
        "2=01/02/2025 10:00:00|SAVED|File||||\r\n\r\n"
        "[Properties]\r\nCurrent=\r\nModifiedOn=01/02/2025 10:00:00\r\nGUID={G}\r\nTitle=Saga\r\nAuthor=Me\r\n"
        "EMail=\r\nWebsite=\r\nCreatedDate=01/02/2025\r\nCreatedBy=me\r\nCreatedOn=desk\r\n\r\n"
        "[Content]\r\nCount=2\r\n1=" + a.toUtf8() + "\r\n2=" + b.toUtf8() + "\r\n\r\n"
        "[Defaults]\r\nExportDir=/x/\r\nMediaDir=/x/\r\nBackupDir=/x/\r\n\r\n";
    const std::string series = S(testenv::writeFile(QStringLiteral("Works/Saga.qlSeries"), whole));
    const std::string folder = studio.w.prefs().Settings.BackupDir;
    const QString backup = Q(SeriesBackupName(folder, series));
    const QString last = Q(SeriesLastBackupName(folder, series));
    QTreeWidget& list = *studio.w.ui.lvSeries;
    const QStringList works{QStringLiteral("Alpha"), QStringLiteral("Beta")};

    int refused = 0;
    std::vector<qsizetype> points = cutPoints(whole);
    points.push_back(whole.size());
    for (const qsizetype at : points) {
        const QByteArray cut = whole.left(at);
        testenv::writeFile(QStringLiteral("Works/Saga.qlSeries"), cut);
        testenv::writeFile(backup.mid(testenv::home().size() + 1), "earlier copy");
        QFile::remove(last);
        Refusal box;
        studio.w.projects().series().LoadSeries(series);
        if (box.text().startsWith(QStringLiteral("Cannot Open File\n"))) {
            ++refused;
            EXPECT_TRUE(box.text().contains(QStringLiteral("cut short"))) << at;
            EXPECT_TRUE(studio.w.work().SeriesFileName.empty()) << at;
            EXPECT_EQ(list.topLevelItemCount(), 0) << at;
            EXPECT_EQ(testenv::readFile(Q(series)), cut) << at;
            EXPECT_EQ(testenv::readFile(backup), QByteArray("earlier copy")) << at;
            EXPECT_FALSE(QFileInfo::exists(last)) << at;
        } else {
            EXPECT_EQ(studio.w.work().SeriesFileName, series) << at;
            QStringList titles;
            for (int i = 0; i < list.topLevelItemCount(); ++i)
                titles << list.topLevelItem(i)->text(scTitle);
            EXPECT_EQ(titles, works) << "opened short, cut at " << at;
        }
    }
    EXPECT_GT(refused, 0);
}

// A control byte the writer pasted into a record's value (the old end-of-text mark, a vertical tab,
// NUL, BEL) ends nothing: each document opens with every record and its save keeps them all. One in a
// key, a section's name or an entry of the list of records is no text any reader could drop: the
// document is refused with the line that holds it, never as cut short, and stays as it was.
TEST(SideDocumentControlBytes, AByteInAValueKeepsTheRestAndOneElsewhereIsRefusedWithItsLine)
{
    const QByteArray controls[] = {QByteArray("\x1A"), QByteArray("\x0B"), QByteArray(1, '\0'), QByteArray("\x07")};
    enum Outcome { Opens, Refused };
    const struct {
        const char* place;
        Outcome outcome;
        const char* says;
    } places[] = {
        {"value", Opens, ""},
        {"key", Refused, "holds a control character in the key"},
        {"section name", Refused, "holds a control character in the name of a section"},
        {"list entry", Refused, "counts, lists or names records"},
    };
    // Each kind of document once, with its title value of record {B}.
    const std::vector<TSideDocumentCase> kinds = sideDocumentCases();
    for (const std::size_t which : {std::size_t{0}, std::size_t{3}, std::size_t{5}}) {
        const TSideDocumentCase& kind = kinds[which];
        const QByteArray title = kind.Whole.contains("=Beta\r\n") ? "Beta" : "Tide";
        for (const QByteArray& control : controls)
            for (const auto& place : places) {
                SCOPED_TRACE(std::string(kind.Name) + ", 0x" + control.toHex().toStdString() + " in a " + place.place);
                for (const QString& folder : {QFileInfo(kind.File).path(), QStringLiteral("Backups")})
                    QDir(testenv::path(folder)).removeRecursively();
                QByteArray bytes = kind.Whole;
                const std::string p = place.place;
                if (p == "value")
                    bytes.replace("=" + title + "\r\n", "=" + title.left(2) + control + title.mid(2) + "\r\n");
                else if (p == "key")
                    bytes.replace(bytes.indexOf("\r\n", bytes.indexOf("[{B}]")) + 3, 0, control);
                else if (p == "section name")
                    bytes.replace("[{B}]", "[{B" + control + "}]");
                else
                    bytes.replace("2={B}\r\n", "2={B}" + control + "\r\n");
                ASSERT_NE(bytes, kind.Whole);
                Studio studio;
                const std::string file = S(testenv::writeFile(kind.File, bytes));
                Refusal box;
                const TOpened seen = kind.Open(studio, file, true);
                EXPECT_FALSE(box.text().contains(QStringLiteral("cut short"))) << box.text().toStdString();
                EXPECT_FALSE(box.text().contains(QStringLiteral("binary"))) << box.text().toStdString();
                if (place.outcome == Refused) {
                    EXPECT_FALSE(seen.Opened);
                    EXPECT_TRUE(box.text().contains(QStringLiteral("Line "))) << box.text().toStdString();
                    EXPECT_TRUE(box.text().contains(QLatin1String(place.says))) << box.text().toStdString();
                    EXPECT_EQ(testenv::readFile(Q(file)), bytes) << "left as it was";
                    continue;
                }
                ASSERT_TRUE(seen.Opened) << box.text().toStdString();
                EXPECT_EQ(seen.Rows.size(), 3);
                EXPECT_TRUE(box.text().isEmpty()) << box.text().toStdString();
                for (const char* guid : {"{A}", "{B}", "{C}"})
                    EXPECT_TRUE(holdsRecord(Q(file), guid)) << guid << " after the save";
                const TBigIniFile saved(file);
                EXPECT_EQ(saved.ReadString("{C}", kind.Whole.contains("WorkName=") ? "WorkName" : "Title", ""),
                          kind.Whole.contains("=Gamma\r\n") ? "Gamma" : "Ember")
                    << "the record after the byte";
            }
    }
}
