/*
 * Checks that protected text reads back unchanged, and that a value or key that cannot be used
 * makes the call fail instead of yielding text. The tests share one piece of platform state, the
 * path of the key file, which the fixture sets before each test and clears afterwards. The first
 * protectText call creates the key there, and unprotectText needs that same key again, so tests
 * that switch the path or remove the file must do so after the values they need are made.
 */
#include "harness/TestEnv.h"
#include "platform/Credentials.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class Credentials : public ::testing::Test {
protected:
    void SetUp() override
    {
        keyFile = testenv::path(QStringLiteral("config/Quillaro/Credentials.key"));
        platform::setCredentialKeyFile(keyFile);
    }
    // With an empty path protectText fails, so nothing that runs after a test can pick up its key.
    void TearDown() override { platform::setCredentialKeyFile(QString()); }

    // A failure is reported but does not stop the calling test, which goes on with whatever is in
    // stored.
    std::string protect(const std::string& plain)
    {
        std::string stored;
        EXPECT_TRUE(platform::protectText(plain, stored));
        return stored;
    }

    QString keyFile;
};

} // namespace

TEST_F(Credentials, RoundTripsEveryKindOfTextAndHidesIt)
{
    for (const std::string& plain : {std::string("s3cret pass"), std::string(), std::string("Ünïcødé ключ"),
                                    std::string("a=b;[x]\r\n\t|"), std::string(200, 'p')}) {
        const std::string stored = protect(plain);
        EXPECT_TRUE(platform::isProtectedText(stored));
        EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos) << "stored text must fit one INI line";
        // The empty string is found at position 0 of any text, so the check would fail for it
        // without reason.
        if (!plain.empty()) {
            EXPECT_EQ(stored.find(plain), std::string::npos);
        }
        // Filled beforehand, so that the empty text has to be written out and cannot pass by
        // leaving back alone.
        std::string back = "left over";
        ASSERT_TRUE(platform::unprotectText(stored, back));
        EXPECT_EQ(back, plain);
    }
}

TEST_F(Credentials, KeyIsMadeOnceAndOnlyTheUserCanReadIt)
{
    EXPECT_FALSE(QFileInfo::exists(keyFile));
    const std::string first = protect("pw");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also carries; 0600 is read and write for the
    // owner and nothing for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    const QByteArray key = testenv::readFile(keyFile);

    const std::string second = protect("pw");
    EXPECT_EQ(testenv::readFile(keyFile), key) << "a second value must reuse the key";
    EXPECT_NE(first, second) << "each value gets its own nonce";
    std::string plain;
    EXPECT_TRUE(platform::unprotectText(first, plain));
    EXPECT_EQ(plain, "pw");
    EXPECT_EQ(QDir(QFileInfo(keyFile).absolutePath()).entryList(QDir::Files), QStringList{"Credentials.key"})
        << "no temporary key file is left behind";
}

TEST_F(Credentials, AlteredOrForeignValuesAreRefused)
{
    const std::string stored = protect("hunter2");
    std::string flipped = stored;
    char& c = flipped[flipped.size() / 2];
    // The byte changes whatever it was: an A becomes B, anything else becomes A. Both are base64
    // letters, so the refusal cannot come from an unreadable character.
    c = (c == 'A') ? 'B' : 'A';

    // Another user's value: same text, made under a different key.
    platform::setCredentialKeyFile(testenv::path(QStringLiteral("other/Credentials.key")));
    const std::string foreign = protect("hunter2");
    // Back to the first key before the loop. Under the other key, foreign would be readable and
    // the altered values would be refused for the wrong reason.
    platform::setCredentialKeyFile(keyFile);

    // The marker is the first five characters. Cutting four from the end takes off one whole
    // base64 group, so what remains can still be decoded and is merely incomplete.
    const std::pair<const char*, std::string> cases[] = {
        {"one byte changed", flipped},
        {"cut short", stored.substr(0, stored.size() - 4)},
        {"marker only", stored.substr(0, 5)},
        {"not base64", stored.substr(0, 5) + "!!!!####"},
        {"made with another key", foreign},
        {"older shifted form", "ovualy9"},
        {"blank", ""},
    };
    for (const auto& [name, value] : cases) {
        std::string plain = "untouched";
        EXPECT_FALSE(platform::unprotectText(value, plain)) << name;
        // A refused value must leave the output argument as it was, so callers can keep a default
        // in it.
        EXPECT_EQ(plain, "untouched") << name;
    }
}

TEST_F(Credentials, WithoutAKeyNothingIsProtectedOrRead)
{
    const std::string stored = protect("pw");
    QFile::remove(keyFile);
    std::string plain;
    EXPECT_FALSE(platform::unprotectText(stored, plain));
    EXPECT_FALSE(QFileInfo::exists(keyFile)) << "reading must not make a key";

    // A damaged key file is neither used nor replaced.
    testenv::writeFile(QStringLiteral("config/Quillaro/Credentials.key"), "short");
    std::string out;
    EXPECT_FALSE(platform::protectText("pw", out));
    // Writing a new key over this one would make the values stored under the old key unreadable
    // for good.
    EXPECT_EQ(testenv::readFile(keyFile), QByteArray("short"));

    // The key's folder cannot be made: a regular file stands where it should be.
    testenv::writeFile(QStringLiteral("blocked"), "x");
    platform::setCredentialKeyFile(testenv::path(QStringLiteral("blocked/Quillaro/Credentials.key")));
    EXPECT_FALSE(platform::protectText("pw", out));
    platform::setCredentialKeyFile(QString());
    EXPECT_FALSE(platform::protectText("pw", out));
}
