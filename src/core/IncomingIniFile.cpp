/*
 * Reads an INI file from outside in a fixed order: the raw bytes are scanned first, and the
 * document is built only if the scan finds no reason to refuse.
 */
#include "core/IncomingIniFile.h"

#include "core/IniCleanLines.h"
#include "core/uBigIni.h"
#include "platform/Str.h"

#include <QFileInfo>

TIncomingIniFile ReadIncomingIniFile(const std::string& fileName, TIncomingUse use, TListsNames listsNames,
                                     TNamesHoldText namesHoldText)
{
    TIncomingIniFile read;
    if (!QFileInfo::exists(Q(fileName))) {
        read.Doc = std::make_unique<TBigIniFile>(fileName);
        if (use == TIncomingUse::TakeIn)
            read.Doc->Detach();
        return read;
    }
    const auto refused = [&read, &fileName](const std::string& why) {
        // A null Doc is what marks a refusal, so a document already built goes too. The result is
        // moved out, so nothing may use it after this call.
        read.Doc.reset();
        read.Why = fileName + "\n\n" + why + "\nNothing was read from it or written to it.";
        return std::move(read);
    };
    const TIniControlBytes scan = ScanIniFileControlBytes(fileName, std::move(listsNames), std::move(namesHoldText));
    if (!scan.Why.empty())
        return refused(scan.Why);
    read.Doc = std::make_unique<TBigIniFile>(fileName);
    if (read.Doc->ReadFailed())
        return refused(read.Doc->LastError());
    // The values without control characters; the document is detached from its file first, so
    // that nothing of this reaches the file.
    if (use == TIncomingUse::TakeIn) {
        read.Doc->Detach();
        // Null stands for all sections, and false leaves section names and keys as they are.
        DropIniControlCharacters(*read.Doc, nullptr, false);
    }
    return read;
}
