#include "core/IncomingText.h"

#include "core/ByteSearch.h"
#include "platform/Utf8.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>

char32_t Cp1252ToUnicode(unsigned char byte)
{
    static constexpr std::array<char32_t, 32> high{
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (byte >= 0x80 && byte <= 0x9F)
        return high[byte - 0x80];
    return byte;
}

std::string BytesToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t p = 0; p < bytes.size();) {
        char32_t cp = 0;
        if (const std::size_t len = utf8::Decode(bytes, p, cp)) {
            out.append(bytes.substr(p, len));
            p += len;
        } else {
            utf8::Append(out, Cp1252ToUnicode(static_cast<unsigned char>(bytes[p])));
            ++p;
        }
    }
    return out;
}

namespace {

std::string decoded(QStringDecoder& decoder, std::string_view bytes)
{
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return text.toStdString();
}

// The encoding the byte-order mark at the start names, if any.
std::optional<QStringConverter::Encoding> markedEncoding(std::string_view bytes)
{
    const auto starts = [bytes](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    // UTF-32 marks begin like UTF-16 ones; no text file a writer brings is UTF-32.
    if (starts("\xEF\xBB\xBF"))
        return QStringConverter::Utf8;
    if (starts("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (starts("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

std::optional<std::string> TextByMark(std::string_view bytes)
{
    const std::optional<QStringConverter::Encoding> marked = markedEncoding(bytes);
    if (!marked)
        return std::nullopt;
    // The decoder drops the mark itself.
    QStringDecoder decoder(*marked);
    return decoded(decoder, bytes);
}

std::string IncomingTextToUtf8(std::string_view bytes)
{
    if (markedEncoding(bytes) == QStringConverter::Utf8)
        return BytesToUtf8(bytes.substr(3));
    if (std::optional<std::string> text = TextByMark(bytes))
        return std::move(*text);
    return BytesToUtf8(bytes);
}

std::string IncomingHtmlToUtf8(std::string_view bytes)
{
    if (markedEncoding(bytes))
        return IncomingTextToUtf8(bytes);
    QStringDecoder decoder =
        QStringDecoder::decoderForHtml(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!decoder.isValid())
        return BytesToUtf8(bytes);
    const QByteArray name = QByteArray(decoder.name()).toLower();
    // A page that declares nothing gets the system's UTF-8 decoder. One that declares UTF-8,
    // Latin-1 or ASCII reads better as BytesToUtf8 reads it (valid UTF-8 kept, other bytes as the
    // Windows code page, as browsers read Latin-1 pages); a page of bytes is never UTF-16 or UTF-32,
    // whatever it says.
    if (name.startsWith("utf") || name == "iso-8859-1" || name == "us-ascii")
        return BytesToUtf8(bytes);
    return decoded(decoder, bytes);
}

TTextCharacter ClassifyCharacter(char32_t c)
{
    switch (c) {
    case U'\t':
        return TTextCharacter::Tab;
    case U'\r':
    case U'\n':
    case 0x2028:
    case 0x2029:
        return TTextCharacter::LineEnd;
    case U'\v':
    case U'\f':
    case 0x85:
        return TTextCharacter::Break;
    default:
        return c < 0x20 || (c >= 0x7F && c <= 0x9F) ? TTextCharacter::Control : TTextCharacter::Text;
    }
}

std::string DropControlCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Every control character is one byte below 0x80 or a two-byte sequence starting 0xC2; any
        // other byte (longer sequences, bytes that are no UTF-8) is copied as it is.
        char32_t character = c;
        std::size_t length = 1;
        if (c == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            character = static_cast<unsigned char>(text[i + 1]);
            length = 2;
        } else if (c >= 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        switch (ClassifyCharacter(character)) {
        case TTextCharacter::Break:
            out += '\n';
            break;
        case TTextCharacter::Control:
            break;
        default:
            out.append(text.substr(i, length));
            break;
        }
        i += length - 1;
    }
    return out;
}

std::vector<std::string> DropControlCharacters(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const std::string& line : lines) {
        const std::string clean = DropControlCharacters(line);
        std::vector<std::string> parts = TextLines(clean);
        // A line stays a line, empty too, and a break at its end starts one more.
        if (clean.empty() || clean.back() == '\n' || clean.back() == '\r')
            parts.emplace_back();
        std::move(parts.begin(), parts.end(), std::back_inserter(out));
    }
    return out;
}

std::vector<std::string> TextLines(std::string_view text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = FindAnyByte(text, "\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::optional<std::string> ReadIncomingText(const std::string& fileName, std::string* why)
{
    const QString name = QString::fromStdString(fileName);
    const auto refused = [why](const QString& reason) -> std::optional<std::string> {
        if (why)
            *why = reason.toStdString();
        return std::nullopt;
    };
    if (fileName.empty())
        return refused(QStringLiteral("no file named"));
    const QFileInfo info(name);
    if (!info.exists())
        return refused(QStringLiteral("there is no such file"));
    if (info.isDir())
        return refused(QStringLiteral("it is a folder, not a file"));
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return refused(file.errorString());
    const QByteArray bytes = file.readAll();
    // A read that stopped short is no text: what came in would be taken for the whole file.
    if (file.error() != QFileDevice::NoError)
        return refused(file.errorString());
    if (!file.isSequential() && bytes.size() != file.size())
        return refused(QStringLiteral("it changed while it was read"));
    return DropControlCharacters(IncomingTextToUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

std::optional<std::vector<std::string>> ReadIncomingLines(const std::string& fileName, std::string* why)
{
    std::optional<std::string> text = ReadIncomingText(fileName, why);
    if (!text)
        return std::nullopt;
    return TextLines(*text);
}
