/*
 * Starts real programs and opens real paths, then checks what arrived at the other end. Small
 * shell scripts written into the test folder record their arguments in a file, which is read as
 * soon as the call returns, so those calls must wait for the program to end. UrlCatcher stands in
 * for the desktop's handlers and has to exist before anything is opened, or the address would go
 * to a real application. It declares Q_OBJECT in a source file, so the moc include at the end must
 * stay.
 */
#include "core/ProcessRoutines.h"

#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"

#include <QDialog>
#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

std::string str(const QString& s) { return s.toStdString(); }

// A program that writes each argument it gets, bracketed, one a line, into the file named first.
QString argumentWriter()
{
    // The script takes the output path off its arguments and appends the rest, so two runs with
    // one output file would mix their lines. Each test therefore names its own file.
    const QString script = testenv::writeFile(QStringLiteral("bin/args.sh"),
                                              "#!/bin/sh\n"
                                              "out=\"$1\"; shift\n"
                                              "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out\"; done\n");
    // A written file is not executable by itself, and without the owner's execute bit the script
    // could not be started.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

} // namespace

// Catches what would go to the desktop's default handler.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher()
    {
        // Handlers are set for the whole process, one per scheme, and the slot is called by its
        // name, so renaming open() breaks the catch without a compile error.
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~UrlCatcher() override
    {
        // Must name the same schemes as the constructor, or one of them would stay taken after the
        // test.
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // Addresses in the order they were opened; tests rely on that order when they index it.
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

// Arguments passed as a list need no quoting: $HOME and the semicolon arrive as plain text. The
// output path is missing from the expected lines because the script removes it first.
TEST(RunCommand, ArgumentsWithBlanksAndQuotesArriveWhole)
{
    const QString script = argumentWriter();
    const QString out = testenv::path(QStringLiteral("list.txt"));
    EXPECT_TRUE(RunCommand(str(script), {str(out), "My \"Best\" Novel.html", "--title", "It's $HOME; rm -rf x"}));
    EXPECT_EQ(testenv::readFile(out), QByteArray("[My \"Best\" Novel.html]\n[--title]\n[It's $HOME; rm -rf x]\n"));
}

TEST(RunCommand, CommandLineIsSplitByQuotesNeverByAShell)
{
    const QString script = argumentWriter();
    const QString out = testenv::path(QStringLiteral("line.txt"));
    // Blanks outside quotes part the arguments, and three quotes in a row inside a quoted part
    // give one literal quote. So the title arrives as My "Best" Novel.html, while $HOME;echo stays
    // one argument, neither expanded nor cut at the semicolon.
    const std::string line = "\"" + str(script) + "\" \"" + str(out) +
                             "\" \"My \"\"\"Best\"\"\" Novel.html\" plain $HOME;echo `id`";
    EXPECT_TRUE(RunCommand(line));
    EXPECT_EQ(testenv::readFile(out), QByteArray("[My \"Best\" Novel.html]\n[plain]\n[$HOME;echo]\n[`id`]\n"));

    // An empty line and a program that cannot be started both report false.
    EXPECT_FALSE(RunCommand(""));
    EXPECT_FALSE(RunCommand(str(testenv::path(QStringLiteral("no-such-program")))));
}

TEST(RunProcess, EachLineIsOneArgumentAndOutputIsDrained)
{
    const QString script = argumentWriter();
    const QString out = testenv::path(QStringLiteral("lines.txt"));
    // Both CR LF and LF end an argument. The empty line gives an empty argument, shown as [], but
    // the final line break adds none after "last".
    EXPECT_TRUE(RunProcess(str(script), str(out) + "\r\nfirst one\n\nlast\n", TShowMode::ShowNormal, true));
    EXPECT_EQ(testenv::readFile(out), QByteArray("[first one]\n[]\n[last]\n"));

    // A program that writes more than a pipe holds must still run to its end.
    const QString chatty = testenv::writeFile(QStringLiteral("bin/chatty.sh"),
                                              "#!/bin/sh\nhead -c 2000000 /dev/zero\nhead -c 2000000 /dev/zero >&2\n"
                                              "echo done > \"$1\"\n");
    QFile::setPermissions(chatty, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString done = testenv::path(QStringLiteral("done.txt"));
    // The script writes 2,000,000 bytes to each of its two outputs before it creates done.txt. If
    // either pipe were left unread, the script would block and the file would never appear.
    EXPECT_TRUE(RunProcess(str(chatty), str(done), TShowMode::Hidden, true));
    EXPECT_EQ(testenv::readFile(done), QByteArray("done\n"));

    // A failed start is reported even when the last argument is false.
    EXPECT_FALSE(RunProcess(str(testenv::path(QStringLiteral("no-such-program"))), "", TShowMode::ShowNormal, false));
    EXPECT_FALSE(RunProcess("", "", TShowMode::ShowNormal, false));
}

TEST(ShellVerbs, OpenGoesToTheDefaultHandler)
{
    UrlCatcher catcher;
    const QString doc = testenv::writeFile(QStringLiteral("Export/My Book.html"), "<p>x</p>");
    const QString folder = testenv::path(QStringLiteral("Export"));
    // An empty verb means open, the verb's letter case does not count, and "explore" takes a
    // folder. A missing file must fail before anything reaches the handler.
    const struct {
        std::string verb, file;
        bool result;
        QUrl url; // empty: nothing opened
    } cases[] = {
        {"open", str(doc), true, QUrl::fromLocalFile(doc)},
        {"", str(doc), true, QUrl::fromLocalFile(doc)},
        {"Open", "https://example.org/a?b=c", true, QUrl(QStringLiteral("https://example.org/a?b=c"))},
        {"explore", str(folder), true, QUrl::fromLocalFile(folder)},
        {"open", "", false, QUrl()},
        {"open", str(testenv::path(QStringLiteral("missing.html"))), false, QUrl()},
    };
    for (const auto& c : cases) {
        // One catcher serves all cases, so addresses from the previous case are cleared first.
        catcher.opened.clear();
        EXPECT_EQ(ShellExecuteFile(c.verb, c.file), c.result) << c.verb << " " << c.file;
        if (c.url.isEmpty())
            EXPECT_TRUE(catcher.opened.isEmpty()) << c.file;
        else
            EXPECT_EQ(catcher.opened, QList<QUrl> {c.url}) << c.file;
    }
}

TEST(ShellVerbs, VerbWithoutMeaningHereFailsWithAMessage)
{
    UrlCatcher catcher;
    const QString doc = testenv::writeFile(QStringLiteral("Book.morphel"), "x");
    ScriptedAnswerer answers;
    // The answer is queued before the call, because the message is put up while ShellExecuteFile
    // runs. The document exists, so only the verb can cause the failure.
    answers.then(QDialog::Accepted);
    EXPECT_FALSE(ShellExecuteFile("compile", str(doc)));
    EXPECT_TRUE(catcher.opened.isEmpty());
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("The action \"compile\" is not available on this system."));
}

TEST(ShellVerbs, OpenHelpers)
{
    UrlCatcher catcher;
    EXPECT_TRUE(OpenURL("  www.example.org  "));
    EXPECT_TRUE(OpenURL("mailto:someone@example.org?subject=Feedback%20x"));
    EXPECT_FALSE(OpenURL("   "));
    EXPECT_FALSE(OpenFolder(str(testenv::path(QStringLiteral("missing")))));
    EXPECT_TRUE(OpenFolder(str(testenv::home())));
    // Five calls, three of them successful: the blank address and the missing folder must leave no
    // entry. The assertion also protects the indexing below.
    ASSERT_EQ(catcher.opened.size(), 3);
    EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral("http://www.example.org")));
    EXPECT_EQ(catcher.opened[1].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(catcher.opened[2], QUrl::fromLocalFile(testenv::home()));
}

#include "ProcessRoutinesTest.moc"
