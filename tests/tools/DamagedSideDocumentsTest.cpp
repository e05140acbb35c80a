// Damaged side documents (a record's section named twice, a count past the entries of the list, an
// entry a megabyte long, a document an editor saved as UTF-16) through each window that keeps one:
// what the file holds is read whole, or read as far as it goes with the file as found kept and said;
// nothing is made up, and the save that follows writes no row the file did not hold.
#include "tools/ToolsFront.h"
#include "tools/uIdeasManager.h"
#include "tools/uRegTool.h"
#include "tools/uSubmission.h"

#include "platform/Modal.h"
#include "projects/ProjectsTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace {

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

struct TOpened {
    bool Opened = false;
    int Rows = 0;
};

template <class Window, class Load, class Save>
TOpened openIn(Studio& studio, const std::string& file, QTreeWidget* Window::*list, Load load, Save save)
{
    Window w(studio.w.tools().windowLinks());
    TOpened seen;
    seen.Opened = load(w, file);
    seen.Rows = (w.*list)->topLevelItemCount();
    if (seen.Opened)
        save(w);
    return seen;
}

QByteArray submission(const char* guid, const char* work)
{
    return QByteArray("[") + guid + "]\r\nGUID=" + guid + "\r\nPublisherName=Harbour\r\nPublisherGUID=\r\n" +
           "Date=01/02/2025\r\nDaysOut=0\r\nStatus=Ongoing\r\nResponseDate=01/02/2025\r\n" +
           "ResponseType_Rejected=0\r\nResponseType_Sold=0\r\nResponseType_Published=0\r\nComments=0\r\n" +
           "Likes=0\r\nHits=0\r\nPaid=0\r\nWorkName=" + work + "\r\nWorkGUID=\r\nResponseGained=0\r\nPostingURL=\r\n\r\n";
}

QByteArray idea(const char* guid, const char* title)
{
    return QByteArray("[") + guid + "]\r\nIdeaComplete=0\r\nStatus=Idea\r\nDateLive=\r\nTitle=" + title +
           "\r\nSummary=s\r\nCategory=c\r\nForeColor=clBlack\r\nBackColor=clWindow\r\n\r\n";
}

QByteArray registered(const char* guid, const char* title)
{
    return QByteArray("[") + guid + "]\r\nTitle=" + title + "\r\nAuthor=Me\r\nSummary=\r\nTags=\r\nFilename=/w/" + title +
           ".quil\r\nNotesCount=0\r\n\r\n";
}

QByteArray columns(const char* section, int count)
{
    QByteArray text = QByteArray("[") + section + "]\r\n";
    for (int i = 0; i < count; ++i)
        text += "Col" + QByteArray::number(i) + "=" + QByteArray::number(90 + i) + "\r\n";
    return text + "\r\n";
}

const QByteArray kList = "[Contents]\r\nCount=3\r\n1={A}\r\n2={B}\r\n3={C}\r\n\r\n";

struct TKind {
    const char* Name;
    QString File;
    QByteArray Whole;
    std::function<TOpened(Studio&, const std::string&)> Open;
};

std::vector<TKind> kinds()
{
    const QByteArray header = "[Header]\r\nCreatedOn=01/02/2025 10:00:00\r\n\r\n";
    return {
        {"submissions", QStringLiteral("Subs/Quillaro.qlsDOC"),
         "[Header]\r\nCreatedDate=01/02/2025 10:00:00\r\n\r\n" + submission("{A}", "Alpha") + submission("{B}", "Beta") +
             submission("{C}", "Gamma") + kList + columns("Columns", 13),
         [](Studio& s, const std::string& f) {
             return openIn(s, f, &TfrmSubmission::lvSubmissions,
                           [](TfrmSubmission& w, const std::string& file) { return w.LoadSubmissionsFile(file); },
                           [](TfrmSubmission& w) { w.SaveSubmissionsFile(w.documentFileName()); });
         }},
        {"works registry", QStringLiteral("Config/Quillaro.qlrDOC"),
         header + kList + registered("{A}", "Alpha") + registered("{B}", "Beta") + registered("{C}", "Gamma") +
             columns("Options", 7),
         [](Studio& s, const std::string& f) {
             return openIn(s, f, &TfrmRegistry::lvRegistry,
                           [](TfrmRegistry& w, const std::string& file) { return w.LoadRegistry(file); },
                           [](TfrmRegistry& w) { w.SaveRegistry(w.DocumentFileName); });
         }},
        {"ideas", QStringLiteral("Ideas/Quillaro.qliDOC"),
         header + idea("{A}", "Lantern") + idea("{B}", "Tide") + idea("{C}", "Ember") + kList + columns("Options", 9),
         [](Studio& s, const std::string& f) {
             return openIn(s, f, &TfrmIdeasManager::lvIdeas,
                           [](TfrmIdeasManager& w, const std::string& file) { return w.LoadIdeasFile(file); },
                           [](TfrmIdeasManager& w) { w.SaveIdeasFile(w.DocumentFileName); });
         }},
    };
}

QByteArray utf16(const QByteArray& utf8)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : QString::fromUtf8(utf8))
        bytes += static_cast<char>(c.unicode() & 0xFF), bytes += static_cast<char>(c.unicode() >> 8);
    return bytes;
}

QString keptBeside(const QString& file, const char* label)
{
    const QFileInfo info(file);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(" - ") +
           QLatin1String(label) + QLatin1Char('.') + info.suffix();
}

} // namespace

// A record's section named a second time: the window reads the first, keeps the file as found
// and names the section; a save that writes leaves the later lines out of the document only, the
// copy keeps them.
TEST(DamagedSideDocuments, ASectionNamedTwiceIsReadFirstKeptAsFoundAndSaid)
{
    for (const TKind& kind : kinds()) {
        SCOPED_TRACE(kind.Name);
        Studio studio;
        const QByteArray damaged = kind.Whole + "[{B}]\r\nTitle=Shadow\r\nWorkName=Shadow\r\n\r\n";
        const QString file = testenv::writeFile(kind.File, damaged);
        const QString kept = keptBeside(file, "Repeated Sections");
        Boxes boxes;
        const TOpened seen = kind.Open(studio, S(file));
        ASSERT_TRUE(seen.Opened) << boxes.text().toStdString();
        EXPECT_EQ(seen.Rows, 3);
        EXPECT_TRUE(boxes.text().contains(QStringLiteral("\"{B}\""))) << boxes.text().toStdString();
        EXPECT_TRUE(boxes.text().contains(kept)) << boxes.text().toStdString();
        EXPECT_EQ(testenv::readFile(kept), damaged);
        // A save that changes nothing leaves the file as it is; one that writes holds the section once.
        const QByteArray after = testenv::readFile(file);
        EXPECT_TRUE(after == damaged || (after.count("[{B}]") == 1 && !after.contains("Shadow"))) << after.toStdString();
    }
}

// A count past the entries its list holds: the window shows the entries held, says what the count
// claimed, and its save writes the entries it read, none made up past them.
TEST(DamagedSideDocuments, ACountPastTheEntriesMakesUpNoRow)
{
    for (const TKind& kind : kinds())
        for (const QByteArray count : {QByteArray("1000"), QByteArray("999999999")}) {
            SCOPED_TRACE(std::string(kind.Name) + ", Count=" + count.toStdString());
            Studio studio;
            QByteArray damaged = kind.Whole;
            damaged.replace("[Contents]\r\nCount=3\r\n", "[Contents]\r\nCount=" + count + "\r\n");
            const QString file = testenv::writeFile(kind.File, damaged);
            Boxes boxes;
            const TOpened seen = kind.Open(studio, S(file));
            ASSERT_TRUE(seen.Opened) << boxes.text().toStdString();
            EXPECT_EQ(seen.Rows, 3);
            EXPECT_TRUE(boxes.text().contains(QStringLiteral("\"Contents\""))) << boxes.text().toStdString();
            EXPECT_TRUE(boxes.text().contains(QLatin1String(count))) << boxes.text().toStdString();
            const QByteArray saved = testenv::readFile(file);
            EXPECT_TRUE(saved.contains("[Contents]\r\nCount=3\r\n")) << saved.toStdString();
            EXPECT_FALSE(saved.contains("\r\n4=")) << "a row made up";
        }
}

// An entry of a megabyte whose record is missing: the box that says it was left out shows it cut
// to a length a box can show.
TEST(DamagedSideDocuments, AnEntryOfAMegabyteIsShownCutShort)
{
    for (const TKind& kind : kinds()) {
        SCOPED_TRACE(kind.Name);
        Studio studio;
        QByteArray damaged = kind.Whole;
        const QByteArray huge = "{" + QByteArray(1 << 20, 'x') + "}";
        damaged.replace("3={C}\r\n", "3={C}\r\n4=" + huge + "\r\n").replace("Count=3\r\n1={A}", "Count=4\r\n1={A}");
        const QString file = testenv::writeFile(kind.File, damaged);
        Boxes boxes;
        const TOpened seen = kind.Open(studio, S(file));
        ASSERT_TRUE(seen.Opened) << boxes.text().left(300).toStdString();
        EXPECT_EQ(seen.Rows, 3);
        EXPECT_TRUE(boxes.text().contains(QStringLiteral("{xxxxxxxxxx"))) << boxes.text().left(300).toStdString();
        EXPECT_LT(boxes.text().size(), 4000);
    }
}

// A document an editor saved as UTF-16 with its mark opens whole, with nothing to say.
TEST(DamagedSideDocuments, ADocumentSavedAsUtf16OpensWhole)
{
    for (const TKind& kind : kinds()) {
        SCOPED_TRACE(kind.Name);
        Studio studio;
        const QString file = testenv::writeFile(kind.File, utf16(kind.Whole));
        Boxes boxes;
        const TOpened seen = kind.Open(studio, S(file));
        EXPECT_TRUE(seen.Opened) << boxes.text().toStdString();
        EXPECT_EQ(seen.Rows, 3);
        EXPECT_TRUE(boxes.said.isEmpty()) << boxes.text().toStdString();
    }
}

// A list naming a section the document keeps for itself (a file edited by hand or brought in), in
// any case: no row shows that section as a record (whose edit would write into it and whose delete
// would erase it), the entry is said as left out, and the save that follows writes nothing of a
// record into the document's own sections: the header as it was, the widths and the list their own
// keys alone.
TEST(DamagedSideDocuments, AnEntryNamingASectionOfTheDocumentsOwnIsNoRecord)
{
    for (const TKind& kind : kinds()) {
        const QByteArray widths = kind.Whole.contains("[Columns]") ? "Columns" : "Options";
        const auto own = [&widths](const QString& file) {
            const TBigIniFile doc(S(file));
            TStrings header, keys;
            doc.ReadSectionValues("Header", header);
            for (const char* section : {widths.constData(), "Contents"})
                doc.ReadSection(section, keys);
            keys.erase(std::remove_if(keys.begin(), keys.end(),
                                      [](const std::string& k) {
                                          return k == "Count" || k.find_first_not_of("0123456789") == std::string::npos ||
                                                 (k.rfind("Col", 0) == 0 && k.find_first_not_of("0123456789", 3) == std::string::npos);
                                      }),
                       keys.end());
            return std::pair{header, keys};
        };
        for (const QByteArray& name : {QByteArray("Header"), QByteArray("CONTENTS"), widths.toLower()}) {
            SCOPED_TRACE(std::string(kind.Name) + ", " + name.toStdString());
            Studio studio;
            QByteArray damaged = kind.Whole;
            damaged.replace("3={C}\r\n", "3={C}\r\n4=" + name + "\r\n").replace("Count=3\r\n1={A}", "Count=4\r\n1={A}");
            const QString file = testenv::writeFile(kind.File, damaged);
            const auto before = own(file);
            ASSERT_FALSE(before.first.empty());
            ASSERT_TRUE(before.second.empty());
            Boxes boxes;
            const TOpened seen = kind.Open(studio, S(file));
            ASSERT_TRUE(seen.Opened) << boxes.text().toStdString();
            EXPECT_EQ(seen.Rows, 3);
            EXPECT_TRUE(boxes.text().contains(QLatin1Char('"') + QLatin1String(name) + QLatin1Char('"')))
                << boxes.text().toStdString();
            EXPECT_EQ(own(file), before);
        }
    }
}
