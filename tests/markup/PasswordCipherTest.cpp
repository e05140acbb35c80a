// Password-protected editor documents: Base64, Blowfish block by block, and the import that asks
// for the password.
#include "markup/MarkupFront.h"
#include "markup/PasswordCipher.h"
#include "markup/uDLGPassword.h"

#include "window/uMain.h"
#include "chapters/ChapterEditor.h"
#include "projects/ProjectsTestSupport.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>

#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <QTreeWidget>

namespace {

// How the text editor protects a line: zero-padded to whole blocks, each block enciphered on its
// own, the bytes as Base64.
std::string encryptLine(const std::string& plain, const std::string& password)
{
    // Gives the same result as the code below would, since zero bytes pad to zero blocks. In
    // protectedDocument the empty line between the header and [Content] therefore becomes a bare
    // line end.
    if (plain.empty())
        return std::string();
    BF_KEY key;
    BF_set_key(&key, static_cast<int>(password.size()), reinterpret_cast<const unsigned char*>(password.data()));
    std::string padded = plain;
    // Rounds up to the next multiple of 8: the 11 characters of "Chapter One" give (11 + 7) / 8 *
    // 8 = 16, so five zero bytes follow. A length that is already a multiple gets none.
    padded.resize((plain.size() + 7) / 8 * 8, '\0');
    // The editor's byte order: each 32-bit half swapped around a standard block operation.
    const auto swapHalves = [](std::string& block) {
        // Bytes 0 to 3 and 4 to 7 are reversed in place, each half on its own. This needs a block
        // of at least 4 bytes; the padding above makes every block exactly 8.
        std::reverse(block.begin(), block.begin() + 4);
        std::reverse(block.begin() + 4, block.end());
    };
    std::string out;
    for (std::size_t i = 0; i < padded.size(); i += 8) {
        // ciphered gets its full size up front because BF_ecb_encrypt writes eight bytes straight
        // into its buffer.
        std::string block = padded.substr(i, 8), ciphered(8, '\0');
        swapHalves(block);
        BF_ecb_encrypt(reinterpret_cast<const unsigned char*>(block.data()),
                       reinterpret_cast<unsigned char*>(ciphered.data()), &key, BF_ENCRYPT);
        // The result is swapped as well as the input. With only one of the two swaps the bytes
        // would no longer match the known line in TheEditorsByteOrderIsRead.
        swapHalves(ciphered);
        out += ciphered;
    }
    // Enciphered bytes can take any value, line ends and zeros included. Base64 keeps them
    // printable, and toBase64 adds no line breaks, so one input line stays one line.
    return QByteArray::fromStdString(out).toBase64().toStdString();
}

// Enciphers line by line and leaves the line ends in the clear, so the document can be split into
// lines before anything is deciphered.
std::string protectedDocument(const std::vector<std::string>& lines, const std::string& password)
{
    std::string doc;
    for (const std::string& l : lines)
        doc += encryptLine(l, password) + "\r\n";
    return doc;
}

} // namespace

// Expected values are C strings, so none of them may hold a zero byte. The last case covers the
// two signs of the alphabet and bytes above 127: "/+8=" carries the bits 111111 111110 1111, which
// make FF EF.
TEST(PasswordCipher, Base64DecodesPaddedUnpaddedAndDamagedText)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TW\r\nFu", "Man"},         // line breaks inside are skipped
        {"T!W*F u", "Man"},          // so is anything outside the alphabet
        {"/+8=", "\xFF\xEF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeBase64(c.in), c.out) << c.in;
}

// A line of a real protected document: the editor reads each block's halves little-endian.
TEST(PasswordCipher, TheEditorsByteOrderIsRead)
{
    // A fixed line, so the decipherer is tested without encryptLine, which could share its
    // mistakes.
    const std::string plain = DecryptWithPassword("3B9qEvPY402dWu0qOYLBBW==", "quillaro");
    // The length 16 is given explicitly; without it the string would stop at the first zero byte
    // and lose the padding.
    EXPECT_EQ(plain, std::string("Chapter One\0\0\0\0\0", 16));
    // Ties the helper to the same fixed line, which is what lets the other tests build their
    // documents with it.
    EXPECT_EQ(encryptLine("Chapter One", "quillaro"), "3B9qEvPY402dWu0qOYLBBW==");
    // The standard big-endian form is not what documents hold.
    EXPECT_NE(DecryptWithPassword("YAorFQXZ5qEvE4lQSipnNk==", "quillaro").substr(0, 11), "Chapter One");
}

TEST(PasswordCipher, LinesDecipherWithTheirPasswordOnly)
{
    // These 40 characters fill five blocks exactly, so encryptLine adds no padding here. The
    // padding check below would also accept zero bytes after the text, but nothing else.
    const std::string plain = "Content0001=She opened the door, slowly.";
    const std::string line = encryptLine(plain, "s3cret");
    std::string back = DecryptWithPassword(line, "s3cret");
    ASSERT_GE(back.size(), plain.size());
    EXPECT_EQ(back.substr(0, plain.size()), plain);
    EXPECT_EQ(back.find_first_not_of('\0', plain.size()), std::string::npos) << "only padding follows";

    // A wrong password is not expected to give an empty result, only one in which the text does
    // not appear. An empty password, two lines on, does give an empty result.
    EXPECT_EQ(DecryptWithPassword(line, "secret").find("She opened"), std::string::npos);
    EXPECT_EQ(DecryptWithPassword("", "s3cret"), "");
    EXPECT_EQ(DecryptWithPassword(line, ""), "") << "no key, nothing deciphered";
    // A part block at the end cannot be deciphered and is dropped, not read past.
    EXPECT_EQ(TBlowfishDecrypter("k").Decrypt(std::string(11, 'x')).size(), 8u);
}

TEST(PasswordDialog, PromptReturnsTheEntryAndCancelGivesNothing)
{
    ScriptedAnswerer answers;
    // The answer is queued before AskPassword is called, because it has to fill in the dialog
    // while that call is still waiting.
    answers.then([](platform::ModalRequest& req) {
        // The cast is unchecked, so this answer may only meet a request whose dialog is a
        // TfrmDLGPassword.
        auto* dlg = static_cast<TfrmDLGPassword*>(req.dialog);
        EXPECT_EQ(req.caption, QStringLiteral("novel.voskTXT"));
        EXPECT_TRUE(dlg->pnlCheck->isHidden());
        EXPECT_EQ(dlg->height(), 70);
        EXPECT_EQ(dlg->txtPassword->echoMode(), QLineEdit::Password);
        dlg->txtPassword->setText(QStringLiteral("pw"));
        dlg->txtRepeat->setText(QStringLiteral("other"));
        // The repeat row is hidden: typing colours nothing.
        EXPECT_TRUE(dlg->txtPassword->styleSheet().isEmpty());
        // Accepts the dialog. AskPassword then returns "pw" although the repeat field holds
        // "other", so the hidden field has no say.
        return platform::ModalAnswer{1, {}};
    });
    EXPECT_EQ(AskPassword("novel.voskTXT"), "pw");
    answers.then(0);
    EXPECT_EQ(AskPassword("novel.voskTXT"), "");

    // Built directly, since the prompt hides the repeat row and the colouring could not be seen
    // there. The entries "a" and "b" turn the repeat field red, and changing it to "a" turns it
    // green.
    TfrmDLGPassword shown;
    shown.pnlCheck->show();
    shown.txtPassword->setText(QStringLiteral("a"));
    shown.txtRepeat->setText(QStringLiteral("b"));
    EXPECT_TRUE(shown.txtRepeat->styleSheet().contains(QStringLiteral("red")));
    shown.txtRepeat->setText(QStringLiteral("a"));
    EXPECT_TRUE(shown.txtRepeat->styleSheet().contains(QStringLiteral("green")));
}

namespace {

// A new work with its first project item selected, and a password-protected document on disk ready
// to import. Tests queue their answers on the fixture before they start the import.
struct ProtectedImport : Studio {
    ScriptedAnswerer answers;
    QString file;
    ProtectedImport()
    {
        newWork(answers, QStringLiteral("Works/Novel.quil"));
        w.ui.lvProject->topLevelItem(0)->setSelected(true);
        w.ui.lvProject->setCurrentItem(w.ui.lvProject->topLevelItem(0));
        file = testenv::writeFile(
            QStringLiteral("In/locked.voskTXT"),
            QByteArray::fromStdString(protectedDocument(
                {"[Header]", "WordCountGoal=2500", "", "[Content]", "Count=2", "1=First line.",
                 "2=Second line."},
                "open sesame")));
    }
    void typePassword(const QString& password)
    {
        // The password is captured by value because the answer runs later, when typePassword has
        // returned.
        answers.then([password](platform::ModalRequest& req) {
            static_cast<TfrmDLGPassword*>(req.dialog)->txtPassword->setText(password);
            return platform::ModalAnswer{1, {}};
        });
    }
};

} // namespace

TEST(ProtectedImport, RightPasswordReadsTheDocument)
{
    ProtectedImport s;
    // Taken after the fixture has written its own files, so only the import can account for a
    // difference. Hidden files are listed too, or a leftover with a leading dot would go
    // unnoticed.
    const QStringList tempBefore = QDir(QDir::tempPath()).entryList(QDir::Files | QDir::Hidden);
    s.typePassword(QStringLiteral("open sesame"));
    int goal = 0;
    const std::string text = s.w.markup().ImportVoskEditDocument(S(s.file), goal);
    // Only the numbered lines under [Content] come back, without their "1=" and "2=", and each
    // ends in CRLF, the last one too. The goal comes from WordCountGoal in the header.
    EXPECT_EQ(text, "First line.\r\nSecond line.\r\n");
    EXPECT_EQ(goal, 2500);
    EXPECT_TRUE(s.answers.allAnswered());
    // The deciphered text passed through a temporary file that is gone again.
    EXPECT_EQ(QDir(QDir::tempPath()).entryList(QDir::Files | QDir::Hidden), tempBefore);
}

TEST(ProtectedImport, CancelOrWrongPasswordImportsNothing)
{
    const struct {
        const char* name;
        bool cancel;
        const char* password;
        const char* warning;
    } cases[] = {
        {"cancelled", true, "", "File is encrypted, and requires a password to open!"},
        {"wrong", false, "guess", "The password is wrong, or the file is damaged!"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case keeps answers and recorded texts of one case out of the
        // next.
        ProtectedImport s;
        if (c.cancel)
            s.answers.then(0);
        else
            s.typePassword(QLatin1String(c.password));
        // The warning is a second dialog, so its answer has to be queued after the one for the
        // password.
        s.answers.then(1); // the warning
        // Starts at a value no case would import, so the check below shows that a refused import
        // leaves the caller's goal untouched.
        int goal = -1;
        EXPECT_EQ(s.w.markup().ImportVoskEditDocument(S(s.file), goal), "") << c.name;
        EXPECT_EQ(goal, -1) << c.name;
        EXPECT_TRUE(s.answers.texts().join(QLatin1Char('|')).contains(QLatin1String(c.warning))) << c.name;
    }
}
