#include "markup/PasswordCipher.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <climits>

std::string DecodeBase64(const std::string& text)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(text.size() / 4 * 3 + 3);
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=')
            break;
        const auto pos = alphabet.find(c);
        if (pos == std::string::npos)
            continue;
        buffer = (buffer << 6) | static_cast<unsigned>(pos);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

struct TBlowfishDecrypter::Key {
    BF_KEY schedule;
};

TBlowfishDecrypter::TBlowfishDecrypter(const std::string& key)
    : key_(std::make_unique<Key>())
{
    // Blowfish takes at most 72 key bytes; longer passwords are cut as the cipher itself would.
    const int len = static_cast<int>(std::min<std::size_t>(key.size(), 72));
    BF_set_key(&key_->schedule, len, reinterpret_cast<const unsigned char*>(key.data()));
}

TBlowfishDecrypter::~TBlowfishDecrypter() { OPENSSL_cleanse(&key_->schedule, sizeof key_->schedule); }

namespace {

// The editor's Blowfish reads each block as two 32-bit halves in little-endian order, where the
// standard cipher reads them big-endian; real documents hold only the editor's form.
BF_LONG readLittleEndian(const unsigned char* p)
{
    using W = BF_LONG;
    return static_cast<W>(p[0]) | static_cast<W>(p[1]) << 8 | static_cast<W>(p[2]) << 16 | static_cast<W>(p[3]) << 24;
}

void writeLittleEndian(BF_LONG v, unsigned char* p)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

} // namespace

std::string TBlowfishDecrypter::Decrypt(const std::string& data) const
{
    std::string out(data.size() / 8 * 8, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(data.data());
    auto* to = reinterpret_cast<unsigned char*>(out.data());
    for (std::size_t i = 0; i + 8 <= data.size(); i += 8) {
        BF_LONG halves[2] = {readLittleEndian(in + i), readLittleEndian(in + i + 4)};
        BF_decrypt(halves, &key_->schedule);
        writeLittleEndian(halves[0], to + i);
        writeLittleEndian(halves[1], to + i + 4);
        OPENSSL_cleanse(halves, sizeof halves);
    }
    return out;
}

std::string DecryptWithPassword(const std::string& line, const std::string& password)
{
    // Without a key there is nothing to decipher with (the cipher needs at least one key byte).
    if (line.empty() || password.empty())
        return std::string();
    return TBlowfishDecrypter(password).Decrypt(DecodeBase64(line));
}
