// Two copies of the program on one side document (the works registry, the ideas, the submissions):
// copy A keeps the document in its window while copy B, another process, registers a work, adds,
// changes or deletes a record, before A's save or between A's reading and its save. What each changed
// is in the file read from disk after A's window is gone, whichever wrote first: nothing B wrote is
// lost to A's save, a record one copy deleted is not brought back by the other's change of it, and a
// change A made waits for a copy stopped inside its write instead of being lost or freezing A.
#include "tools/ToolDocumentEdit.h"
#include "tools/ToolsFront.h"
#include "tools/WorksRegistry.h"
#include "tools/uDLGIdeaEditor.h"
#include "tools/uDLGSubmissionEditor.h"
#include "tools/uIdeasManager.h"
#include "tools/uRegTool.h"
#include "tools/uSubmission.h"

#include "core/SharedDocuments.h"
#include "core/SharedWrites.h"
#include "core/UserMessages.h"
#include "platform/Clock.h"
#include "projects/ProjectsTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A's window on the document, driven as the writer drives it.
class AsWindow {
public:
    virtual ~AsWindow() = default;
    // Deletes the record of the row (answered Yes).
    virtual void deleteRow(int row) = 0;
    // Changes one value of the record of the row in its editor (OK), where the window has an editor;
    // `told`: a box follows it.
    virtual void changeRow(int row, bool told) = 0;
    // The save the window makes when the writer leaves it (or its timer's).
    virtual void leave() = 0;
    // What the boxes of these commands said.
    QStringList said;
};

template <class W> void select(W& w, QTreeWidget* list, int row)
{
    list->clearSelection();
    list->setCurrentItem(list->topLevelItem(row));
    list->topLevelItem(row)->setSelected(true);
    (void)w;
}

class RegistryWindow : public AsWindow {
public:
    RegistryWindow(Studio& s, const std::string& file) : w(s.w.tools().windowLinks()) { EXPECT_TRUE(w.LoadRegistry(file)); }
    void deleteRow(int row) override
    {
        select(w, w.lvRegistry, row);
        ScriptedAnswerer yes;
        yes.then(6);
        w.actRegDeleteExecute();
        said << yes.texts();
    }
    void changeRow(int, bool) override {}
    void leave() override { w.actApplicationExitExecute(); }
    TfrmRegistry w;
};

class IdeasWindow : public AsWindow {
public:
    IdeasWindow(Studio& s, const std::string& file) : w(s.w.tools().windowLinks()) { EXPECT_TRUE(w.LoadIdeasFile(file)); }
    void deleteRow(int row) override
    {
        select(w, w.lvIdeas, row);
        ScriptedAnswerer yes;
        yes.then(6);
        w.actContentDeleteExecute();
        said << yes.texts();
    }
    void changeRow(int row, bool told) override
    {
        select(w, w.lvIdeas, row);
        ScriptedAnswerer answers;
        answers.then([](platform::ModalRequest& req) {
            auto* e = qobject_cast<TfrmDLGIdeaEditor*>(req.dialog);
            EXPECT_NE(e, nullptr) << req.text.toStdString();
            if (e)
                e->txtSummary->setText(QStringLiteral("A's summary"));
            return platform::ModalAnswer{e ? 1 : 0, {}};
        });
        if (told)
            answers.then(0);
        w.actContentEditExecute();
        said << answers.texts();
    }
    void leave() override { w.actAppExitExecute(); }
    TfrmIdeasManager w;
};

class SubmissionsWindow : public AsWindow {
public:
    SubmissionsWindow(Studio& s, const std::string& file) : w(s.w.tools().windowLinks()) { EXPECT_TRUE(w.LoadSubmissionsFile(file)); }
    void deleteRow(int row) override
    {
        select(w, w.lvSubmissions, row);
        ScriptedAnswerer yes;
        yes.then(6);
        w.action(QStringLiteral("actSubDelete"))->trigger();
        said << yes.texts();
    }
    void changeRow(int row, bool told) override
    {
        select(w, w.lvSubmissions, row);
        ScriptedAnswerer answers;
        answers.then([](platform::ModalRequest& req) {
            auto* e = qobject_cast<TfrmDLGSubmissionEditor*>(req.dialog);
            EXPECT_NE(e, nullptr) << req.text.toStdString();
            if (e)
                e->seHitsCount->setValue(77);
            return platform::ModalAnswer{e ? 1 : 0, {}};
        });
        if (told)
            answers.then(0);
        w.action(QStringLiteral("actSubEdit"))->trigger();
        said << answers.texts();
    }
    void leave() override { w.tmrAutoSaveTimer(); }
    TfrmSubmission w;
};

QByteArray registered(const char* guid, const char* title)
{
    return QByteArray("[") + guid + "]\r\nTitle=" + title + "\r\nAuthor=Me\r\nSummary=\r\nTags=\r\nFilename=" +
           S(testenv::path(QStringLiteral("Works/%1.quil").arg(QLatin1String(title)))).c_str() + "\r\nNotesCount=0\r\n\r\n";
}

QByteArray idea(const char* guid, const char* title)
{
    return QByteArray("[") + guid + "]\r\nIdeaComplete=0\r\nStatus=Idea\r\nTitle=" + title +
           "\r\nSummary=s\r\nTags=T\r\nForeColor=clBlack\r\nBackColor=clWindow\r\n\r\n";
}

QByteArray submission(const char* guid, const char* work)
{
    return QByteArray("[") + guid + "]\r\nGUID=" + guid + "\r\nPublisherName=Harbour\r\nPublisherGUID=\r\n" +
           "Date=01/02/2025\r\nDaysOut=0\r\nStatus=Ongoing\r\nResponseDate=01/02/2025\r\n" +
           "ResponseType_Rejected=0\r\nResponseType_Sold=0\r\nResponseType_Published=0\r\nComments=0\r\n" +
           "Likes=0\r\nHits=0\r\nPaid=0\r\nWorkName=" + work + "\r\nWorkGUID=\r\nResponseGained=0\r\nPostingURL=\r\n\r\n";
}

const QByteArray kList = "[Contents]\r\nCount=2\r\n1={A}\r\n2={B}\r\n\r\n";

// What B, the other copy, does to the document: each through the routine its program writes with.
enum class TOther { Adds, ChangesA, DeletesB };

struct TKind {
    const char* Name;
    QString File;
    QByteArray Text;
    const char* WidthsSection;
    // The key B's change of {A} writes, and the key A's change (in its editor) writes; none for a
    // window without an editor.
    const char* OthersKey;
    const char* OwnKey;
    std::function<std::unique_ptr<AsWindow>(Studio&, const std::string&)> Open;
};

std::vector<TKind> kinds()
{
    const QByteArray header = "[Header]\r\nCreatedOn=01/02/2025 10:00:00\r\n\r\n";
    return {
        {"works registry", QStringLiteral("Config/Works%1.qlrDOC"),
         header + kList + registered("{A}", "Alpha") + registered("{B}", "Beta"), "Options", "Title", nullptr,
         [](Studio& s, const std::string& f) { return std::make_unique<RegistryWindow>(s, f); }},
        {"ideas", QStringLiteral("Ideas/Ideas%1.qliDOC"), header + kList + idea("{A}", "Lantern") + idea("{B}", "Tide"),
         "Options", "Tags", "Summary",
         [](Studio& s, const std::string& f) { return std::make_unique<IdeasWindow>(s, f); }},
        {"submissions", QStringLiteral("Subs/Subs%1.qlsDOC"),
         "[Header]\r\nCreatedDate=01/02/2025 10:00:00\r\n\r\n" + kList + submission("{A}", "Alpha") + submission("{B}", "Beta"),
         "Columns", "PostingURL", "Hits",
         [](Studio& s, const std::string& f) { return std::make_unique<SubmissionsWindow>(s, f); }},
    };
}

// B's change, made in this (child) process through a document of its own session, as B's program
// makes it: a work registered, a record added, changed or deleted in B's window.
bool otherCopyWrites(const TKind& kind, const std::string& file, TOther what, const std::function<void()>& between)
{
    TSharedDocuments session;
    const TBigIniFile asRead(file);
    TToolDocumentEdit edit(session.Of(file), asRead, kind.WidthsSection, {});
    edit.NoteRecordShown("{A}");
    TStrings rows;
    asRead.ReadNumberedList("Contents", rows);
    between();
    if (std::string(kind.Name) == "works registry" && what == TOther::Adds) {
        const QString work = testenv::writeFile(QStringLiteral("Works/Nova.quil"),
                                                "[Properties]\r\nGUID={N}\r\nTitle=Nova\r\n[ChapterList]\r\nCount=0\r\n");
        RegisterWork(session.Of(file), S(work), TRegisterWorkHooks{});
        return !session.Of(file).Changed();
    }
    switch (what) {
    case TOther::Adds:
        edit.Edited().WriteString("{N}", "Title", "Nova");
        rows.push_back("{N}");
        break;
    case TOther::ChangesA:
        edit.Edited().WriteString("{A}", kind.OthersKey, "B's value");
        break;
    case TOther::DeletesB:
        edit.Document().EraseSection("{B}");
        rows.erase(std::find(rows.begin(), rows.end(), "{B}"));
        break;
    }
    return edit.Write(rows, {}) && !session.Of(file).Changed();
}

// Runs B in another process: its whole change before A goes on, or (`interleaved`) its reading of
// the document first and its write once A's `act` has saved. The exit code: 0 written, 2 written
// with the writer told of something not written, 1 failed.
int runOtherCopy(const TKind& kind, const std::string& file, TOther what, bool interleaved, const std::function<void()>& act)
{
    int ready[2], go[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(go), 0);
    const pid_t b = ::fork();
    if (b == 0) {
        static bool told = false;
        SetUserMessageHandler([](const UserMessage&) {
            told = true;
            return false;
        });
        const bool written = otherCopyWrites(kind, file, what, [&] {
            char c = 0;
            if (interleaved && (::write(ready[1], "r", 1) != 1 || ::read(go[0], &c, 1) != 1))
                ::_exit(1);
        });
        ::_exit(!written ? 1 : told ? 2 : 0);
    }
    char c = 0;
    if (interleaved) {
        EXPECT_EQ(::read(ready[0], &c, 1), 1);
        act();
        EXPECT_EQ(::write(go[1], "g", 1), 1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(b, &status, 0), b);
    if (!interleaved)
        act();
    for (const int fd : {ready[0], ready[1], go[0], go[1]})
        ::close(fd);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TStrings contents(const std::string& file)
{
    TStrings list;
    TBigIniFile(file).ReadNumberedList("Contents", list);
    return list;
}

} // namespace

// Each row: what B does, what A does in its window, the list the file ends with, and what it holds
// of the records; in both orders.
TEST(TwoCopiesDocuments, EachCopysChangeOfADocumentAWindowKeepsIsInTheFile)
{
    enum class TOwn { Nothing, DeletesA, ChangesB, ChangesA };
    const struct {
        const char* what;
        TOther other;
        TOwn own;
        TStrings listed;
    } rows[] = {
        {"B adds, A leaves", TOther::Adds, TOwn::Nothing, {"{A}", "{B}", "{N}"}},
        {"B adds, A deletes another", TOther::Adds, TOwn::DeletesA, {"{B}", "{N}"}},
        {"B changes what A deletes", TOther::ChangesA, TOwn::DeletesA, {"{B}"}},
        {"B deletes what A changes", TOther::DeletesB, TOwn::ChangesB, {"{A}"}},
        {"both change one record", TOther::ChangesA, TOwn::ChangesA, {"{A}", "{B}"}},
    };
    int runs = 0;
    for (const TKind& kind : kinds())
        for (const auto& row : rows)
            for (const bool interleaved : {false, true}) {
                // The registry's window changes no record: B's change of one is the registration of
                // its work, which lists it again whatever A deleted.
                if (!kind.OwnKey && (row.own != TOwn::Nothing && row.other != TOther::Adds))
                    continue;
                SCOPED_TRACE(std::string(kind.Name) + ": " + row.what + (interleaved ? ", B writing after A's save" : ", B first"));
                Studio studio;
                // A document of its own each time: no earlier copy of another run stands beside it.
                const std::string file = S(testenv::writeFile(kind.File.arg(++runs), kind.Text));
                ScriptedAnswerer boxes;
                int other = -1;
                QString said;
                {
                    std::unique_ptr<AsWindow> a = kind.Open(studio, file);
                    other = runOtherCopy(kind, file, row.other, interleaved, [&] {
                        switch (row.own) {
                        case TOwn::Nothing: break;
                        case TOwn::DeletesA: a->deleteRow(0); break;
                        case TOwn::ChangesA: a->changeRow(0, false); break;
                        case TOwn::ChangesB: a->changeRow(1, !interleaved); break;
                        }
                    });
                    a->leave();
                    said = (a->said + boxes.texts()).join(QLatin1Char('\n'));
                }
                EXPECT_NE(other, 1) << "B's write was made";
                const TBigIniFile onDisk(file);
                EXPECT_EQ(contents(file), row.listed);
                for (const char* guid : {"{A}", "{B}", "{N}"}) {
                    const bool listed = std::find(row.listed.begin(), row.listed.end(), guid) != row.listed.end();
                    EXPECT_EQ(onDisk.HasSection(guid), listed) << guid << " is there exactly when it is listed";
                }
                if (row.other == TOther::Adds) {
                    EXPECT_EQ(onDisk.ReadString("{N}", "Title", ""), "Nova");
                }
                if (row.own == TOwn::ChangesA) {
                    EXPECT_EQ(onDisk.ReadString("{A}", kind.OthersKey, ""), "B's value");
                    EXPECT_EQ(onDisk.ReadString("{A}", kind.OwnKey, ""),
                              std::string(kind.OwnKey) == "Hits" ? "77" : "A's summary");
                }
                if (row.other == TOther::ChangesA && row.own == TOwn::Nothing) {
                    EXPECT_EQ(onDisk.ReadString("{A}", kind.OthersKey, ""), "B's value");
                }
                // A change of a record the other copy deleted first is said to the copy that made it.
                const bool aTold = said.contains(QStringLiteral("deleted these records"));
                if (row.own == TOwn::ChangesB) {
                    EXPECT_EQ(aTold, !interleaved);
                }
                if (row.own == TOwn::DeletesA && row.other == TOther::ChangesA) {
                    EXPECT_EQ(other, interleaved ? 2 : 0) << "B is told when its change meets the deletion";
                }
            }
}

namespace {

// Another copy stopped inside its write of the file: a process holding the lock beside it.
class StoppedCopy {
public:
    explicit StoppedCopy(const std::string& file) : lockName_(file + ".lock")
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(lockName_.c_str(), O_RDWR | O_CREAT, 0644);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(ready[1], "x", 1) != 1)
                ::_exit(1);
            ::raise(SIGSTOP);
            ::_exit(0);
        }
        char held = 0;
        int status = 0;
        holding_ = ::read(ready[0], &held, 1) == 1 && ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~StoppedCopy() { End(); }
    bool Holding() const { return holding_; }
    // The copy is gone, and with it its lock.
    void End()
    {
        if (pid_ <= 0)
            return;
        int status = 0;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    std::string lockName_;
    pid_t pid_ = -1;
    bool holding_ = false;
};

// The document of a kind listing {A}, {B} and {N}, written as its own file.
std::string listedThree(const TKind& kind, int run)
{
    const std::string file = S(testenv::writeFile(kind.File.arg(run), kind.Text + "[{N}]\r\nTitle=Nova\r\n\r\n"));
    TBigIniFile listed(file);
    listed.WriteNumberedList("Contents", {"{A}", "{B}", "{N}"});
    EXPECT_TRUE(listed.UpdateFile());
    return file;
}

} // namespace

// B is stopped inside its write of the document (it holds the lock beside the file): A deletes a
// record and leaves its window at once, nothing said yet; the write waits in A's program, is said
// once it has waited as long as a write may, and lands once B is gone, B's own record kept.
TEST(TwoCopiesDocuments, AWindowsWriteWaitsForACopyStoppedInsideItsWrite)
{
    for (const TKind& kind : kinds()) {
        SCOPED_TRACE(kind.Name);
        Studio studio;
        const std::string file = listedThree(kind, 0);
        std::unique_ptr<AsWindow> a = kind.Open(studio, file);
        StoppedCopy other(file);
        ASSERT_TRUE(other.Holding());

        ScriptedAnswerer answers;
        a->deleteRow(0);
        a->leave();
        EXPECT_EQ(a->said.size(), 1) << "only the question of the delete";
        a.reset();
        EXPECT_TRUE(answers.asked().empty());
        EXPECT_EQ(contents(file), (TStrings{"{A}", "{B}", "{N}"})) << "not written while B holds the file";
        EXPECT_TRUE(studio.w.tmrSharedWrites->isActive()) << "the write is tried again";
        testenv::clock().advance(sharedwrites::kGiveUpMs);
        answers.then(0);
        studio.w.tmrSharedWritesTimer();
        ASSERT_EQ(answers.asked().size(), 1u);
        EXPECT_TRUE(answers.asked()[0].text.contains(Q(file))) << answers.asked()[0].text.toStdString();

        other.End();
        studio.w.tmrSharedWritesTimer();
        EXPECT_FALSE(studio.w.tmrSharedWrites->isActive());
        EXPECT_EQ(contents(file), (TStrings{"{B}", "{N}"}));
        EXPECT_FALSE(TBigIniFile(file).HasSection("{A}"));
        EXPECT_EQ(TBigIniFile(file).ReadString("{N}", "Title", ""), "Nova");
    }
}

// A's window wrote a delete while B held the document, and closed; when the program closes the write
// is still not made (B went, and the file cannot be locked now). The close asks, naming the file and
// what would be lost: Yes waits again and writes it, No closes without it, and nothing writes the
// file after the close.
TEST(TwoCopiesDocuments, AWindowsWriteLeftWaitingIsWrittenOrAskedAboutAtTheClose)
{
    int runs = 0;
    for (const TKind& kind : kinds())
        for (const bool waitAgain : {true, false}) {
            SCOPED_TRACE(std::string(kind.Name) + (waitAgain ? ": wait again" : ": close without it"));
            const std::string file = listedThree(kind, 100 + ++runs);
            const QString lockName = Q(file + ".lock");
            {
                Studio studio;
                std::unique_ptr<AsWindow> a = kind.Open(studio, file);
                StoppedCopy other(file);
                ASSERT_TRUE(other.Holding());
                a->deleteRow(0);
                a->leave();
                a.reset();
                other.End();
                ASSERT_TRUE(QFile::remove(lockName) && QDir().mkdir(lockName));

                ScriptedAnswerer answers;
                answers.then([&](platform::ModalRequest&) {
                    EXPECT_TRUE(QDir().rmdir(lockName));
                    return platform::ModalAnswer{waitAgain ? QMessageBox::Yes : QMessageBox::No, {}};
                });
                studio.w.FormClose();
                ASSERT_EQ(answers.asked().size(), 1u) << answers.texts().join(QLatin1Char('\n')).toStdString();
                const QString asked = answers.asked()[0].text;
                EXPECT_TRUE(asked.contains(lockName) && asked.contains(QStringLiteral("[{A}]")) &&
                            asked.contains(QStringLiteral("[Contents]")))
                    << asked.toStdString();
            }
            EXPECT_EQ(contents(file), waitAgain ? TStrings({"{B}", "{N}"}) : TStrings({"{A}", "{B}", "{N}"}));
            EXPECT_EQ(TBigIniFile(file).HasSection("{A}"), !waitAgain);
        }
}
