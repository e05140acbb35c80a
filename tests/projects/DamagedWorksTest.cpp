// Damaged works and series (a section named twice, a count past its list's items, an entry a
// megabyte long, a file an editor saved as UTF-16): what the file holds is read whole, or read as
// far as it goes with the file as found kept and said, or the file is refused untouched with a
// reason that is true of it; nothing is made up, and the save afterwards writes no invented row.
#include "ProjectsTestSupport.h"
#include "WorkFileTestSupport.h"

#include "core/Settings.h"
#include "core/uBigIni.h"
#include "platform/Modal.h"
#include "projects/Series.h"
#include "projects/WorkFile.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"
#include "work/WorkLists.h"

#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

namespace {

QByteArray replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to)
{
    EXPECT_TRUE(bytes.contains(from)) << from.toStdString();
    return bytes.replace(from, to);
}

QByteArray utf16(const QByteArray& utf8)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : QString::fromUtf8(utf8))
        bytes += static_cast<char>(c.unicode() & 0xFF), bytes += static_cast<char>(c.unicode() >> 8);
    return bytes;
}

// Answers every box and keeps what each said.
class Boxes {
public:
    Boxes() : previous_(platform::currentModalHandler())
    {
        platform::setModalHandler([this](platform::ModalRequest& req) {
            said << req.caption + QLatin1Char('\n') + req.text;
            return platform::ModalAnswer{0, QString()};
        });
    }
    ~Boxes() { platform::setModalHandler(previous_); }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;
    QString text() const { return said.join(QStringLiteral("\n--\n")); }
    QStringList said;

private:
    platform::ModalHandler previous_;
};

} // namespace

// A second "[Export]" header before the scene keys: the open reads the first section as it always
// has, keeps the file as found beside it before any write and says which section; the save then
// writes the work without the later lines, which the copy still holds.
TEST(DamagedWorks, ASectionNamedTwiceIsKeptAsFoundAndSaidBeforeAWriteLeavesItOut)
{
    TSettings settings = folders();
    const QByteArray bytes = replaced(golden(), "Scene_Text_Open=", "[Export]\r\nScene_Text_Open=");
    const QString file = testenv::writeFile(QStringLiteral("Works/Harbour.quil"), bytes);
    const QString kept = testenv::path(QStringLiteral("Works/Harbour - Repeated Sections.quil"));

    TOpenWork work;
    std::string why;
    TWorkOpened opened;
    ASSERT_TRUE(OpenWorkFile(work, settings, S(file), &why, &opened)) << why;
    EXPECT_EQ(testenv::readFile(kept), bytes) << "kept before anything writes the work";
    EXPECT_NE(opened.Found.find("\"Export\""), std::string::npos) << opened.Found;
    EXPECT_NE(opened.Found.find(S(kept)), std::string::npos) << opened.Found;
    ASSERT_TRUE(SaveWorkFile(work, settings, S(file), TWorkShown{}, TWorkSaveCopies{}));
    EXPECT_EQ(testenv::readFile(file).count("[Export]"), 1);
    EXPECT_EQ(testenv::readFile(kept), bytes);

    // Through the window: the box names the section and the copy.
    const QString again = testenv::writeFile(QStringLiteral("Works/Tide.quil"), bytes);
    Studio s;
    Boxes boxes;
    ASSERT_TRUE(s.projects().LoadProject(S(again))) << boxes.text().toStdString();
    EXPECT_TRUE(boxes.text().contains(QStringLiteral("\"Export\""))) << boxes.text().toStdString();
    EXPECT_TRUE(boxes.text().contains(testenv::path(QStringLiteral("Works/Tide - Repeated Sections.quil"))))
        << boxes.text().toStdString();
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("Works/Tide - Repeated Sections.quil"))), bytes);
}

// A count past its list's items: the list reads the items it holds, the open says which list
// claimed what, and the save writes the items read; a header repeated before its lines loses
// nothing and is no reason to refuse the work.
TEST(DamagedWorks, ACountPastItsItemsIsReadUpToThemAndSaid)
{
    TSettings settings = folders();
    const struct {
        const char* what;
        QByteArray from, to;
        const char* list;
        const char* written;
    } cases[] = {
        {"favourites", "[Favorites]\r\nCount=0\r\n", "[Favorites]\r\nCount=999999999\r\n", "Favorites",
         "[Favorites]\r\nCount=0\r\n"},
        {"chapter list", "[ChapterList]\r\nCount=4\r\n", "[ChapterList]\r\nCount=1000\r\n", "ChapterList",
         "[ChapterList]\r\nCount=4\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = testenv::writeFile(QStringLiteral("Works/Harbour.quil"), replaced(golden(), c.from, c.to));
        TOpenWork work;
        std::string why;
        TWorkOpened opened;
        ASSERT_TRUE(OpenWorkFile(work, settings, S(file), &why, &opened)) << why;
        EXPECT_NE(opened.Found.find("\"" + std::string(c.list) + "\""), std::string::npos) << opened.Found;
        EXPECT_EQ(work.List(TRecordList::Chapters).size(), 4u);
        ASSERT_TRUE(SaveWorkFile(work, settings, S(file), TWorkShown{}, TWorkSaveCopies{}));
        EXPECT_TRUE(testenv::readFile(file).contains(c.written)) << c.written;
    }

    // The list last in a file that ends with its empty line was not cut: it is read and said, not
    // refused as a file cut short.
    const QString last = testenv::writeFile(
        QStringLiteral("Works/Last.quil"),
        replaced(golden(), "[ToDo]\r\nCount=0\r\n\r\n", "") +
            "[ToDo]\r\nCount=1000\r\nItemChecked0=0\r\nItemTitle0=Mend the sail\r\n\r\n");
    {
        TOpenWork work;
        std::string why;
        TWorkOpened opened;
        ASSERT_TRUE(OpenWorkFile(work, settings, S(last), &why, &opened)) << why;
        EXPECT_NE(opened.Found.find("\"ToDo\" counts 1000 entries but holds 1"), std::string::npos) << opened.Found;
        ASSERT_TRUE(SaveWorkFile(work, settings, S(last), TWorkShown{}, TWorkSaveCopies{}));
        const QByteArray saved = testenv::readFile(last);
        EXPECT_TRUE(saved.contains("Mend the sail"));
        EXPECT_FALSE(saved.contains("Count=1000")) << "the damaged count is not written back";
        EXPECT_FALSE(saved.contains("ItemTitle1=")) << "no to-do made up";
    }

    const QString twice = testenv::writeFile(QStringLiteral("Works/Twice.quil"),
                                             replaced(golden(), "[Settings]\r\n", "[Settings]\r\n[Settings]\r\n"));
    TOpenWork work;
    std::string why;
    TWorkOpened opened;
    EXPECT_TRUE(OpenWorkFile(work, settings, S(twice), &why, &opened)) << why;
    EXPECT_EQ(opened.Found, "");
}

// A refusal of a saved work for a missing section names a section the file does not hold: one
// whose name is there with no line under it is said to be empty, not missing.
TEST(DamagedWorks, ASectionIsSaidToBeMissingOnlyWhenItIs)
{
    TSettings settings = folders();
    const QByteArray whole = golden();
    const qsizetype from = whole.indexOf("[Options]\r\n");
    const qsizetype to = whole.indexOf("[ChapterList]");
    ASSERT_TRUE(from > 0 && to > from);
    const struct {
        const char* what;
        QByteArray bytes;
        const char* said;
        const char* notSaid;
    } cases[] = {
        {"gone", whole.left(from) + whole.mid(to), "\"Options\", which every saved work holds, is missing", ""},
        {"there without its lines", whole.left(from) + "[Options]\r\n\r\n" + whole.mid(to), "\"Options\"", "is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = testenv::writeFile(QStringLiteral("Works/Harbour.quil"), c.bytes);
        TOpenWork work;
        std::string why;
        EXPECT_FALSE(OpenWorkFile(work, settings, S(file), &why));
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
        if (*c.notSaid)
            EXPECT_EQ(why.find(c.notSaid), std::string::npos) << why;
        EXPECT_EQ(testenv::readFile(file), c.bytes);
    }
}

// A chapter entry a megabyte long whose record is missing: the work opens without it and the note
// shows it cut to a readable length.
TEST(DamagedWorks, AnEntryOfAMegabyteIsShownCutShort)
{
    TSettings settings = folders();
    const QByteArray huge = "{" + QByteArray(1 << 20, 'x') + "}";
    const QString file = testenv::writeFile(
        QStringLiteral("Works/Harbour.quil"),
        replaced(replaced(golden(), "[ChapterList]\r\nCount=4\r\n", "[ChapterList]\r\nCount=5\r\n"), "4={GUID-5}\r\n",
                 "4={GUID-5}\r\n5=" + huge + "\r\n"));
    TOpenWork work;
    std::string why;
    TWorkOpened opened;
    ASSERT_TRUE(OpenWorkFile(work, settings, S(file), &why, &opened)) << why;
    ASSERT_EQ(opened.Missing.size(), 1u);
    const std::string note = MissingRecordsNote(opened.Missing);
    EXPECT_NE(note.find("{xxxxxxxxxx"), std::string::npos);
    EXPECT_LT(note.size(), 1000u);
}

// A work an editor saved as UTF-16 opens with every chapter.
TEST(DamagedWorks, AWorkSavedAsUtf16Opens)
{
    TSettings settings = folders();
    const QString file = testenv::writeFile(QStringLiteral("Works/Harbour.quil"), utf16(golden()));
    TOpenWork work;
    std::string why;
    TWorkOpened opened;
    ASSERT_TRUE(OpenWorkFile(work, settings, S(file), &why, &opened)) << why;
    EXPECT_EQ(work.List(TRecordList::Chapters).size(), 4u);
    EXPECT_EQ(opened.Found, "");
}

// A series with its works list named twice, counted past its entries, or saved as UTF-16: every
// work it holds is listed, none made up, and what was found is said.
TEST(DamagedWorks, ADamagedSeriesListsTheWorksItHolds)
{
    ScriptedAnswerer answers;
    Studio s;
    TSeries& series = s.projects().series();
    QStringList works;
    for (const char* title : {"One", "Two"})
        works << testenv::writeFile(QStringLiteral("Works/Book %1.quil").arg(QLatin1String(title)),
                                    "[Properties]\r\nTitle=Book " + QByteArray(title) +
                                        "\r\n\r\n[Project]\r\nCurrentWC=100\r\n\r\n[ChapterList]\r\nCount=1\r\n"
                                        "1={ONE}\r\n\r\n[{ONE}]\r\nTitle=One\r\n\r\n");
    const QByteArray list = "[Content]\r\nCount=2\r\n1=" + works[0].toUtf8() + "\r\n2=" + works[1].toUtf8() + "\r\n\r\n";
    const QByteArray whole = "[Properties]\r\nTitle=Saga\r\n\r\n" + list;
    const QString third = testenv::writeFile(QStringLiteral("Works/Book Three.quil"),
                                             "[Properties]\r\nTitle=Three\r\n\r\n[ChapterList]\r\nCount=0\r\n\r\n");
    const struct {
        const char* what;
        QByteArray bytes;
        const char* said;
    } cases[] = {
        {"its list named twice", whole + "[Content]\r\nCount=1\r\n1=" + third.toUtf8() + "\r\n\r\n", "\"Content\""},
        {"counted past its works", replaced(whole, "Count=2", "Count=1000"), "\"Content\""},
        {"saved as UTF-16", utf16(whole), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = testenv::writeFile(QStringLiteral("Works/Saga.qlsSeries"), c.bytes);
        Boxes boxes;
        series.LoadSeries(S(file));
        QStringList shown;
        for (int i = 0; i < s.w.ui.lvSeries->topLevelItemCount(); ++i)
            shown << s.w.ui.lvSeries->topLevelItem(i)->text(scFileName);
        EXPECT_EQ(shown, works) << boxes.text().toStdString();
        if (*c.said)
            EXPECT_TRUE(boxes.text().contains(QLatin1String(c.said))) << boxes.text().toStdString();
        EXPECT_FALSE(boxes.text().contains(QStringLiteral("Cannot Open File"))) << boxes.text().toStdString();
    }
}
