#include "markup/VoskEditDocument.h"

#include "core/uBigIni.h"
#include "markup/MarkupToTags.h"
#include "markup/PasswordCipher.h"
#include "core/IncomingText.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// The first line of the text that is not blank, without its blanks. CR LF, LF and CR each end a
// line, as in every INI text.
QByteArray firstLineOf(const QByteArray& text)
{
    for (const std::string& line : TextLines(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))))
        if (const QByteArray trimmed = QByteArray::fromStdString(line).trimmed(); !trimmed.isEmpty())
            return trimmed;
    return {};
}

} // namespace

TVoskEditDocument ReadVoskEditDocument(const std::string& fileName, const std::string& pictureFolder)
{
    TVoskEditDocument result;
    QFile file(QString::fromStdString(fileName));
    const auto unreadable = [&result](const std::string& why) {
        result.status = TVoskEditDocument::Status::Unreadable;
        result.why = why;
        return result;
    };
    if (!QFileInfo::exists(file.fileName()))
        return unreadable("There is no such file.");
    if (QFileInfo(file.fileName()).isDir())
        return unreadable("It is a folder, not a file.");
    if (!file.open(QIODevice::ReadOnly))
        return unreadable("The file could not be read: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size())
        return unreadable("The file could not be read whole: " + file.errorString().toStdString());
    file.close();
    if (bytes.isEmpty())
        return result;
    // A mark says how the text is written; a protected document has none (its lines are cipher,
    // none of them blank). Blank lines before the header are an editor's, as in any INI file.
    const std::optional<std::string> marked = TextByMark(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    const QByteArray text = marked ? QByteArray::fromStdString(*marked) : bytes;
    if (firstLineOf(text).toLower() != "[header]") {
        result.status = TVoskEditDocument::Status::Encrypted;
        return result;
    }
    result.status = TVoskEditDocument::Status::Read;
    const TBigIniFile doc(fileName);
    result.wordCountGoal = doc.ReadInteger("Header", "WordCountGoal", 0);
    TStrings lines;
    doc.ReadNumberedList("Content", lines);
    std::string joined;
    for (const std::string& line : lines)
        joined += line + "\r\n";
    if (doc.ReadBool("Header", "RichVoskEdit", false))
        result.text = RTFImportToTags(joined, pictureFolder, true, &result.unreadCharacters);
    else
        result.text = BytesToUtf8(joined);
    return result;
}

TVoskEditDocument ReadProtectedVoskEditDocument(const std::string& fileName, const std::string& password,
                                                const std::string& pictureFolder)
{
    TVoskEditDocument result;
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray bytes = file.readAll();
    file.close();
    QByteArray plain;
    for (const std::string& line : TextLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        // The cipher pads the last block; padding, control characters and blanks fall away.
        std::string text = DecryptWithPassword(line, password);
        const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
        while (!text.empty() && blank(text.back()))
            text.pop_back();
        std::size_t start = 0;
        while (start < text.size() && blank(text[start]))
            ++start;
        plain += QByteArray::fromStdString(text.substr(start)) + "\r\n";
    }
    if (firstLineOf(plain).toLower() != "[header]") {
        result.status = TVoskEditDocument::Status::WrongPassword;
        return result;
    }
    // Readable only by this user, and gone when this returns.
    QTemporaryFile temp;
    if (!temp.open() || temp.write(plain) != plain.size() || !temp.flush())
        return result;
    temp.close();
    result = ReadVoskEditDocument(temp.fileName().toStdString(), pictureFolder);
    return result;
}
