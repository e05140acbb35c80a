// The table of damaged lines (core/DamagedLinesSupport.h) through a work's file, as its open reads
// it and its save writes it, and through the side documents (works registry, ideas, submissions,
// series); and a work or side document that ends one line short of the empty line every write ends
// with, which opens, and one that ends inside a line or a list, which is refused naming where.
#include "WorkFileTestSupport.h"
#include "core/DamagedLinesSupport.h"

#include "projects/SideDocumentCheck.h"
#include "projects/WorkFile.h"
#include "projects/WorkFileCheck.h"
#include "work/OpenWork.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The chapter record the damaged lines go into (first), and the list that holds a damaged count.
const char kChapter[] = "{GUID-3}";
const char kList[] = "PropertyNotes";

QByteArray damagedWork(const TDamagedLine& c)
{
    QByteArray bytes = golden();
    const QByteArray record = QByteArray("[") + kChapter + "]\r\n";
    const QByteArray list = QByteArray("[") + kList + "]\r\nCount=0\r\n";
    EXPECT_TRUE(bytes.contains(record) && bytes.contains(list));
    bytes.replace(record, record + TDamagedLine::Joined(c.Expected(false, false, false)));
    bytes.replace(list, QByteArray("[") + kList + "]\r\n" + TDamagedLine::Joined(c.Expected(false, false, true)));
    return bytes;
}

// The sections of the file that neither the open nor the save stamps: the chapters and the list.
std::unique_ptr<TBigIniFile> chaptersAndListOf(const TBigIniFile& doc)
{
    TStrings names;
    doc.ReadSections(names);
    QByteArray text;
    for (const std::string& name : names)
        if (name.rfind("{GUID-", 0) == 0 || name == kList)
            text += "[" + QByteArray::fromStdString(name) + "]\r\n" + TDamagedLine::Joined(SectionLinesOf(doc, name)) + "\r\n";
    return std::make_unique<TBigIniFile>(S(testenv::writeFile(QStringLiteral("Parts/") + QString::number(names.size()) + QStringLiteral(".ini"), text)));
}

} // namespace

// A work's open keeps every chapter, record and item but the damaged line, drops the control
// characters only where the line reads back as itself, counts the list as the items it holds, keeps
// the file as found and says so where it changed anything; the save writes what the open holds,
// and the file read again holds the same sections, keys and values. A control character in a key
// refuses the file as it is.
TEST(DamagedLinesWork, TheOpenAndTheSaveKeepEveryOtherChapterAndItem)
{
    TSettings settings = folders();
    for (const TDamagedLine& c : DamagedLineCases()) {
        SCOPED_TRACE(c.What);
        for (const QString& f : QDir(testenv::path(QStringLiteral("Works"))).entryList(QDir::Files))
            QFile::remove(testenv::path(QStringLiteral("Works/") + f));
        const QByteArray bytes = damagedWork(c);
        const QString file = testenv::writeFile(QStringLiteral("Works/Harbour.quil"), bytes);
        const std::unique_ptr<TBigIniFile> found = chaptersAndListOf(TBigIniFile(S(file)));
        TOpenWork work;
        std::string why;
        TWorkOpened opened;
        const bool open = OpenWorkFile(work, settings, S(file), &why, &opened);
        EXPECT_EQ(testenv::readFile(file), bytes) << "the open writes nothing";
        if (c.KeyControl) {
            EXPECT_FALSE(open);
            EXPECT_NE(why.find("in the key"), std::string::npos) << why;
            continue;
        }
        ASSERT_TRUE(open) << why;
        ExpectTheRestAsFound(*work.ProjectIni, *found, c, kChapter, kList, true, true);
        EXPECT_EQ(work.ProjectIni->ReadString(kChapter, "Title", ""), "Chapter 01 The Harbour");
        const std::string said = opened.Found + (opened.Found.empty() ? "" : "\n") + ControlsDroppedNote(opened);
        ExpectKeptAndSaid(said, bytes, c.Changes());

        ASSERT_TRUE(SaveWorkFile(work, settings, S(file), TWorkShown{}, TWorkSaveCopies{}));
        const TBigIniFile saved(S(file));
        ExpectReadsBackAsWritten(saved, *work.ProjectIni);
        ExpectTheRestAsFound(saved, *found, c, kChapter, kList, true, true);
    }
}

namespace {

struct TSideKind {
    const char* Name;
    const TSideDocumentKind* Kind;
    QByteArray Start; // what the program writes before the records
};

std::vector<TSideKind> sideKinds()
{
    const QByteArray header = "[Header]\r\nCreatedOn=01/02/2025 10:00:00\r\n\r\n";
    const QByteArray list = "[Contents]\r\nCount=1\r\n1={A}\r\n\r\n[{A}]\r\nTitle=Alpha\r\n\r\n";
    return {
        {"works registry", &RegistryDocumentKind(), header + list + "[Options]\r\nCol0=90\r\n\r\n"},
        {"ideas", &IdeasDocumentKind(), header + list + "[Options]\r\nCol0=90\r\n\r\n"},
        {"submissions", &SubmissionsDocumentKind(),
         "[Header]\r\nCreatedDate=01/02/2025 10:00:00\r\n\r\n" + list + "[Columns]\r\nCol0=90\r\n\r\n"},
        {"series", &SeriesDocumentKind(),
         "[Properties]\r\nTitle=Sea\r\nCreatedBy=Ann\r\n\r\n[Content]\r\nCount=1\r\n1=/w/Sea.quil\r\n\r\n"
         "[Defaults]\r\nAuthor=Ann\r\n\r\n"},
    };
}

} // namespace

// The side documents read values as they stand: a damaged line changes nothing, a list is read up
// to its last item whatever its count says, a count that disagrees said with the file as found kept; a write of the document
// erases nothing and reads back as written. A control character in a key refuses the file as it is.
TEST(DamagedLinesWork, ASideDocumentKeepsEveryOtherRecord)
{
    for (const TSideKind& kind : sideKinds()) {
        for (const TDamagedLine& c : DamagedLineCases()) {
            SCOPED_TRACE(std::string(kind.Name) + ", " + c.What);
            const QByteArray bytes = kind.Start + c.Document("Notes", "Tags");
            const QString file = testenv::writeFile(QStringLiteral("Side/") + QLatin1String(kind.Name) +
                                                        QString::number(&c - DamagedLineCases().data()) + QStringLiteral(".doc"),
                                                    bytes);
            const TBigIniFile found(S(file));
            TBigIniFile doc(S(file));
            const TSideDocumentCheck check = CheckSideDocumentWhole(doc, *kind.Kind, {});
            EXPECT_EQ(testenv::readFile(file), bytes);
            if (c.KeyControl) {
                EXPECT_NE(check.Why.find("in the key"), std::string::npos) << check.Why;
                continue;
            }
            ASSERT_EQ(check.Why, "");
            ExpectKeptAndSaid(check.Found, bytes, c.CountDisagrees());
            ExpectTheRestAsFound(doc, found, c, "Notes", "Tags", false, false);
            doc.WriteString("Notes", "Touched", "1");
            ASSERT_TRUE(doc.UpdateFile());
            const TBigIniFile back(S(file));
            ExpectReadsBackAsWritten(back, doc);
            ExpectTheRestAsFound(back, found, c, "Notes", "Tags", false, false);
        }
    }
}

namespace {

// The saved sample with its to-do list last: the file ends "[ToDo]\r\nCount=0\r\n\r\n".
QByteArray savedEndingWithToDo()
{
    QByteArray bytes = testenv::readFile(testenv::fixture(QStringLiteral("projects/sameoutput/saved.quil")));
    bytes.replace("<home>", testenv::home().toUtf8());
    const qsizetype at = bytes.indexOf("[Settings]\r\n");
    const QByteArray settingsSection = bytes.mid(at);
    bytes.truncate(at);
    bytes.insert(bytes.indexOf("[ToDo]\r\n"), settingsSection);
    return bytes;
}

} // namespace

// A work the program saved, edited by hand so that it ends with one line break instead of its
// closing empty line, opens whole: the open names the section the file ends in, which may be
// incomplete, and keeps the file as found; the save ends it whole again and the next open is quiet.
// A work that ends inside a line or inside a list is refused, naming that section.
TEST(DamagedLinesWork, AWorkThatEndsOneLineShortOpens)
{
    TSettings settings = folders();
    const QByteArray whole = savedEndingWithToDo();
    ASSERT_TRUE(whole.endsWith("\r\n\r\n[ToDo]\r\nCount=0\r\n\r\n"));
    {
        const QString file = testenv::writeFile(QStringLiteral("Works/Whole.quil"), whole);
        std::unique_ptr<TBigIniFile> doc;
        ASSERT_EQ(CheckWorkFile(S(file), doc).Why, "");
    }
    const QByteArray oneShort = whole.chopped(2);
    const QString file = testenv::writeFile(QStringLiteral("Works/Harbour.quil"), oneShort);
    TOpenWork work;
    std::string why;
    TWorkOpened opened;
    ASSERT_TRUE(OpenWorkFile(work, settings, S(file), &why, &opened)) << why;
    EXPECT_NE(opened.Found.find("\"ToDo\", may be incomplete"), std::string::npos) << opened.Found;
    const QString kept = testenv::path(QStringLiteral("Works/Harbour - Cut Short.quil"));
    EXPECT_NE(opened.Found.find(S(kept)), std::string::npos) << opened.Found;
    EXPECT_EQ(testenv::readFile(kept), oneShort);
    EXPECT_EQ(testenv::readFile(file), oneShort) << "the open writes nothing";
    EXPECT_EQ(work.ProjectIni->ReadInteger("ToDo", "Count", -1), 0);

    ASSERT_TRUE(SaveWorkFile(work, settings, S(file), TWorkShown{}, TWorkSaveCopies{}));
    EXPECT_TRUE(testenv::readFile(file).endsWith("\r\n\r\n"));
    TOpenWork again;
    TWorkOpened reopened;
    ASSERT_TRUE(OpenWorkFile(again, settings, S(file), &why, &reopened)) << why;
    EXPECT_EQ(reopened.Found, "");

    const struct {
        const char* what;
        QByteArray bytes;
        const char* named;
    } refused[] = {
        {"inside a line", whole.chopped(5), "it ends inside a line of its section \"ToDo\""},
        {"inside a list", whole + "[Tags]\r\nCount=3\r\n1=storm\r\n2=tide\r\n", "it ends inside its list \"Tags\""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const QString cut = testenv::writeFile(QStringLiteral("Works/Cut.quil"), c.bytes);
        TOpenWork other;
        std::string refusal;
        EXPECT_FALSE(OpenWorkFile(other, settings, S(cut), &refusal));
        EXPECT_NE(refusal.find("The file appears to be cut short: "), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(c.named), std::string::npos) << refusal;
        EXPECT_EQ(testenv::readFile(cut), c.bytes);
    }
}

// The works registry one line short opens, said; one that ends inside a line of a section it names a
// second time at its end is refused naming that section, not the one before it.
TEST(DamagedLinesWork, ARegistryEndsWhereItsLastHeadingStands)
{
    const QByteArray whole = "[Header]\r\nCreatedOn=01/02/2025 10:00:00\r\n\r\n[Contents]\r\nCount=1\r\n1={A}\r\n\r\n"
                             "[{A}]\r\nTitle=Alpha\r\nFilename=/w/Alpha.quil\r\n\r\n[Options]\r\nCol0=90\r\nCol1=91\r\n\r\n";
    const QString file = testenv::writeFile(QStringLiteral("Config/Quillaro.qlrDOC"), whole.chopped(2));
    const TSideDocumentCheck opens = CheckSideDocumentWhole(TBigIniFile(S(file)), RegistryDocumentKind(), {});
    EXPECT_EQ(opens.Why, "");
    EXPECT_NE(opens.Found.find("\"Options\", may be incomplete"), std::string::npos) << opens.Found;
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("Config/Quillaro - Cut Short.qlrDOC"))), whole.chopped(2));

    testenv::writeFile(QStringLiteral("Config/Quillaro.qlrDOC"), whole + "[Contents]\r\nCount=2\r\n1={A}\r\n2={");
    const TSideDocumentCheck refused = CheckSideDocumentWhole(TBigIniFile(S(file)), RegistryDocumentKind(), {});
    EXPECT_EQ(refused.Why, "The file appears to be cut short: it ends inside a line of its section \"Contents\".");
}
