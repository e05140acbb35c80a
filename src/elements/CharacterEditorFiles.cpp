// The character editor's files: the character file (open, save, save as) and the character sheet.
#include "elements/uDLGNewCharacter.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "core/IncomingIniFile.h"
#include "core/uBigIni.h"
#include "elements/ElementKinds.h"
#include "elements/ElementSheets.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "reports/uDLGReport.h"
#include "window/uAsk.h"
#include "window/uWarning.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

const char* const kCharacterFilter = "Quillaro Character File|*.quilChar";

// A dialog's starting folder, made when missing.
QString folderOf(const std::function<std::string()>& folder)
{
    const std::string f = folder ? folder() : std::string();
    if (f.empty())
        return QString();
    QDir().mkpath(Q(f));
    return Q(AddBackslash(f));
}

// The chosen name with the extension the dialog proposes when the author typed none.
QString withExtension(QString name, const QString& extension)
{
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += extension;
    return name;
}

} // namespace

void TfrmDLGCharacter::actFileOpenExecute()
{
    const QString f = platform::chooseOpenFile(this, QStringLiteral("Load from existing character file ..."),
                                               folderOf(context_.ProjectInterchangeDir), ToQtFileFilter(kCharacterFilter));
    if (!f.isEmpty())
        ReadCharacterFile(S(f));
}

void TfrmDLGCharacter::actFileSaveExecute()
{
    if (CharacterFileName.empty())
        actFileSaveAsExecute();
    else
        WriteCharacterFile(CharacterFileName);
}

void TfrmDLGCharacter::actFileSaveAsExecute()
{
    const QString proposed = folderOf(context_.ProjectInterchangeDir) +
                             Q(StripPunctuationAndDigits(S(txtCharDisplayName->text()))) + QStringLiteral(".quilChar");
    const QString f = withExtension(
        platform::chooseSaveFile(this, QStringLiteral("Save character as..."), proposed, ToQtFileFilter(kCharacterFilter)),
        QStringLiteral(".quilChar"));
    if (!f.isEmpty())
        WriteCharacterFile(S(f));
}

void TfrmDLGCharacter::ReadCharacterFile(const std::string& fileName)
{
    // What the editor takes in keeps no control characters.
    const TIncomingIniFile read = ReadIncomingIniFile(fileName, TIncomingUse::TakeIn);
    if (!read.Doc) {
        // A file refused is not the one the next save writes to: the save would replace it.
        ShowWarning("Quillaro :: Character Editor", read.Why);
        return;
    }
    CharacterFileName = fileName;
    const TBigIniFile& doc = *read.Doc;
    if (doc.ReadFailed())
        ShowWarning("Quillaro :: Character Editor", "Cannot read [" + fileName + "]\n" + doc.LastError());
    TCharacterRecord r = ReadCharacterRecord(doc, "Character", TCharacterStore::File);
    // The file keeps neither importance, primary location nor flag: the editor's stay.
    const TCharacterRecord shown = record();
    r.Importance = shown.Importance;
    r.PrimaryLocationGUID = shown.PrimaryLocationGUID;
    r.Flag = shown.Flag;
    if (!StandAlone)
        KeepKnownConnections(r.Connections, GUIDsOf(context_.Characters));
    setRecord(r);
}

bool TfrmDLGCharacter::WriteCharacterFile(const std::string& fileName)
{
    CharacterFileName = fileName;
    if (TrimText(S(txtCharID->text())).empty())
        txtCharID->setText(Q(NewGUIDString()));
    // A file written over keeps what it holds beside the character: read as it was written, or not
    // written at all.
    TIncomingIniFile read = ReadIncomingIniFile(fileName, TIncomingUse::AsItStands);
    if (!read.Doc) {
        ShowWarning("Quillaro :: Character Editor", "The character file was not written:\n" + read.Why);
        return false;
    }
    TBigIniFile& doc = *read.Doc;
    WriteCharacterRecord(doc, "Character", record(), TCharacterStore::File);
    if (doc.UpdateFile())
        return true;
    ShowWarning("Quillaro :: Character Editor", "The character file could not be written:\n" +
                                                    (doc.LastError().empty() ? fileName : doc.LastError()));
    return false;
}

void TfrmDLGCharacter::actFileExportHTMLCharSheetExecute()
{
    const TCharacterRecord r = record();
    const QString proposed = folderOf(context_.ProjectExportDir) + Q(StripPunctuationAndDigits(CharacterSheetName(r))) +
                             QStringLiteral(".html");
    const QString file = withExtension(platform::chooseSaveFile(this, QStringLiteral("Export file..."), proposed,
                                                                ToQtFileFilter("HTML Files|*.html;*.htm")),
                                       QStringLiteral(".html"));
    if (file.isEmpty())
        return;
    std::string error;
    if (!WriteSheetFile(S(file), CharacterSheetLines(r, context_.Author, platform::clock().now()), &error)) {
        ShowWarning("Quillaro :: Character Editor", "The character sheet could not be written:\n" + error);
        return;
    }
    if (Ask("View file in external \"HTML\" viewer now?") == TfrmAsk::ResultYes)
        OpenDocument(S(file));
    else
        ShowHTMLReport(this, S(file), "Character Editor :: Character Sheet Export");
}
