#pragma once
// Outside documents and chapter files read into the open work's chapters. This is the work the
// imports do on the work itself; the fronts choose the files, ask, warn, show the chapters and add
// their rows to the chapter list.
#include "markup/VoskEditDocument.h"
#include "work/ChapterRows.h"

#include <QDateTime>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TBigIniFile;
class TOpenWork;
using TStrings = std::vector<std::string>;

// The outside documents a chapter's text is read from.
enum class TChapterImportKind { Text, HTML, RTF, VoskEdit };

// The file's bytes; nothing when it is not there, cannot be read or is a picture, the reason in
// `why` where given.
std::optional<std::string> ReadImportFile(const std::string& fileName, std::string* why = nullptr);
// Whether the bytes are a picture (PNG, JPEG, GIF, WebP, TIFF or BMP), by the mark it starts with.
bool IsPictureData(std::string_view bytes);

// A document's bytes as chapter text (not for the voskEdit documents, which are read whole):
// plain text as UTF-8 (UTF-16 by its mark, an old code page read as such), HTML in the character
// set it declares as tags with its quote markers made the straight quotes an export would make of
// them, rich text as tags with its pictures written into `pictureFolder`; never a control
// character but tab and the line ends (IncomingText.h). `note`, where given, is what the author
// must be told of the reading (characters that could not be read), empty when nothing.
std::string ImportedChapterText(TChapterImportKind kind, const std::string& bytes, const std::string& pictureFolder,
                                std::string* note = nullptr);

// A voskEdit document, its pictures beside it. A protected one is read again with the password
// `askPassword` gives, unless that gives "".
TVoskEditDocument ReadVoskEditChapter(const std::string& fileName,
                                      const std::function<std::string()>& askPassword);
// The word goal a chapter takes from a document read: its own, else its words and 1000 more.
int VoskEditWordGoal(const TVoskEditDocument& doc, const std::function<int(const std::string&)>& countWords);

// A new chapter of the work named `title`: its record in the work's document and its text in the
// chapter store. Returns its GUID. The work's file is not written.
std::string AddImportedChapter(TOpenWork& work, const std::string& title, const std::string& text);
// The imported text over the chapter's text in the chapter store (a blank text changes nothing).
void PutImportedText(TOpenWork& work, const std::string& guid, const std::string& text);
// A document's word goal becomes the chapter's "WordGoal" and the shown chapter's goal; the work's
// file is written. False when it could not be.
bool PutImportedWordGoal(TOpenWork& work, const std::string& guid, int goal);

// Whether the file is a chapter file: one that holds the chapter's own section, as every chapter
// file written holds it (a picture or another document given a chapter file's name does not).
bool IsChapterFile(const TBigIniFile& file);

// A chapter file (".vekChap") as a new chapter of the work: it keeps the file's GUID when that may
// name a new chapter, else it gets a new one. `rows` is the chapter list as it stands; a GUID
// already in it (letter case ignored) adds nothing. The work's file is written. A file that is not
// there, or is no chapter file, adds nothing.
struct TChapterFileImport {
    // Refused: the file cannot be read as a chapter file (`why` says why); nothing was changed.
    enum class Result { NotAFile, Refused, AlreadyThere, Imported };
    Result result = Result::NotAFile;
    std::string why;
    std::string guid;
    std::string title;   // the file's "Title", as the chapter's row shows it
    bool written = true; // the work's file was written
};
TChapterFileImport ImportChapterFileAsNew(TOpenWork& work, const TChapterRows& rows, const std::string& fileName,
                                          const QDateTime& now);
// A chapter file read over the chapter `guid`: its record, plan, notes and text replace the
// chapter's, in the document and the chapter store, and the work's file is written. Returns the
// text's lines; `written` tells whether the file was written.
TStrings ReplaceChapterFromFile(TOpenWork& work, const std::string& guid, const TBigIniFile& file,
                                const std::string& fileName, const QDateTime& now, bool& written);
