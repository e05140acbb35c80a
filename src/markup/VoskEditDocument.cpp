#include "markup/VoskEditDocument.h"

#include "core/uBigIni.h"
#include "markup/MarkupToTags.h"
#include "markup/PasswordCipher.h"
#include "core/IncomingText.h"

#include <QFile>
#include <QTemporaryFile>

TVoskEditDocument ReadVoskEditDocument(const std::string& fileName, const std::string& pictureFolder)
{
    TVoskEditDocument result;
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        return result;
    QByteArray first = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    if (first.endsWith('\r'))
        first.chop(1);
    if (first.toLower() != "[header]") {
        result.status = TVoskEditDocument::Status::Encrypted;
        return result;
    }
    result.status = TVoskEditDocument::Status::Read;
    // A DOS end mark in the text ends nothing: every line of the document comes in (the mark itself
    // is dropped with the other control characters).
    TBigIniReadOptions options;
    options.ReadPastEndMark = true;
    const TBigIniFile doc(fileName, options);
    result.wordCountGoal = doc.ReadInteger("Header", "WordCountGoal", 0);
    TStrings lines;
    doc.ReadNumberedList("Content", lines);
    std::string joined;
    for (const std::string& line : lines)
        joined += line + "\r\n";
    if (doc.ReadBool("Header", "RichVoskEdit", false))
        result.text = RTFImportToTags(joined, pictureFolder, true);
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
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The cipher pads the last block; padding, control characters and blanks fall away.
        std::string text = DecryptWithPassword(line.toStdString(), password);
        const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
        while (!text.empty() && blank(text.back()))
            text.pop_back();
        std::size_t start = 0;
        while (start < text.size() && blank(text[start]))
            ++start;
        plain += QByteArray::fromStdString(text.substr(start)) + "\r\n";
    }
    const int firstEnd = plain.indexOf("\r\n");
    if (plain.left(firstEnd).toLower() != "[header]") {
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
