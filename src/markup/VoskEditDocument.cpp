#include "markup/VoskEditDocument.h"

#include "app/uBigIni.h"
#include "markup/MarkupToTags.h"
#include "markup/RtfTokenizer.h"

#include <QFile>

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
    const TBigIniFile doc(fileName);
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
