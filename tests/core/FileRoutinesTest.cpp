/*
 * Checks the path, identity, temporary-file, search, copy, trash and file-state routines against
 * real files under the test home. The path tests are tables of input and expected output; most
 * others lay out files, call a routine and then look at the disk through Qt or POSIX calls, so the
 * routine does not vouch for itself. Questions to the user are answered in advance by a
 * ScriptedAnswerer, and a FileSizeLimit makes writes fail where a full disk is wanted. The
 * temporary-file tests share a folder named from the user and process ids, and two of them need it
 * absent or empty when they start.
 */
#include "core/FileRoutines.h"

#include "harness/FileSizeLimit.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string str(const QString& s) { return s.toStdString(); }

// Append mode opens the file for writing without emptying it, so the content survives and only the
// time changes. A failed ASSERT leaves just this helper; the calling test goes on.
void setModified(const QString& file, const QDateTime& t)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::Append));
    ASSERT_TRUE(f.setFileTime(t, QFileDevice::FileModificationTime));
}

// Takes the list by value, so the caller's list keeps the order in which the files were found.
// Capitals sort before small letters, which is why B.SNIP stands ahead of a.snip in the expected
// lists.
TStrings sorted(TStrings v)
{
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST(PathRoutines, AddBackslashAndPathInFolder)
{
    // An empty path stays empty; a separator added to it would turn "no folder" into the root.
    const struct {
        std::string in, out;
    } slash[] = {{"", ""}, {"/home/anna", "/home/anna/"}, {"/home/anna/", "/home/anna/"}, {"Novels", "Novels/"}};
    for (const auto& c : slash)
        EXPECT_EQ(AddBackslash(c.in), c.out) << c.in;

    // What follows the last separator moves to the new folder, joined by exactly one separator
    // whether or not the folder brings its own. A path that ends in a separator has no file name,
    // so only the folder comes back.
    EXPECT_EQ(PathInFolder("/home/anna/Book.quil", "/backup"), "/backup/Book.quil");
    EXPECT_EQ(PathInFolder("Book.quil", "/backup/"), "/backup/Book.quil");
    EXPECT_EQ(PathInFolder("/home/anna/", "/backup"), "/backup/");
}

TEST(PathRoutines, LastFolderName)
{
    // Whatever follows the last separator is dropped before the name is taken, so a caller that
    // means a folder must pass it with its separator or it gets the parent's name.
    const struct {
        std::string in, out;
    } cases[] = {
        {"/home/anna/Novels/", "Novels"},          // a folder with its separator
        {"/home/anna/Novels/Book.quil", "Novels"}, // a file in that folder: the same name
        {"/home/anna/Novels", "anna"},             // no separator: counts as a file path
        {"/", ""},                                 // the root
        {"Book.quil", ""},                         // a bare name
        {"", ""},
        {"/home/ My Novels /x.txt", "My Novels"},  // trimmed
    };
    for (const auto& c : cases)
        EXPECT_EQ(LastFolderName(c.in), c.out) << c.in;
}

TEST(PathRoutines, ShortenPath)
{
    // The short form is the first 15 characters, "...", then the last folder and the file name:
    // "/home/anna/Docu" + "..." + "/Novels/Book.quil", 35 characters. A path is left alone only
    // while it is shorter than the limit.
    const std::string path = "/home/anna/Documents/Novels/Book.quil"; // 37 characters
    EXPECT_EQ(ShortenPath(path, 38), path);
    EXPECT_EQ(ShortenPath(path, 37), "/home/anna/Docu.../Novels/Book.quil"); // exactly MaxLen shortens
    // The limit decides whether to shorten, not how long the result is: without a folder the whole
    // name still follows the dots, so 25 characters with a limit of 10 become 44.
    EXPECT_EQ(ShortenPath("averyveryverylongname.txt", 10), "averyveryverylo.../averyveryverylongname.txt");
    // Characters are counted, not bytes: 19 characters in 27 bytes stay as they are.
    const std::string umlauts = "/ä/ö/ü/Bücher/ä.ö";
    // Guards the sample itself: unless its byte count exceeds the limit, a routine that counts
    // bytes would pass the next check too.
    ASSERT_GT(umlauts.size(), 20u);
    EXPECT_EQ(ShortenPath(umlauts, 20), umlauts);
    // A multi-byte character inside the first 15 is kept whole.
    EXPECT_EQ(ShortenPath("/Ärger/Äpfel/Öl/Über/Datei.txt", 20), "/Ärger/Äpfel/Öl.../Über/Datei.txt");
}

TEST(Identity, GuidFormAndUniqueness)
{
    // Anchored at both ends and limited to capital hex digits, so a form without braces or in
    // small letters does not match.
    const QRegularExpression form(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const std::string a = NewGUIDString();
    const std::string b = NewGUIDString();
    // 32 digits, 4 hyphens and 2 braces.
    EXPECT_EQ(a.size(), 38u);
    EXPECT_TRUE(form.match(QString::fromStdString(a)).hasMatch()) << a;
    EXPECT_TRUE(form.match(QString::fromStdString(b)).hasMatch()) << b;
    EXPECT_NE(a, b);
}

TEST(Identity, MachineAndUserNames)
{
    // The machine name can be compared with Qt's answer. The user name depends on the account that
    // runs the tests, so it only has to be there.
    EXPECT_EQ(GetMachineName(), str(QSysInfo::machineHostName()));
    EXPECT_FALSE(GetWindowsUserName().empty());
}

TEST(ShellFolders, NamesMapToTheUsersFolders)
{
    // Names are matched without regard to case, as "personal" shows, and the folders come back
    // with a closing separator. An unknown name gives "/" alone, so a file name appended to it
    // would land in the root.
    const struct {
        std::string name;
        QString expected;
    } cases[] = {
        {"AppData", testenv::path(QStringLiteral(".config/"))},
        {"Personal", testenv::path(QStringLiteral("Documents/"))},
        {"My Pictures", testenv::path(QStringLiteral("Pictures/"))},
        {"personal", testenv::path(QStringLiteral("Documents/"))},
        {"NoSuchFolder", QStringLiteral("/")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetShellFolder(c.name), str(c.expected)) << c.name;
}

TEST(TempFiles, PrivateFolderIsMadeOnceWithOwnerOnlyAccess)
{
    const std::string folder = GetTempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The closing separator is cut off first: QFileInfo takes what follows the last slash as the
    // file name, so with the slash absolutePath would give the folder itself and not its parent.
    EXPECT_EQ(str(QFileInfo(QString::fromStdString(folder.substr(0, folder.size() - 1))).absolutePath()),
              str(QDir::tempPath()));
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions; 0700 gives group
    // and others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second call has to accept the folder the first one made instead of refusing it as already
    // there.
    EXPECT_EQ(GetTempFolder(), folder);
}

TEST(TempFiles, FolderPlantedByAnotherIsNotUsed)
{
    // Builds the very name the routine will want and occupies it with a link. This must come
    // before any GetTempFolder call in the test, since QFile::link fails when the name exists.
    const QString name = QDir::tempPath() + QStringLiteral("/quillaro-%1-%2").arg(getuid()).arg(getpid());
    QDir().mkpath(testenv::path(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QFile::link(testenv::path(QStringLiteral("elsewhere")), name));
    EXPECT_EQ(GetTempFolder(), "");
    EXPECT_EQ(WriteTempFile(".html", "page"), "");
    // The link leads to a folder the test itself made and could write to, so its emptiness shows
    // that nothing went through the link.
    EXPECT_TRUE(QDir(testenv::path(QStringLiteral("elsewhere"))).isEmpty());
}

TEST(TempFiles, TemporaryFilesAreNewPrivateAndCarryTheExtension)
{
    const std::string a = WriteTempFile(".html", "<p>a</p>");
    const std::string b = WriteTempFile(".html", "<p>b</p>");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    for (const std::string& n : {a, b}) {
        const QFileInfo info(QString::fromStdString(n));
        // absolutePath has no closing separator while GetTempFolder does, hence the added "/".
        EXPECT_EQ(str(info.absolutePath()) + "/", GetTempFolder());
        EXPECT_TRUE(info.fileName().startsWith(QLatin1Char('~'))) << n;
        EXPECT_TRUE(info.fileName().endsWith(QLatin1String(".html"))) << n;
        struct stat st {};
        ASSERT_EQ(::stat(n.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << n;
    }
    // Read after both files were written, so the second call cannot have overwritten the first
    // file.
    EXPECT_EQ(testenv::readFile(QString::fromStdString(a)), QByteArray("<p>a</p>"));
    EXPECT_EQ(QDir(QString::fromStdString(GetTempFolder())).entryList(QDir::Files).size(), 2) << "nothing else left";
}

TEST(TempFiles, ANewPrivateFileIsNeverWrittenThroughWhatIsThere)
{
    // The link's target is an ordinary file this user may write, so it stays intact only if the
    // routine refuses a name that is already taken.
    const QString victim = testenv::writeFile(QStringLiteral("victim.txt"), "mine");
    const std::string link = GetTempFolder() + "Progress42.html";
    ASSERT_TRUE(QFile::link(victim, QString::fromStdString(link)));
    EXPECT_FALSE(WriteNewPrivateFile(link, "report"));
    EXPECT_EQ(testenv::readFile(victim), QByteArray("mine"));

    // The same call under a free name succeeds, which shows that the refusal above came from the
    // link and not from the folder.
    const std::string fresh = GetTempFolder() + "Progress43.html";
    ASSERT_TRUE(WriteNewPrivateFile(fresh, "report"));
    struct stat st {};
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(testenv::readFile(QString::fromStdString(fresh)), QByteArray("report"));
}

// Lays out a small library before each test, with extensions in both cases, one shorter and one
// longer than .snip, a name without any, hidden files and folders, and a subfolder. root is set in
// SetUp without a closing separator, and p() relies on that to build the paths expected from a
// search.
class FindFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* f : {"a.snip", "B.SNIP", "c.sni", "d.snippet", "noext", ".hidden.snip", "sub/e.snip",
                              ".hiddendir/f.snip"})
            testenv::writeFile(QStringLiteral("lib/") + QLatin1String(f), "x");
        root = str(testenv::path(QStringLiteral("lib")));
    }
    std::string p(const std::string& rel) const { return root + "/" + rel; }
    std::string root;
};

TEST_F(FindFilesTest, ExtensionListIsASubstringTest)
{
    // A file matches when its extension occurs somewhere in the list, ignoring case: ".sni" lies
    // within " .snip ", so c.sni is found, but ".snippet" does not, so d.snippet is not. A name
    // without an extension comes only with "*.*", and hidden files and folders do not come even
    // then.
    const struct {
        std::string extensions;
        bool recurse;
        TStrings expected;
    } cases[] = {
        {" .snip ", false, {p("B.SNIP"), p("a.snip"), p("c.sni")}},
        {" .snip ", true, {p("B.SNIP"), p("a.snip"), p("c.sni"), p("sub/e.snip")}},
        {"*.*", false, {p("B.SNIP"), p("a.snip"), p("c.sni"), p("d.snippet"), p("noext")}},
        {"*.*", true, {p("B.SNIP"), p("a.snip"), p("c.sni"), p("d.snippet"), p("noext"), p("sub/e.snip")}},
        {" .quil .qlSeries ", true, {}},
    };
    for (const auto& c : cases) {
        TStrings found;
        // Finding nothing is still a success: the last row expects true with an empty list.
        EXPECT_TRUE(FindFiles(root, found, c.extensions, c.recurse));
        EXPECT_EQ(sorted(found), c.expected) << c.extensions << " recurse " << c.recurse;
    }
}

TEST_F(FindFilesTest, AppendsToTheListAndSurvivesLinkLoops)
{
    // The link leads from the subfolder back to the root, so a search that followed it would meet
    // a.snip again on every turn; the count of one below rules that out.
    ASSERT_TRUE(QFile::link(QString::fromStdString(root), QString::fromStdString(p("sub/loop"))));
    TStrings found {"kept"};
    // The root carries a separator here, and the count against p("a.snip") also shows that no
    // doubled slash gets into the results.
    EXPECT_TRUE(FindFiles(root + "/", found, ".SNIP", true));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), "kept");
    EXPECT_EQ(std::count(found.begin(), found.end(), p("a.snip")), 1);

    // A missing folder counts as a search without results, not as a failure, and the list passed
    // in keeps its entries.
    TStrings none {"kept"};
    EXPECT_TRUE(FindFiles(p("missing"), none, "*.*", true));
    EXPECT_EQ(none, TStrings {"kept"});
}

TEST(FileCopies, CopyKeepsContentAndModificationTime)
{
    const QString src = testenv::writeFile(QStringLiteral("Book.quil"), "[Project]\r\nTitle=Book\r\n");
    // A fixed time long past, so a copy stamped with the current time cannot match.
    const QDateTime stamp(QDate(2020, 1, 2), QTime(3, 4, 6));
    setModified(src, stamp);
    // The old content is 24 bytes and the new one 23, so a copy that wrote over the target without
    // cutting it would leave a byte behind.
    const QString dst = testenv::writeFile(QStringLiteral("copy/Book.quil"), "older and longer content");
    ASSERT_TRUE(CopyFileKeepTime(str(src), str(dst)));
    EXPECT_EQ(testenv::readFile(dst), QByteArray("[Project]\r\nTitle=Book\r\n"));
    EXPECT_EQ(QFileInfo(dst).lastModified(), stamp);

    // Failures leave the target as it was.
    EXPECT_FALSE(CopyFileKeepTime(str(testenv::path(QStringLiteral("missing"))), str(dst)));
    EXPECT_EQ(testenv::readFile(dst), QByteArray("[Project]\r\nTitle=Book\r\n"));
    // A plain file stands where the target path needs a folder, so the target cannot be created.
    testenv::writeFile(QStringLiteral("plainfile"), "x");
    EXPECT_FALSE(CopyFileKeepTime(str(src), str(testenv::path(QStringLiteral("plainfile/Book.quil")))));
}

TEST(FileCopies, AFullDiskKeepsTheOldTargetAndSaysWhy)
{
    // A copy smaller than one write and one of many writes: both stop at the limit.
    for (const int size : {3000, 300000}) {
        const QString src = testenv::writeFile(QStringLiteral("Big.quil"), QByteArray(size, 'n'));
        const QString dst = testenv::writeFile(QStringLiteral("copies/Big.quil"), "the author's older copy");
        std::string why;
        bool copied = true;
        {
            // The limit is confined to this block, so the files set up before it and the checks
            // after it are not affected.
            FileSizeLimit disk(1024);
            copied = CopyFileKeepTime(str(src), str(dst), &why);
        }
        EXPECT_FALSE(copied) << size;
        EXPECT_EQ(testenv::readFile(dst), QByteArray("the author's older copy")) << size;
        // Hidden files are listed as well, because a leftover temporary file could have a name
        // with a leading dot.
        EXPECT_EQ(QDir(testenv::path(QStringLiteral("copies"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Big.quil")})
            << "no temporary file is left";
        EXPECT_EQ(why, "Cannot write " + str(dst) + ": " + str(FileSizeLimit::reason())) << size;
    }
}

TEST(Trash, MovesToTheUsersTrashEvenWithoutADataFolder)
{
    // Qt drops the file into "./files/" when the data folder is missing; it must reach the trash.
    ASSERT_TRUE(QDir(testenv::path(QStringLiteral(".local/share"))).removeRecursively());
    const QString file = testenv::writeFile(QStringLiteral("Series.qlSeries"), "x");
    EXPECT_TRUE(DeleteToRecycleBin(str(file), true, false));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo::exists(testenv::path(QStringLiteral(".local/share/Trash/files/Series.qlSeries"))));
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + QStringLiteral("/files/Series.qlSeries")));
}

TEST(Trash, DeleteForGoodConfirmAndMissing)
{
    const QString gone = testenv::writeFile(QStringLiteral("report.csv"), "x");
    // With the second argument false the file is removed outright, so it must not turn up in the
    // trash either.
    EXPECT_TRUE(DeleteToRecycleBin(str(gone), false, false));
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_FALSE(QFileInfo::exists(testenv::path(QStringLiteral(".local/share/Trash/files/report.csv"))));

    EXPECT_FALSE(DeleteToRecycleBin(str(testenv::path(QStringLiteral("missing.csv"))), true, false));

    const QString asked = testenv::writeFile(QStringLiteral("asked.csv"), "x");
    ScriptedAnswerer answers;
    // The answers are used in order, one to a question: the first call is declined and leaves the
    // file, the second deletes it.
    answers.then(QMessageBox::No).then(QMessageBox::Yes);
    EXPECT_FALSE(DeleteToRecycleBin(str(asked), true, true));
    EXPECT_TRUE(QFileInfo::exists(asked));
    EXPECT_TRUE(DeleteToRecycleBin(str(asked), true, true));
    EXPECT_FALSE(QFileInfo::exists(asked));
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_TRUE(answers.asked()[0].text.contains(QLatin1String("asked.csv")));
}

TEST(FileState, InUseWhenAnotherHandleHoldsALock)
{
    EXPECT_FALSE(IsFileInUse(str(testenv::path(QStringLiteral("missing.quil")))));
    const QString file = testenv::writeFile(QStringLiteral("Book.quil"), "x");
    EXPECT_FALSE(IsFileInUse(str(file)));
    // An flock lock belongs to the open file description, so it conflicts with a lock tried
    // through another descriptor even in the same process. That lets the test play the other
    // program.
    const int holder = ::open(file.toLocal8Bit().constData(), O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(IsFileInUse(str(file)));
    ::close(holder);
    // Closing the only descriptor released the lock, so the file is free again with no explicit
    // unlock.
    EXPECT_FALSE(IsFileInUse(str(file)));
    EXPECT_EQ(testenv::readFile(file), QByteArray("x")); // the test changes nothing
    EXPECT_TRUE(IsFileInUse(str(testenv::home()))); // a folder cannot be opened for writing
}

TEST(FileState, FileDateTimeOfMissingFileIsNow)
{
    // The two readings of the time are equal only because the clock the tests install stands
    // still.
    EXPECT_EQ(FileDateTime(str(testenv::path(QStringLiteral("missing")))), platform::clock().now());
    const QString file = testenv::writeFile(QStringLiteral("made"), "x");
    const QDateTime made = FileDateTime(str(file));
    // The file system stamps a new file with the system's time, not with that of platform::clock,
    // so the comparison uses the real time and allows a minute.
    EXPECT_LE(std::abs(made.secsTo(QDateTime::currentDateTime())), 60);
}

TEST(FileState, FileAgeInWholeDays)
{
    const QDateTime now = platform::clock().now(); // 2025-03-10 09:30:00
    const QString file = testenv::writeFile(QStringLiteral("old.zip"), "x");
    // Ages are rounded down to whole days. Two days ago plus one second is 09:30:01 on 8 March,
    // kept as 09:30:00 and so exactly 2 days old; plus two seconds is 09:30:02, two seconds short
    // of 2 days, and gives 1.
    const struct {
        QDateTime written;
        int days;
    } cases[] = {
        {now.addSecs(-1), 0},
        {now.addDays(-3).addSecs(-3600), 3},
        {now.addDays(-2).addSecs(1), 2}, // an odd second is stored as the even one before it
        {now.addDays(-2).addSecs(2), 1},
        {now.addSecs(3600), 0},          // written in the future
    };
    for (const auto& c : cases) {
        setModified(file, c.written);
        EXPECT_EQ(FileAgeDays(str(file)), c.days) << c.written.toString(Qt::ISODate).toStdString();
    }
    // A time in the future gives 0 rather than a negative age, so -1 stands for a missing file
    // alone.
    EXPECT_EQ(FileAgeDays(str(testenv::path(QStringLiteral("missing")))), -1);
}

