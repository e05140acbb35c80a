/*
 * Feeds a file's text to a callback and reads just the tail of a file. ReadIniFileText hands the
 * bytes on as they are while TUtf8Check follows them from piece to piece. A UTF-16 mark or a byte
 * that breaks UTF-8 switches to one reading of the whole file, decoded through IncomingTextToUtf8,
 * and the restart callback runs first if the caller has already been given something.
 * IniFileTextEnd seeks to the end instead and uses only the mark to tell how wide a character is.
 */
#include "core/IniFileText.h"

#include "core/IncomingText.h"
#include "platform/Str.h"
#include "platform/Utf8.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace {

// One byte less than 512 KiB: the engine's read and write buffer.
constexpr qint64 kPiece = 0x7FFFF;

bool utf16Mark(std::string_view bytes)
{
    return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

// The length of the sequence a lead byte starts (0 for a byte that starts none).
std::size_t sequenceLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// Checks bytes for UTF-8 as they come in pieces: a sequence a piece ends inside is finished by the
// next.
class TUtf8Check {
public:
    // False at the first byte that is no UTF-8.
    bool Take(std::string_view bytes)
    {
        // First completes the sequence the last piece was cut in. With E2 80 held and A8 the first
        // new byte, carry_ reaches the three bytes its lead asks for, is checked and is emptied.
        std::size_t i = 0;
        while (!carry_.empty() && i < bytes.size()) {
            carry_ += bytes[i++];
            if (carry_.size() == sequenceLength(static_cast<unsigned char>(carry_[0]))) {
                // The lead byte gives only the length, so the bytes that followed it are still
                // checked here.
                if (utf8::SequenceLength(carry_, 0) != carry_.size())
                    return false;
                carry_.clear();
            }
        }
        while (i < bytes.size()) {
            if (static_cast<unsigned char>(bytes[i]) < 0x80) {
                ++i;
                continue;
            }
            if (const std::size_t len = utf8::SequenceLength(bytes, i)) {
                i += len;
                continue;
            }
            // A sequence the piece ends inside.
            const std::size_t wanted = sequenceLength(static_cast<unsigned char>(bytes[i]));
            // A byte that starts no sequence gives 0 and is refused here too, so carry_ always
            // begins with a real lead byte and is shorter than its sequence. The loop above relies
            // on both.
            if (wanted <= bytes.size() - i)
                return false;
            for (std::size_t k = i + 1; k < bytes.size(); ++k)
                if ((static_cast<unsigned char>(bytes[k]) & 0xC0) != 0x80)
                    return false;
            carry_.assign(bytes.substr(i));
            return true;
        }
        return true;
    }
    bool Finish() const { return carry_.empty(); }

private:
    // The one thing remembered between pieces: the start of a cut sequence, three bytes at most.
    std::string carry_;
};

} // namespace

TIniFileRead ReadIniFileText(const std::string& fileName, const std::function<bool(std::string_view)>& piece,
                             const std::function<void()>& restart)
{
    TIniFileRead read;
    QFile f(Q(fileName));
    const auto failed = [&read, &f] {
        read.Failed = true;
        read.Why = S(f.errorString());
        return read;
    };
    if (!f.open(QIODevice::ReadOnly))
        return failed();
    // Read whole and decoded: a text another program saved.
    const auto decodedWhole = [&]() {
        // The loop below may already have read some pieces, so the whole reading goes back to the
        // first byte.
        if (!f.seek(0))
            return failed();
        const QByteArray bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return failed();
        read.Decoded = true;
        const std::string text = IncomingTextToUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        // The answer of the callback does not matter here, since nothing is left to feed.
        piece(text);
        return read;
    };
    std::vector<char> buffer(static_cast<std::size_t>(kPiece));
    TUtf8Check check;
    for (bool first = true;; first = false) {
        const qint64 n = f.read(buffer.data(), kPiece);
        if (n < 0)
            return failed();
        if (n == 0)
            break;
        const std::string_view bytes(buffer.data(), static_cast<std::size_t>(n));
        if (first && utf16Mark(bytes))
            return decodedWhole();
        // Checked before it is fed: when the first piece fails, the caller has received nothing
        // and needs no restart. A piece that ends inside a sequence passes and is fed with its cut
        // bytes.
        if (!check.Take(bytes)) {
            if (!first)
                restart();
            return decodedWhole();
        }
        // A stop by the caller is no failure: Failed stays false, and the rest is neither read nor
        // checked.
        if (!piece(bytes))
            return read;
    }
    // The file ends inside a sequence. Its last piece has been fed by now, so restart is needed
    // even when the file was a single piece.
    if (!check.Finish()) {
        restart();
        return decodedWhole();
    }
    return read;
}

std::string IniFileTextEnd(const std::string& fileName, int count)
{
    QFile f(Q(fileName));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray mark = f.read(2);
    const bool wide = utf16Mark(std::string_view(mark.constData(), static_cast<std::size_t>(mark.size())));
    const qint64 unit = wide ? 2 : 1;
    qint64 from = f.size() - count * unit;
    if (wide) {
        // Keeps the start behind the mark and on a whole two-byte unit. For 11 bytes and a count
        // of 4, 11 - 8 gives 3, which is moved back to 2.
        from = std::max<qint64>(2, from);
        from -= (from - 2) % 2;
    }
    if (!f.seek(std::max<qint64>(0, from)))
        return {};
    const QByteArray tail = f.readAll();
    if (!wide)
        return tail.toStdString();
    std::string text;
    const bool lowFirst = mark.startsWith("\xFF\xFE");
    // An odd last byte is left out, and a character stored as a surrogate pair gives two "?".
    for (qsizetype i = 0; i + 1 < tail.size(); i += 2) {
        const auto low = static_cast<unsigned char>(tail[lowFirst ? i : i + 1]);
        const auto high = static_cast<unsigned char>(tail[lowFirst ? i + 1 : i]);
        text += high == 0 && low < 0x80 ? static_cast<char>(low) : '?';
    }
    return text;
}
