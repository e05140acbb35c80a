/*
 * Seals short texts with AES-256-GCM and opens them again, under a key held in the file that
 * setCredentialKeyFile names. That path is one static string shared by the calls, so it has to be
 * set first. protectText reads the key, makes one if that fails, then encrypts; unprotectText
 * checks the marker, decodes, reads the key and decrypts. The sealed bytes are nonce, ciphertext
 * and tag in that order, which encrypt and decrypt must agree on.
 */
#include "platform/Credentials.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Serves as the visible prefix and also as authenticated data in each tag, so texts sealed under
// one marker do not open under another.
constexpr char kMarker[] = "QPC1:";
// sizeof counts the closing zero: 6 - 1 gives 5.
constexpr std::size_t kMarkerLength = sizeof(kMarker) - 1;
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

QString& keyFilePath()
{
    static QString path;
    return path;
}

using Key = std::array<unsigned char, kKeyBytes>;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// write may take fewer bytes than asked, so the loop goes on from where it stopped: after 20 of 32
// bytes, 12 remain. An interrupted call is tried again.
bool writeAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readKey(Key& key)
{
    QFile f(keyFilePath());
    if (keyFilePath().isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    // Asks for one byte more than a key holds, so a longer file shows up as 33 bytes and is
    // refused instead of being cut to 32.
    const QByteArray bytes = f.read(kKeyBytes + 1);
    if (bytes.size() != kKeyBytes)
        return false;
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return true;
}

// The key is written whole to a private temporary file and then linked into place, so a reader
// never sees half a key and two starting programs cannot replace each other's key.
bool makeKey()
{
    const QString path = keyFilePath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    Key key{};
    if (RAND_bytes(key.data(), kKeyBytes) != 1)
        return false;
    // The process id keeps two programs' temporary files apart. A leftover of the same name is
    // removed first, or O_EXCL would make the open fail.
    const QByteArray temp = QFile::encodeName(path + QStringLiteral(".new-%1").arg(::getpid()));
    ::unlink(temp.constData());
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The key must be on disk before it gets its final name.
    const bool written = writeAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // link fails when the target exists, where rename would replace it and make texts sealed under
    // the old key unreadable.
    const bool linked = written && ::link(temp.constData(), QFile::encodeName(path).constData()) == 0;
    ::unlink(temp.constData());
    // A key file that is already there counts as success, and protectText then reads that one. If
    // its size is wrong it stays in place and that read fails.
    return linked || QFileInfo::exists(path);
}

bool encrypt(const Key& key, const std::string& plain, QByteArray& out)
{
    // GCM must not use a nonce twice under one key, so each call draws a new one; equal texts
    // therefore give different stored forms.
    std::array<unsigned char, kNonceBytes> nonce{};
    if (RAND_bytes(nonce.data(), kNonceBytes) != 1)
        return false;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray body(static_cast<int>(plain.size()) + 16, '\0');
    int len = 0;
    int total = 0;
    std::array<unsigned char, kTagBytes> tag{};
    const auto* aad = reinterpret_cast<const unsigned char*>(kMarker);
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, aad, int(kMarkerLength)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(body.data()), &len,
                          reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size())) != 1)
        return false;
    total = len;
    // The tag can be fetched only after the final step.
    if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(body.data()) + total, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) != 1)
        return false;
    total += len;
    body.truncate(total);
    // A text of 10 bytes becomes 12 + 10 + 16 = 38 bytes, which is 52 characters in Base64 and 57
    // with the marker.
    out = QByteArray(reinterpret_cast<const char*>(nonce.data()), kNonceBytes) + body +
          QByteArray(reinterpret_cast<const char*>(tag.data()), kTagBytes);
    return true;
}

bool decrypt(const Key& key, const QByteArray& in, std::string& plain)
{
    if (in.size() < kNonceBytes + kTagBytes)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.constData());
    const int bodySize = int(in.size()) - kNonceBytes - kTagBytes;
    std::array<unsigned char, kTagBytes> tag{};
    std::copy(bytes + kNonceBytes + bodySize, bytes + in.size(), tag.begin());
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string out(static_cast<std::size_t>(bodySize) + 16, '\0');
    int len = 0;
    const auto* aad = reinterpret_cast<const unsigned char*>(kMarker);
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, aad, int(kMarkerLength)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len, bytes + kNonceBytes,
                          bodySize) != 1)
        return false;
    int total = len;
    // The final step compares the tag, so it must be set before. Until that passes the output is
    // unverified, and plain is left unchanged on failure.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &len) != 1)
        return false;
    total += len;
    out.resize(static_cast<std::size_t>(total));
    plain = std::move(out);
    return true;
}

} // namespace

void setCredentialKeyFile(const QString& path) { keyFilePath() = path; }

QString credentialKeyFile() { return keyFilePath(); }

bool isProtectedText(const std::string& stored) { return stored.rfind(kMarker, 0) == 0; }

bool protectText(const std::string& plain, std::string& stored)
{
    Key key{};
    // The key is read back after makeKey because another program's key may have been the one
    // linked into place.
    if (!readKey(key) && !(makeKey() && readKey(key)))
        return false;
    QByteArray sealed;
    if (!encrypt(key, plain, sealed))
        return false;
    stored = kMarker + sealed.toBase64().toStdString();
    return true;
}

bool unprotectText(const std::string& stored, std::string& plain)
{
    if (!isProtectedText(stored))
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(stored.substr(kMarkerLength)),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    Key key{};
    if (!decoded || !readKey(key))
        return false;
    return decrypt(key, *decoded, plain);
}

} // namespace platform
