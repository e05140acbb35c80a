#pragma once
// Password-protected documents of the text editor: every line is the Base64 text of the
// Blowfish-enciphered bytes of the plain line, each 64-bit block enciphered on its own, its two
// 32-bit halves read in little-endian order.
#include <memory>
#include <string>

// Undoes Base64; characters outside the alphabet are skipped, so a damaged line decodes to
// whatever its valid part holds.
std::string DecodeBase64(const std::string& text);

// Deciphers data block by block with one key. The key schedule lives only as long as this
// object and is wiped when it goes.
class TBlowfishDecrypter {
public:
    explicit TBlowfishDecrypter(const std::string& key);
    ~TBlowfishDecrypter();
    TBlowfishDecrypter(const TBlowfishDecrypter&) = delete;
    TBlowfishDecrypter& operator=(const TBlowfishDecrypter&) = delete;

    // Every whole 8-byte block of `data`; a trailing part block cannot be deciphered and is dropped.
    std::string Decrypt(const std::string& data) const;

private:
    struct Key;
    std::unique_ptr<Key> key_;
};

// One line of a protected document as plain text; an empty line stays empty. A wrong password
// is not detected: the result is then unreadable.
std::string DecryptWithPassword(const std::string& line, const std::string& password);
