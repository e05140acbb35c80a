#include "core/IncomingIniFile.h"

#include "core/IncomingText.h"
#include "core/uBigIni.h"
#include "platform/Str.h"

#include <QFile>
#include <QFileInfo>

TIncomingIniFile ReadIncomingIniFile(const std::string& fileName, TListsNames listsNames, TNamesHoldText namesHoldText)
{
    TIncomingIniFile read;
    const QString path = Q(fileName);
    if (!QFileInfo::exists(path)) {
        read.Doc = std::make_unique<TBigIniFile>(fileName);
        return read;
    }
    const auto refused = [&read, &fileName](const std::string& why) {
        read.Doc.reset();
        read.Why = fileName + "\n\n" + why + "\nNothing was read from it or written to it.";
        return std::move(read);
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return refused("The file could not be read: " + S(f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError || (!f.isSequential() && bytes.size() != f.size()))
        return refused("The file could not be read whole: " + S(f.errorString()));
    const std::string_view raw(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::string text = IncomingTextToUtf8(raw);
    const TIniControlBytes scan = ScanIniControlBytes(text, std::move(listsNames), std::move(namesHoldText));
    if (!scan.Why.empty())
        return refused(scan.Why);
    // UTF-8 (with its mark or without) is read as the engine reads every file the program writes.
    const bool utf8 = text == raw || (raw.substr(0, 3) == "\xEF\xBB\xBF" && text == raw.substr(3));
    read.Doc = utf8 ? std::make_unique<TBigIniFile>(fileName) : std::make_unique<TBigIniFile>(fileName, text);
    if (read.Doc->ReadFailed())
        return refused(read.Doc->LastError());
    return read;
}

void DropIncomingControlBytes(TBigIniFile& doc)
{
    doc.Detach();
    TStrings sections;
    doc.ReadSections(sections);
    for (const std::string& section : sections) {
        TStrings keys;
        doc.ReadSection(section, keys);
        for (const std::string& key : keys) {
            const std::string value = doc.ReadString(section, key, std::string());
            if (std::string clean = DropControlCharacters(value); clean != value)
                doc.WriteString(section, key, clean);
        }
    }
}
