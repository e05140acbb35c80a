// FTP upload of the work: stored log-ins, the connection rules, the transfer against a local
// server, the upload window and the timed upload.
#include "FtpTestServer.h"
#include "ProjectsTestSupport.h"

#include "core/ArchiveRoutines.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "window/uNotify.h"
#include "platform/Credentials.h"
#include "projects/FtpSettings.h"
#include "projects/FtpUpload.h"
#include "projects/uDLGFTPBackup.h"
#include "harness/SettingsOnDisk.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

namespace {

// The tests search for both values as plain substrings, so they must be text that would not turn
// up by chance in captions, panels or ini files. The password also carries an ampersand and a
// space, which storing and reading back have to keep.
const QString kUser = QStringLiteral("quill-author-77");
const QString kPass = QStringLiteral("Tr0ub4dor&3 x");
// The tests that go through the window or the timer expect the program to give exactly this name
// to the archive of Novel.quil, so the digits must agree with what the program produces while the
// tests run.
const QString kArchive = QStringLiteral("Novel - 10032025.zip");

// May be called repeatedly within a test, since mkpath accepts a folder that is already there. It
// does not empty the folder, so a second call still sees what the server stored.
QString serverRoot()
{
    const QString root = testenv::path(QStringLiteral("ftproot"));
    QDir().mkpath(root);
    return root;
}

// The expectation is not fatal: if protecting fails, the test is marked failed but goes on with
// whatever is in stored.
std::string protect(const QString& plain)
{
    std::string stored;
    EXPECT_TRUE(platform::protectText(S(plain), stored));
    return stored;
}

QString message(Studio& s) { return s.w.mainStatus().panelText(TMainStatus::PanelMessage); }

// Nothing the user is shown may carry the log-in.
void expectNoSecretShown(const ScriptedAnswerer& answers, Studio& s)
{
    // Checks each question asked so far and each status panel as it stands now. It has to come
    // last in a test to cover everything the test made the program show.
    for (const QString& secret : {kUser, kPass}) {
        for (const auto& a : answers.asked())
            EXPECT_FALSE(a.caption.contains(secret) || a.text.contains(secret) || a.value.contains(secret))
                << S(a.text);
        for (int i = 0; i < TMainStatus::PanelCount; ++i)
            EXPECT_FALSE(s.w.mainStatus().panelText(i).contains(secret)) << i;
    }
}

// Stored files keep the log-in only in the protected form.
void expectNoSecretStored(const QString& file)
{
    // Searching the raw bytes covers the whole file, whatever section or key a value might have
    // ended up under.
    const QByteArray bytes = testenv::readFile(file);
    EXPECT_FALSE(bytes.contains(kUser.toUtf8())) << S(file);
    EXPECT_FALSE(bytes.contains(kPass.toUtf8())) << S(file);
}

// The one work file inside an uploaded archive.
QStringList archiveEntries(const QString& archive)
{
    // The folder is shared by all calls and cleared first, so a file from an archive unpacked
    // earlier cannot pass for an entry of this one. Only files at the top level of the archive are
    // listed.
    const QString out = testenv::path(QStringLiteral("unzipped"));
    QDir(out).removeRecursively();
    // A failed unzip yields one odd entry rather than an empty list, so the caller's comparison
    // fails with a readable reason.
    if (!UnzipFile(S(archive), S(out)))
        return {QStringLiteral("<not an archive>")};
    return QDir(out).entryList(QDir::Files);
}

// Finds a port on which a connection should be refused: the system picks a free one for port 0,
// and the probe then lets it go. Nothing keeps it reserved, so use the number soon after the call.
int closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before close, because a QTcpServer that no longer listens reports port 0.
    const int port = probe.serverPort();
    probe.close();
    return port;
}

// A port on 127.0.0.1 that takes connections and never answers them, as a server that hangs does:
// the system completes each connection, and nothing ever reads or writes it.
class SilentServer {
public:
    SilentServer()
    {
        // Port 0 lets the system choose. If listening fails, port() gives 0, which the tests check
        // before they use the server.
        server_.listen(QHostAddress::LocalHost, 0);
        // Each connection is counted and held open, unread.
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            // Takes connections until nextPendingConnection returns null. The sockets are children
            // of server_, so they stay open until it is destroyed and the client sees no
            // disconnect that would end its wait early.
            while (server_.nextPendingConnection())
                ++connections_;
        });
    }
    int port() const { return server_.serverPort(); }
    // The connections made to it so far (counted while the program's messages run).
    int connections() const { return connections_; }

private:
    QTcpServer server_;
    int connections_ = 0;
};

// Every progress window of an upload now shown.
QList<QProgressDialog*> uploadsShown()
{
    // The object name tells the upload's window from other progress dialogs, and the visibility
    // test leaves out one that is closed but not yet deleted.
    QList<QProgressDialog*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QProgressDialog*>(w);
            progress && progress->isVisible() && progress->objectName() == QStringLiteral("dlgFtpProgress"))
            shown << progress;
    return shown;
}

// Fixture for the tests that need a real FTP server. Tests that use only SilentServer, or no
// server at all, are plain TESTs and so run without the Python library too.
class FtpServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the bodies need no check of
        // their own.
        if (!FtpTestServer::available())
            GTEST_SKIP() << "the FTP server library (python3-pyftpdlib) is not installed";
    }
};

// Returns null, with a failure recorded, when the window shown is not the FTP window. Callers must
// check the result before using it, and then answer 0 so that the command can end.
TfrmDLGFTPBackup* ftpWindow(platform::ModalRequest& req)
{
    auto* dlg = qobject_cast<TfrmDLGFTPBackup*>(req.dialog);
    EXPECT_NE(dlg, nullptr) << S(req.name);
    return dlg;
}

QPushButton* okButton(TfrmDLGFTPBackup& dlg) { return dlg.ButtonPanel1->button(QDialogButtonBox::Ok); }

} // namespace

// Covers one stored value at a time: decoding by form and kind, then writing with a usable key and
// without one.
TEST(FtpCredentials, StoredValuesReadInBothFormsAndDamageReadsEmpty)
{
    // Must be set before protect(), since the sealed value and the later reads depend on the same
    // key.
    platform::setCredentialKeyFile(testenv::path(QStringLiteral("config/Credentials.key")));
    const std::string sealed = protect(kPass);
    std::string damaged = sealed;
    // Replaces the last character with a different one and keeps the length: a final A becomes B,
    // and any other, say Q, becomes A. The text therefore differs from the sealed one whatever it
    // ended in.
    damaged.back() = damaged.back() == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string stored;
        TCredentialKind kind;
        std::string expected;
    };
    // The two older rows use a different shift for each kind, which is why the decoder has to be
    // told the kind. The protected row is recognised by its form.
    const Case cases[] = {
        {"protected", sealed, TCredentialKind::Password, S(kPass)},
        {"older user name", ShiftEncode(S(kUser), kFtpUserNameShift), TCredentialKind::UserName, S(kUser)},
        {"older password", ShiftEncode(S(kPass), kFtpPasswordShift), TCredentialKind::Password, S(kPass)},
        {"blank", "   ", TCredentialKind::Password, ""},
        {"damaged", damaged, TCredentialKind::Password, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeStoredCredential(c.stored, c.kind), c.expected) << c.name;
    // With equal shifts, the older rows above would pass even if the decoder mixed up the two
    // kinds.
    EXPECT_NE(kFtpUserNameShift, kFtpPasswordShift);

    TBigIniFile ini(p(QStringLiteral("Work.quil")));
    ASSERT_TRUE(WriteStoredCredential(ini, "Properties", "FTP_Password", S(kPass)));
    EXPECT_TRUE(platform::isProtectedText(ini.ReadString("Properties", "FTP_Password", "")));
    EXPECT_EQ(ReadStoredCredential(ini, "Properties", "FTP_Password", TCredentialKind::Password), S(kPass));

    // Without a usable key the value is left out rather than written in clear.
    platform::setCredentialKeyFile(testenv::path(QStringLiteral("Work.quil/none/Credentials.key")));
    // Puts Work.quil on disk as an ordinary file. The key path set just before runs through it as
    // if it were a folder, so no key can be read or created there.
    ini.UpdateFile();
    EXPECT_FALSE(WriteStoredCredential(ini, "Properties", "FTP_Password", S(kPass)));
    // The default "?" would come back if the key were absent. Getting an empty text shows that the
    // key is there and that the protected value written earlier has been replaced.
    EXPECT_EQ(ini.ReadString("Properties", "FTP_Password", "?"), "");
    // The key path is set through a free function and not on ini, so it would outlast this test if
    // it were not replaced here.
    platform::setCredentialKeyFile(QString());
}

// Follows the two steps that make up a connection: ReadFtpDefaults fills it from the settings,
// then ApplyProjectFtpSettings changes it in place from the work. Server, port and folder go by
// whether the key is present, the log-in by whether its decoded value is blank.
TEST(FtpCredentials, TheWorkOverridesTheSettingsByKeyPresenceAndNonBlankLogins)
{
    platform::setCredentialKeyFile(testenv::path(QStringLiteral("config/Credentials.key")));
    TBigIniFile settings(p(QStringLiteral("settings.ini")));
    settings.WriteString("Dialogs", "FTP_Server", "files.example");
    settings.WriteInteger("Dialogs", "FTP_Port", 2121);
    settings.WriteString("Dialogs", "FTP_Username", protect(QStringLiteral("global-user")));
    // The user name above is protected and the password here is shifted, so one settings file
    // mixes both forms and each value has to be recognised by itself.
    settings.WriteString("Dialogs", "FTP_Password", ShiftEncode("global-pass", kFtpPasswordShift));

    TFtpConnection plain = ReadFtpDefaults(settings, false);
    EXPECT_EQ(plain.Password, "") << "only the timed upload reads the settings' password";
    TFtpConnection c = ReadFtpDefaults(settings, true);
    EXPECT_EQ(c.Server, "files.example");
    EXPECT_EQ(c.Port, 2121);
    // No FTP_Directory was written to the settings, so this is the default folder.
    EXPECT_EQ(c.Directory, "/");
    EXPECT_EQ(c.UserName, "global-user");
    EXPECT_EQ(c.Password, "global-pass");

    TBigIniFile work(p(QStringLiteral("Work.quil")));
    work.WriteString("Properties", "FTP_Server", "");
    work.WriteString("Properties", "FTP_Directory", "/books");
    // Three spaces in the older form: the stored text is not empty, and only decoding shows that
    // it is blank. The check for blank must therefore come after decoding.
    work.WriteString("Properties", "FTP_UserName", ShiftEncode("   ", kFtpUserNameShift));
    work.WriteString("Properties", "FTP_Password", protect(QStringLiteral("work-pass")));
    // Works on the c already filled from the settings, so whatever the work does not override
    // stays. FTP_Port is left out of the work on purpose to show this with 2121.
    ApplyProjectFtpSettings(work, c);
    EXPECT_EQ(c.Server, "") << "a present but empty server still wins";
    EXPECT_EQ(c.Port, 2121) << "a missing key keeps the settings' value";
    EXPECT_EQ(c.Directory, "/books");
    EXPECT_EQ(c.UserName, "global-user") << "a blank user name does not override";
    EXPECT_EQ(c.Password, "work-pass");
    platform::setCredentialKeyFile(QString());
}

// Runs the transfer function directly, without a window, once for each row of a table, and
// compares the outcome, the place where the file lands and the wording of the reason.
TEST_F(FtpServerTest, UploadStoresTheBytesAndFailsWhenTheServerRefuses)
{
    const QString root = serverRoot();
    // Only books exists, so "/books" can be entered while "/nowhere/deeper" cannot.
    QDir(root).mkpath(QStringLiteral("books"));
    FtpTestServer server(root, kUser, kPass);
    ASSERT_NE(server.port(), 0);
    // The length 16 is given because the literal holds a zero byte, at which a plain C string
    // would end. The CR LF pair and the lone LF would be altered by a text-mode transfer, so equal
    // bytes show a binary one. The file is 16 x 5000 = 80000 bytes.
    const QByteArray bytes = QByteArray("PK\x03\x04\r\n\x00\xff binary\n", 16).repeated(5000);
    const std::string local = S(testenv::writeFile(QStringLiteral("out/") + kArchive, bytes));
    const std::string name = S(kArchive);

    SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    struct Case {
        const char* what;
        QString port;
        std::string directory;
        QString user;
        QString password;
        TFtpOutcome outcome;
        QString landsIn; // relative to the server's root
    };
    // Three rows end in Stored and five fail. A folder that cannot be entered is not a failure:
    // the file goes to the log-in folder. The folder with a line break ends the same way, and its
    // second line must not reach the server as a command.
    const Case cases[] = {
        {"into the folder", server.portText(), "/books", kUser, kPass, TFtpOutcome::Stored,
         QStringLiteral("books/") + kArchive},
        {"a missing folder leaves it in the log-in folder", server.portText(), "/nowhere/deeper", kUser, kPass,
         TFtpOutcome::Stored, kArchive},
        {"wrong password", server.portText(), "/", kUser, QStringLiteral("guess"), TFtpOutcome::LoginRefused, {}},
        {"no anonymous log-in", server.portText(), "/", QString(), QString(), TFtpOutcome::LoginRefused, {}},
        {"nobody listening", QString::number(closedPort()), "/", kUser, kPass, TFtpOutcome::Refused, {}},
        {"a server that never answers", QString::number(silent.port()), "/", kUser, kPass, TFtpOutcome::NoAnswer, {}},
        {"port out of range", QStringLiteral("70000"), "/", kUser, kPass, TFtpOutcome::NotTried, {}},
        {"folder that would add a command", server.portText(), "/books\r\nDELE x", kUser, kPass,
         TFtpOutcome::Stored, kArchive},
    };
    // Collects the distinct failure texts. The two refused log-ins share one, so five failing rows
    // give the four expected below.
    std::set<std::string> reasons;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both possible places are cleared before each row, or a file stored by an earlier row
        // could satisfy a later one.
        QFile::remove(root + QLatin1Char('/') + kArchive);
        QFile::remove(root + QStringLiteral("/books/") + kArchive);
        // The wait is shortened so that the silent server is given up at once.
        const TFtpResult r =
            FtpUploadFile("127.0.0.1", S(c.port), c.directory, name, local, S(c.user), S(c.password), TFtpWaits{1});
        EXPECT_EQ(r.Outcome, c.outcome) << r.Reason;
        if (r.Stored()) {
            EXPECT_EQ(testenv::readFile(root + QLatin1Char('/') + c.landsIn), bytes);
            continue;
        }
        EXPECT_TRUE(QDir(root).entryList({QStringLiteral("*.zip")}, QDir::Files).isEmpty());
        EXPECT_FALSE(r.Reason.empty());
        // The wrong password counts as a secret as well: a reason must not repeat what was typed,
        // even if it was refused.
        for (const QString& secret : {kUser, kPass, QStringLiteral("guess")})
            EXPECT_EQ(r.Reason.find(S(secret)), std::string::npos) << r.Reason;
        reasons.insert(r.Reason);
    }
    EXPECT_EQ(reasons.size(), 4u) << "refused, no answer, wrong log-in and no server each say what happened";
    // Port and log-in are right here, so only the missing local file can explain NotTried.
    EXPECT_EQ(FtpUploadFile("127.0.0.1", S(server.portText()), "/", name, S(testenv::path("missing.zip")), S(kUser),
                            S(kPass))
                  .Outcome,
              TFtpOutcome::NotTried);
}

// An upload cut short (cancelled while the server takes it) leaves the archive stored before under
// that name whole; the next whole upload replaces it, also on a server that renames onto no file.
TEST_F(FtpServerTest, AnUploadCutShortLeavesTheArchiveStoredBeforeWhole)
{
    const QString root = serverRoot();
    const QString stored = root + QLatin1Char('/') + kArchive;
    const std::string name = S(kArchive);
    // 33 bytes x 60 = 1980 bytes. The size matters as well as the content, because the watching
    // thread below uses it as its lower limit.
    const QByteArray morning = QByteArray("PK the morning's archive, whole. ").repeated(60);
    static const char eveningBytes[] = "PK\x03\x04 the evening's archive \xff";
    // The size less 1 leaves out the literal's closing zero, so 28 bytes x 20000 = 560000. It has
    // to be far larger than the morning's archive, to leave time to catch the transfer half done.
    const QByteArray evening = QByteArray(eveningBytes, sizeof eveningBytes - 1).repeated(20000);
    const std::string morningFile = S(testenv::writeFile(QStringLiteral("out/morning.zip"), morning));
    const std::string eveningFile = S(testenv::writeFile(QStringLiteral("out/evening.zip"), evening));
    const auto upload = [&](const FtpTestServer& server, const std::string& local, const TFtpWaits& waits = {}) {
        return FtpUploadFile("127.0.0.1", S(server.portText()), "/", name, local, S(kUser), S(kPass), waits);
    };
    const auto onServer = [&root] { return QDir(root).entryList(QDir::Files, QDir::Name); };
    {
        FtpTestServer server(root, kUser, kPass);
        ASSERT_NE(server.port(), 0);
        const TFtpResult r = upload(server, morningFile);
        ASSERT_TRUE(r.Stored()) << r.Reason;
        EXPECT_EQ(testenv::readFile(stored), morning);
        EXPECT_EQ(onServer(), QStringList{kArchive});
    }
    {
        // A slow server, and the upload called off once the server holds part of it.
        FtpTestServer slow(root, kUser, kPass, {200000, false});
        ASSERT_NE(slow.port(), 0);
        // Set by the watching thread and read by the upload on the test's own thread, hence
        // atomic.
        std::atomic<bool> cancel{false};
        // The upload blocks the test's thread, so a second thread plays the writer and watches the
        // server's folder for a file that is only partly there.
        std::thread author([&] {
            // A limit of 60 seconds, so that the thread ends even if no partial file is seen.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!cancel && std::chrono::steady_clock::now() < giveUp) {
                std::error_code ec;
                for (const auto& f : std::filesystem::directory_iterator(S(root), ec)) {
                    // A file may be renamed or removed between the listing and this call. With ec
                    // the call reports that instead of throwing, and the size is used only if ec
                    // is clear.
                    const auto size = f.file_size(ec);
                    // Strictly between 1980 and 560000 bytes can only be a part of the evening's
                    // archive: at 100000 the upload is called off, while the stored morning file,
                    // at exactly 1980, does not count.
                    if (!ec && size > static_cast<std::uintmax_t>(morning.size()) &&
                        size < static_cast<std::uintmax_t>(evening.size()))
                        cancel = true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        const TFtpResult r = upload(slow, eveningFile, TFtpWaits{30, &cancel});
        // Ends the watching thread if the upload returned by itself; without it, join could wait
        // out the 60 seconds. The result is already in r, so this cannot change the outcome.
        cancel = true;
        author.join();
        EXPECT_EQ(r.Outcome, TFtpOutcome::Cancelled) << r.Reason;
        EXPECT_EQ(testenv::readFile(stored), morning) << "the archive stored before is whole under its name";
    }
    // The rows build on each other in the same folder. The first replaces the morning's archive
    // and what the cut upload left; the second then puts 5000 + 1980 = 6980 bytes over the 560000
    // just stored, so both an upload that changed nothing and a leftover tail would show.
    const struct {
        const char* what;
        bool renamesOntoNoFile;
        QByteArray bytes;
    } whole[] = {{"a server that renames onto a file", false, evening},
                 {"a server that renames onto no file", true, evening.left(5000) + morning}};
    for (const auto& c : whole) {
        SCOPED_TRACE(c.what);
        FtpTestServer server(root, kUser, kPass, {0, c.renamesOntoNoFile});
        ASSERT_NE(server.port(), 0);
        const TFtpResult r = upload(server, S(testenv::writeFile(QStringLiteral("out/next.zip"), c.bytes)));
        EXPECT_TRUE(r.Stored()) << r.Reason;
        EXPECT_EQ(testenv::readFile(stored), c.bytes);
        // The whole listing is compared, so a partial file left under some other name fails the
        // test too.
        EXPECT_EQ(onServer(), QStringList{kArchive}) << "what the cut upload left is replaced and renamed";
    }
}

// While the upload window waits for a server that never answers, the program's messages go on
// running and the progress window's Cancel stops the transfer; the status bar says why nothing
// was sent.
TEST(FtpWindow, TheWindowRunsWhileItWaitsAndCancelStopsTheUpload)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    // The window is made and driven directly, not through the command, so no answer has to be
    // queued and no question follows.
    TfrmDLGFTPBackup dlg(&s.w);
    dlg.ProjectFileName = s.w.work().ProjectFileName;
    dlg.ZipFileName = S(QDir::temp().filePath(kArchive));
    dlg.WaitSeconds = 3600; // only the Cancel can end this wait within the test's time
    dlg.txtServer->setText(QStringLiteral("127.0.0.1"));
    dlg.sePort->setValue(silent.port());
    dlg.txtUsername->setText(kUser);
    dlg.txtPassword->setText(kPass);
    dlg.txtPasswordRepeat->setText(kPass);

    // A timer of the program's, which runs only while the window's messages do, presses the
    // progress window's Cancel once it is up.
    bool cancelled = false;
    // The handler runs from the event loop, which turns here only if BitBtn1Click keeps it running
    // during the wait. If it did not, the Cancel would never be pressed.
    QTimer author;
    author.setInterval(20);
    QObject::connect(&author, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(w);
            if (!progress || !progress->isVisible() || progress->objectName() != QStringLiteral("dlgFtpProgress"))
                continue;
            EXPECT_EQ(progress->windowModality(), Qt::ApplicationModal) << "the window takes no other command";
            QPushButton* cancel = progress->findChild<QPushButton*>();
            // A fatal assertion leaves only this handler, not the test, so a missing button does
            // not stop the upload from waiting.
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->text(), QStringLiteral("&Cancel"));
            cancel->click();
            cancelled = true;
            author.stop();
        }
    });
    author.start();
    // Returns only when the transfer is over, so the checks below see the final state.
    dlg.BitBtn1Click();
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(dlg.Uploaded);
    EXPECT_TRUE(message(s).contains(kArchive + QStringLiteral(" - File NOT Uploaded! - The upload was cancelled.")))
        << S(message(s));
    EXPECT_FALSE(QFileInfo::exists(Q(dlg.ZipFileName)));
}

// The whole way through the command: the window opens, the upload succeeds in it, and OK then
// stores the connection. Because Uploaded is set, OK has no reason to ask about uploading.
TEST_F(FtpServerTest, UploadFromTheWindowThenOkStoresTheConnectionWithoutAsking)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    FtpTestServer server(serverRoot(), kUser, kPass);
    ASSERT_NE(server.port(), 0);

    // Queued before the command is triggered, as the handler runs while the window is up.
    // Returning 1 stands for OK and 0 for Cancel.
    answers.then([&](platform::ModalRequest& req) {
        TfrmDLGFTPBackup* dlg = ftpWindow(req);
        if (!dlg)
            return platform::ModalAnswer{0, {}};
        EXPECT_EQ(req.caption, QStringLiteral("Quillaro :: FTP Backup"));
        EXPECT_EQ(dlg->sePort->value(), 21);
        EXPECT_EQ(dlg->txtDirectory->text(), QStringLiteral("/"));
        dlg->txtServer->setText(QStringLiteral("127.0.0.1"));
        dlg->sePort->setValue(server.port());
        dlg->txtUsername->setText(kUser);
        dlg->txtPassword->setText(kPass);
        dlg->txtPasswordRepeat->setText(kPass);
        // Called by hand because the tests hold the window's timers. This call is what enables the
        // upload panel and OK once the fields are complete.
        dlg->tmrUpdateTimer();
        EXPECT_TRUE(dlg->pnlGo->isEnabled());
        EXPECT_TRUE(okButton(*dlg)->isEnabled());
        dlg->BitBtn1->click();
        EXPECT_TRUE(dlg->Uploaded);
        EXPECT_TRUE(message(s).endsWith(kArchive + QStringLiteral(" - File Uploaded!"))) << S(message(s));
        EXPECT_FALSE(QFileInfo::exists(Q(dlg->ZipFileName))) << "the archive is made for the transfer only";
        return platform::ModalAnswer{1, {}};
    });
    s.trigger("actFileFTPUpload");

    EXPECT_FALSE(answers.texts().contains(QStringLiteral("Do Upload Now?")));
    EXPECT_EQ(archiveEntries(serverRoot() + QLatin1Char('/') + kArchive), QStringList{QStringLiteral("Novel.quil")});

    // Read again from disk, so a value that is only in memory does not pass.
    const TBigIniFile settings = settingsOnDisk(s.w.prefs());
    EXPECT_EQ(settings.ReadString("Dialogs", "FTP_Server", ""), "127.0.0.1");
    EXPECT_EQ(settings.ReadInteger("Dialogs", "FTP_Port", 0), server.port());
    // The key is spelled FTP_Username in the settings and FTP_UserName in the work. Each file has
    // to be read with its own spelling.
    EXPECT_EQ(ReadStoredCredential(settings, "Dialogs", "FTP_Username", TCredentialKind::UserName), S(kUser));
    // Getting the default back shows that the key is absent, not merely empty. The password goes
    // to the work alone.
    EXPECT_EQ(settings.ReadString("Dialogs", "FTP_Password", "none"), "none") << "the settings keep no password";
    const TBigIniFile work = s.reread();
    EXPECT_EQ(work.ReadString("Properties", "FTP_Server", ""), "127.0.0.1");
    EXPECT_EQ(ReadStoredCredential(work, "Properties", "FTP_UserName", TCredentialKind::UserName), S(kUser));
    EXPECT_EQ(ReadStoredCredential(work, "Properties", "FTP_Password", TCredentialKind::Password), S(kPass));
    expectNoSecretStored(Q(s.w.prefs().Paths.SettingsFileName));
    expectNoSecretStored(Q(s.w.work().ProjectFileName));
    expectNoSecretShown(answers, s);
}

// Two attempts fail in one window: the first is stopped by a warning over a blank user name, the
// second is refused by the server. Neither sets Uploaded, so OK still asks.
TEST_F(FtpServerTest, FailedOrIncompleteUploadLeavesTheQuestionForOk)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    // The server knows another password, so the log-in typed below is complete but wrong.
    FtpTestServer server(serverRoot(), kUser, QStringLiteral("the real one"));
    ASSERT_NE(server.port(), 0);

    answers.then([&](platform::ModalRequest& req) {
        TfrmDLGFTPBackup* dlg = ftpWindow(req);
        if (!dlg)
            return platform::ModalAnswer{0, {}};
        dlg->txtServer->setText(QStringLiteral("127.0.0.1"));
        dlg->sePort->setValue(server.port());
        dlg->txtUsername->setText(QStringLiteral("  "));
        dlg->BitBtn1Click(); // answered by the warning below
        EXPECT_FALSE(dlg->Uploaded);
        dlg->txtUsername->setText(kUser);
        dlg->txtPassword->setText(kPass);
        dlg->txtPasswordRepeat->setText(kPass);
        dlg->BitBtn1Click();
        EXPECT_FALSE(dlg->Uploaded);
        EXPECT_TRUE(message(s).endsWith(kArchive +
                                        QStringLiteral(" - File NOT Uploaded! - The server refused the user name or password.")))
            << S(message(s));
        EXPECT_FALSE(QFileInfo::exists(Q(dlg->ZipFileName)));
        return platform::ModalAnswer{1, {}};
    });
    // The answers are used in the order in which the windows appear: the FTP window first, the
    // warning that opens while it is still up, then the question after OK.
    answers.then(1); // "Details not filled in properly!"
    answers.then(TfrmAsk::ResultNo); // "Do Upload Now?"
    s.trigger("actFileFTPUpload");

    // Guards the index below. The FTP window is recorded when it opens, before the warning inside
    // it, so the warning is last but one and the question last.
    ASSERT_GE(answers.asked().size(), 4u);
    const auto& warning = answers.asked()[answers.asked().size() - 2];
    EXPECT_EQ(warning.text, QStringLiteral("Details not filled in properly!"));
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Do Upload Now?"));
    EXPECT_TRUE(QDir(serverRoot()).entryList(QDir::Files).isEmpty());
    // OK stores the password even though the server refused it and the question was answered with
    // No.
    EXPECT_EQ(ReadStoredCredential(s.reread(), "Properties", "FTP_Password", TCredentialKind::Password), S(kPass));
    expectNoSecretShown(answers, s);
}

// The work starts with its log-in in the older form. The window shows it decoded, asks for the
// password again, and OK writes both values back protected.
TEST(FtpWindow, StoredPasswordMustBeTypedAgainAndOlderValuesAreRewrittenProtected)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    TBigIniFile& work = *s.w.work().ProjectIni;
    work.WriteString("Properties", "FTP_Server", "127.0.0.1");
    work.WriteString("Properties", "FTP_UserName", ShiftEncode(S(kUser), kFtpUserNameShift));
    work.WriteString("Properties", "FTP_Password", ShiftEncode(S(kPass), kFtpPasswordShift));
    // Brings the older values to disk first, so the file checked at the end really has to be
    // rewritten to pass.
    ASSERT_TRUE(work.UpdateFile());

    answers.then([&](platform::ModalRequest& req) {
        TfrmDLGFTPBackup* dlg = ftpWindow(req);
        if (!dlg)
            return platform::ModalAnswer{0, {}};
        EXPECT_EQ(dlg->txtServer->text(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(dlg->txtUsername->text(), kUser);
        EXPECT_EQ(dlg->txtPassword->text(), kPass);
        EXPECT_EQ(dlg->txtPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dlg->txtPasswordRepeat->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(dlg->txtPasswordRepeat->text().isEmpty());
        // From here the state changes only when the test calls the handler, so each check belongs
        // to the text set just before it.
        dlg->tmrUpdate->stop();
        dlg->tmrUpdateTimer();
        EXPECT_FALSE(dlg->pnlGo->isEnabled());
        EXPECT_FALSE(okButton(*dlg)->isEnabled());
        EXPECT_EQ(dlg->txtPassword->palette().color(QPalette::Text), QColor(Qt::red));

        // The right password with one character too many. A comparison that looked only at the
        // beginning would accept it.
        dlg->txtPasswordRepeat->setText(kPass + QLatin1Char('!'));
        dlg->tmrUpdateTimer();
        EXPECT_FALSE(okButton(*dlg)->isEnabled()) << "the repeat must match exactly";

        dlg->txtPasswordRepeat->setText(kPass);
        dlg->tmrUpdateTimer();
        EXPECT_TRUE(dlg->pnlGo->isEnabled());
        EXPECT_TRUE(okButton(*dlg)->isEnabled());
        EXPECT_EQ(dlg->txtPasswordRepeat->palette().color(QPalette::Text), QColor(0, 128, 0));
        return platform::ModalAnswer{1, {}};
    });
    answers.then(TfrmAsk::ResultNo);
    s.trigger("actFileFTPUpload");

    const TBigIniFile saved = s.reread();
    for (const char* key : {"FTP_UserName", "FTP_Password"})
        EXPECT_TRUE(platform::isProtectedText(saved.ReadString("Properties", key, ""))) << key;
    EXPECT_EQ(ReadStoredCredential(saved, "Properties", "FTP_Password", TCredentialKind::Password), S(kPass));
    expectNoSecretStored(Q(s.w.work().ProjectFileName));
    expectNoSecretShown(answers, s);
}

TEST(FtpWindow, CancelStoresNothingAndWithoutAWorkTheCommandDoesNothing)
{
    ScriptedAnswerer answers;
    Studio s;
    // The handler is called directly, so it is the handler's own check for a work with a file that
    // keeps the window from opening.
    s.w.projects().actFileFTPUploadExecute(); // the silent New leaves a work without a file
    EXPECT_TRUE(answers.asked().empty());

    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    // The whole file is kept for comparison, so any write on Cancel shows, not just one to the FTP
    // keys.
    const QByteArray before = testenv::readFile(Q(s.w.work().ProjectFileName));
    answers.then([&](platform::ModalRequest& req) {
        if (TfrmDLGFTPBackup* dlg = ftpWindow(req)) {
            dlg->txtServer->setText(QStringLiteral("127.0.0.1"));
            dlg->txtUsername->setText(kUser);
        }
        return platform::ModalAnswer{0, {}};
    });
    s.trigger("actFileFTPUpload");
    EXPECT_EQ(testenv::readFile(Q(s.w.work().ProjectFileName)), before);
    // Checks the settings in memory and then on disk: a value left in memory could be written by a
    // later save.
    EXPECT_EQ(s.w.prefs().SettingsIni().ReadString("Dialogs", "FTP_Server", "unset"), "unset");
    EXPECT_EQ(settingsOnDisk(s.w.prefs()).ReadString("Dialogs", "FTP_Server", "unset"), "unset");
}

// Calls the timer's handler directly and tries each condition that holds it back before letting
// one upload through.
TEST_F(FtpServerTest, TimedUploadSendsTheWorkWithTheStoredLogin)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    FtpTestServer server(serverRoot(), kUser, kPass);
    ASSERT_NE(server.port(), 0);
    {
        TBigIniFile& settings = s.w.prefs().SettingsIni();
        settings.WriteString("Dialogs", "FTP_Server", "127.0.0.1");
        settings.WriteInteger("Dialogs", "FTP_Port", server.port());
        settings.WriteString("Dialogs", "FTP_Username", protect(kUser));
        // Older settings files kept the password shifted.
        settings.WriteString("Dialogs", "FTP_Password", ShiftEncode(S(kPass), kFtpPasswordShift));
    }
    const QString uploaded = serverRoot() + QLatin1Char('/') + kArchive;
    // Counted now because making the work may already have asked something. Only questions added
    // after this point count against the timed upload.
    const std::size_t windowsBefore = answers.asked().size();

    // Off, or busy with a load or save: nothing is sent.
    s.w.prefs().Settings.EnableFTPBackup = false;
    s.projects().tmrFTPTimer();
    s.w.prefs().Settings.EnableFTPBackup = true;
    s.w.LoadSaveBusy = true;
    s.projects().tmrFTPTimer();
    s.w.LoadSaveBusy = false;
    // Must be checked before the real upload below, which puts a file at this very path.
    EXPECT_FALSE(QFileInfo::exists(uploaded));

    // Running before the upload, so the later check shows that it runs afterwards as well. The
    // second run covers the opposite case.
    s.w.tmrAutoSave->start();
    s.w.work().SetModified(true);
    s.projects().tmrFTPTimer();
    EXPECT_FALSE(s.w.work().IsModified()) << "a changed work is saved before it is sent";
    EXPECT_EQ(archiveEntries(uploaded), QStringList{QStringLiteral("Novel.quil")});
    EXPECT_FALSE(QFileInfo::exists(Q(GetTempFolder()) + kArchive));
    EXPECT_TRUE(s.w.tmrAutoSave->isActive());
    EXPECT_TRUE(message(s).endsWith(kArchive + QStringLiteral(" - File Uploaded!"))) << S(message(s));
    EXPECT_EQ(answers.asked().size(), windowsBefore) << "the timed upload asks nothing";
    EXPECT_TRUE(s.w.prefs().Settings.EnableFTPBackup);

    // With auto-save off the upload does not switch it on.
    s.w.tmrAutoSave->stop();
    s.projects().tmrFTPTimer();
    EXPECT_FALSE(s.w.tmrAutoSave->isActive());
    expectNoSecretShown(answers, s);
}

// An upload that outlasts the FTP timer's interval: the timer stands still while it runs, so that
// no second upload of the same archive to the same file on the server starts, and goes on after it.
TEST(FtpTimed, OneUploadAtATimeWhateverTheTimerInterval)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    {
        TBigIniFile& settings = s.w.prefs().SettingsIni();
        settings.WriteString("Dialogs", "FTP_Server", "127.0.0.1");
        settings.WriteInteger("Dialogs", "FTP_Port", silent.port());
        settings.WriteString("Dialogs", "FTP_Username", protect(kUser));
        settings.WriteString("Dialogs", "FTP_Password", protect(kPass));
    }
    s.w.prefs().Settings.EnableFTPBackup = true;
    // The interval is far shorter than the upload. The writer cancels after 15 ticks of 20 ms,
    // about 300 ms, in which this timer would come due about six times if it ran.
    s.w.tmrFTP->setInterval(50);
    s.w.tmrFTP->start();

    // While an upload waits, the FTP timer fires whenever it runs (the tests hold the window's
    // timers, so the author's timer runs its handler for it); after a while the writer cancels.
    int fired = 0, ticks = 0, mostShown = 0;
    QTimer author;
    author.setInterval(20);
    QObject::connect(&author, &QTimer::timeout, [&] {
        mostShown = std::max(mostShown, int(uploadsShown().size()));
        // Stands in for the held timer, but only while the timer counts as active. The limit of
        // two keeps a failing run from starting uploads inside uploads without end.
        if (s.w.tmrFTP->isActive() && fired < 2) {
            ++fired;
            s.projects().tmrFTPTimer();
        }
        // Goes on cancelling at each later tick, so an upload whose window appears late is ended
        // too and the call below can return.
        if (++ticks >= 15) {
            for (QProgressDialog* progress : uploadsShown())
                if (QPushButton* cancel = progress->findChild<QPushButton*>())
                    cancel->click();
        }
    });
    author.start();
    // Blocks until the upload is cancelled. The handler above runs inside this call.
    s.projects().tmrFTPTimer();
    author.stop();
    // Lets the silent server's connection signals arrive, since its count grows only while
    // messages are handled.
    QCoreApplication::processEvents();
    EXPECT_GE(ticks, 15) << "the upload waited until it was cancelled";
    EXPECT_EQ(fired, 0) << "the FTP timer stood still during the upload";
    EXPECT_EQ(mostShown, 1);
    EXPECT_EQ(silent.connections(), 1) << "one upload reached the server";
    EXPECT_TRUE(s.w.tmrFTP->isActive()) << "the timer goes on after the upload";
    EXPECT_TRUE(message(s).contains(kArchive + QStringLiteral(" - File NOT Uploaded!"))) << S(message(s));

    // The FTP window stands for an upload too: the timer stands still while it is open.
    bool stillWhileOpen = false;
    answers.then([&](platform::ModalRequest&) {
        stillWhileOpen = !s.w.tmrFTP->isActive();
        return platform::ModalAnswer{0, {}};
    });
    s.trigger("actFileFTPUpload");
    EXPECT_TRUE(stillWhileOpen);
    EXPECT_TRUE(s.w.tmrFTP->isActive());
    // A timer the writer had off stays off.
    s.w.tmrFTP->stop();
    answers.then(0);
    s.trigger("actFileFTPUpload");
    EXPECT_FALSE(s.w.tmrFTP->isActive());
}

// Two rounds with an empty server in the work. Cancelling the window turns timed upload off;
// filling in the server and pressing OK leaves it on.
TEST(FtpTimed, WithoutACompleteLoginTheWindowIsShownAndTimedUploadTurnsOff)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    {
        // These settings are complete by themselves, so only the work's empty server makes the
        // connection incomplete.
        TBigIniFile& settings = s.w.prefs().SettingsIni();
        settings.WriteString("Dialogs", "FTP_Server", "127.0.0.1");
        settings.WriteString("Dialogs", "FTP_Username", protect(kUser));
        settings.WriteString("Dialogs", "FTP_Password", protect(kPass));
    }
    // The work's empty server key overrides the settings' server.
    s.w.work().ProjectIni->WriteString("Properties", "FTP_Server", "");
    s.w.prefs().Settings.EnableFTPBackup = true;

    answers.then([&](platform::ModalRequest& req) {
        if (TfrmDLGFTPBackup* dlg = ftpWindow(req)) {
            EXPECT_TRUE(dlg->txtServer->text().isEmpty());
        }
        return platform::ModalAnswer{0, {}};
    });
    s.projects().tmrFTPTimer();
    EXPECT_TRUE(message(s).endsWith(
        QStringLiteral("No credential's saved, showing FTP Form. Please upload this first time from there.")))
        << S(message(s));
    // Switched off, or each later tick of the timer would bring the window up again.
    EXPECT_FALSE(s.w.prefs().Settings.EnableFTPBackup);

    // Once the window leaves a server in the work, timed upload stays on.
    s.w.prefs().Settings.EnableFTPBackup = true;
    answers.then([&](platform::ModalRequest& req) {
        if (TfrmDLGFTPBackup* dlg = ftpWindow(req)) {
            dlg->txtServer->setText(QStringLiteral("127.0.0.1"));
            dlg->txtPasswordRepeat->setText(kPass);
        }
        return platform::ModalAnswer{1, {}};
    });
    answers.then(TfrmAsk::ResultNo);
    // A missing password key and a blank user name both leave the settings' values in force. The
    // server stays empty in the work, so the window has to open again.
    s.w.work().ProjectIni->DeleteKey("Properties", "FTP_Password");
    s.w.work().ProjectIni->WriteString("Properties", "FTP_UserName", "");
    s.projects().tmrFTPTimer();
    EXPECT_TRUE(s.w.prefs().Settings.EnableFTPBackup);
    expectNoSecretShown(answers, s);
}
