/*
 * Turns outside documents and chapter files into text and records of the open work. A document is
 * read, converted to tagged text and stripped of control characters, and then a separate call puts
 * it into a new or existing chapter. A chapter file goes the whole way in one call: its record
 * enters the work's document, its text enters the chapter store, and the work's file is written
 * last. The GUID ties the two places together, so both must be changed under the same one.
 */
#include "markup/ChapterImport.h"

#include "chapters/ChapterFile.h"
#include "chapters/TextCleanup.h"
#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "core/uBigIni.h"
#include "markup/MarkupToTags.h"
#include "platform/Str.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QFile>
#include <QFileInfo>

namespace {

std::string folderOf(const std::string& fileName) { return AddBackslash(S(QFileInfo(Q(fileName)).absolutePath())); }

// Changes only the bytes a to z, so the bytes of other UTF-8 letters pass through whole and the
// locale has no say.
std::string upperAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Both sides are raised to upper case, so "{ab12}" finds a row holding "{AB12}".
bool listed(const TChapterRows& rows, const std::string& guid)
{
    const std::string wanted = upperAscii(guid);
    for (const TChapterRow& row : rows)
        if (upperAscii(row.GUID) == wanted)
            return true;
    return false;
}

} // namespace

// The checks run from the general to the particular so that the reason fits: a folder exists,
// passes the first and is refused by the second as not a file. `why` is written only on a refusal
// and otherwise keeps what it held.
std::optional<std::string> ReadImportFile(const std::string& fileName, std::string* why)
{
    const auto refused = [why](const char* reason) -> std::optional<std::string> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    QFile file(Q(fileName));
    if (!QFileInfo::exists(file.fileName()))
        return refused("there is no such file");
    if (!QFileInfo(file).isFile())
        return refused("it is not a file");
    if (!file.open(QIODevice::ReadOnly))
        return refused("it cannot be read");
    std::string bytes = file.readAll().toStdString();
    // readAll returns whatever it got, so a broken read shows only in the error state. An empty
    // file has no error and comes back as an empty string, not as nothing.
    if (file.error() != QFileDevice::NoError)
        return refused("it cannot be read");
    // Read as text, a picture would become a chapter of noise.
    if (IsPictureData(bytes))
        return refused("it is a picture, not a document");
    return bytes;
}

bool IsPictureData(std::string_view bytes)
{
    const auto starts = [bytes](std::string_view mark, std::size_t at = 0) {
        // The length is tested first, so short input is simply no match and substr is not asked
        // for a place past the end. "WEBP" at 8 needs at least 12 bytes.
        return bytes.size() >= at + mark.size() && bytes.substr(at, mark.size()) == mark;
    };
    using namespace std::string_view_literals;
    // The sv literals keep the zero bytes that would end a plain C string. "RIFF" and "BM" need a
    // second test because they are not enough alone: WAV files also start with "RIFF", and a text
    // may start with "BMW".
    return starts("\x89PNG\r\n\x1A\n"sv) || starts("\xFF\xD8\xFF"sv) || starts("GIF87a"sv) || starts("GIF89a"sv) ||
           (starts("RIFF"sv) && starts("WEBP"sv, 8)) || starts("II*\0"sv) || starts("MM\0*"sv) ||
           (starts("BM"sv) && starts("\0\0\0\0"sv, 6));
}

std::string ImportedChapterText(TChapterImportKind kind, const std::string& bytes, const std::string& pictureFolder,
                                std::string* note)
{
    // Cleared for every kind, so a note from an earlier reading does not linger when this one has
    // nothing to report.
    if (note)
        note->clear();
    switch (kind) {
    case TChapterImportKind::HTML:
        // Before the page is read (a control character is none of its markup) and after (a reference
        // such as "&#11;" makes one).
        return DropControlCharacters(CleanChapterText(
            HTMLImportToTags(DropControlCharacters(IncomingHtmlToUtf8(bytes))), TCleanupKind::Quotes));
    case TChapterImportKind::RTF:
        // Rich text is bytes of its own reading; only a file saved as UTF-16 is decoded first.
    {
        int unread = 0;
        // TextByMark yields a value only for marked text; otherwise the raw bytes go to the reader
        // unchanged.
        std::string text = DropControlCharacters(RTFImportToTags(TextByMark(bytes).value_or(bytes), pictureFolder, false, &unread));
        if (note)
            *note = UnreadCharactersNote(unread);
        return text;
    }
    case TChapterImportKind::Text:
    case TChapterImportKind::VoskEdit:
        break;
    }
    return DropControlCharacters(IncomingTextToUtf8(bytes));
}

// Tries without a password first and asks only when the document turns out to be encrypted. With
// no function or an empty answer the result keeps its Encrypted status for the caller to see. The
// password is asked for once, with no second try here.
TVoskEditDocument ReadVoskEditChapter(const std::string& fileName, const std::function<std::string()>& askPassword)
{
    TVoskEditDocument doc = ReadVoskEditDocument(fileName, folderOf(fileName));
    if (doc.status == TVoskEditDocument::Status::Encrypted) {
        const std::string password = askPassword ? askPassword() : std::string();
        if (!password.empty())
            doc = ReadProtectedVoskEditDocument(fileName, password, folderOf(fileName));
    }
    doc.text = DropControlCharacters(doc.text);
    return doc;
}

// A goal below 1 counts as none: a document of 250 words without one gets 1250. The words are
// counted only in that case.
int VoskEditWordGoal(const TVoskEditDocument& doc, const std::function<int(const std::string&)>& countWords)
{
    return doc.wordCountGoal >= 1 ? doc.wordCountGoal : countWords(doc.text) + 1000;
}

std::string AddImportedChapter(TOpenWork& work, const std::string& title, const std::string& text)
{
    const std::string guid = NewGUIDString();
    work.ProjectIni->WriteString(guid, "Title", title);
    work.Chapters->AddChapterSlot(guid, text);
    return guid;
}

void PutImportedText(TOpenWork& work, const std::string& guid, const std::string& text)
{
    // Lines, not text: an empty file empties the chapter, where a blank text would leave it be.
    work.Chapters->SetChapterLines(guid, TextLines(text));
}

bool PutImportedWordGoal(TOpenWork& work, const std::string& guid, int goal)
{
    work.ChapterGoalValue = goal;
    work.ProjectIni->WriteInteger(guid, "WordGoal", goal);
    return work.ProjectIni->UpdateFile();
}

bool IsChapterFile(const TBigIniFile& file) { return file.HasSection("Chapter"); }

// The work is left alone until the GUID is settled, so the early returns change nothing. The first
// of them relies on the default result, NotAFile.
TChapterFileImport ImportChapterFileAsNew(TOpenWork& work, const TChapterRows& rows, const std::string& fileName,
                                          const QDateTime& now)
{
    TChapterFileImport out;
    if (!QFileInfo(Q(fileName)).isFile())
        return out;
    const TChapterFileRead read = ReadChapterFileDocument(fileName);
    if (!read.Doc) {
        out.result = TChapterFileImport::Result::Refused;
        out.why = read.Why;
        return out;
    }
    const TBigIniFile& file = *read.Doc;
    if (!IsChapterFile(file)) {
        out.result = TChapterFileImport::Result::Refused;
        out.why = "It holds no chapter and is not a chapter file.";
        return out;
    }
    TBigIniFile& doc = *work.ProjectIni;
    out.guid = ChapterFileGUID(file);
    if (!out.guid.empty() && listed(rows, out.guid)) {
        out.result = TChapterFileImport::Result::AlreadyThere;
        return out;
    }
    // The list check covers only the rows, so the GUID is also tried against the work's document.
    // One that cannot be used there is replaced by a new one.
    if (!FreeChapterGUID(doc, out.guid))
        out.guid = NewGUIDString();
    out.result = TChapterFileImport::Result::Imported;
    const TStrings content = ReadChapterFile(file, fileName, doc, out.guid, now);
    work.Chapters->AddChapterSlot(out.guid, ChapterStore::JoinLines(content));
    out.title = DropControlCharacters(file.ReadString("Chapter", "Title", ""));
    // Written after both record and text are in place. A failure shows only in `written`; the
    // result stays Imported.
    out.written = doc.UpdateFile();
    return out;
}

// Makes no check of its own, so the caller must have tested the file with IsChapterFile first. The
// text goes in as lines, which lets an empty chapter file empty the chapter.
TStrings ReplaceChapterFromFile(TOpenWork& work, const std::string& guid, const TBigIniFile& file,
                                const std::string& fileName, const QDateTime& now, bool& written)
{
    const TStrings content = ReadChapterFile(file, fileName, *work.ProjectIni, guid, now);
    work.Chapters->SetChapterLines(guid, content);
    written = work.ProjectIni->UpdateFile();
    return content;
}
