#pragma once
// History lists behind the drop-downs of the project properties dialog, and plain-text line files.
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

class QPlainTextEdit;

// The entries written for a drop-down: its distinct entries (compared ignoring case,
// IndexIgnoringCase), plus `text` when it is not among them (an empty text too when `keepEmpty`,
// otherwise only a text that is not blank), sorted when asked (wordlists::SortCaseInsensitive).
TStrings HistoryWithText(const TStrings& items, const std::string& text, bool keepEmpty, bool sorted, bool distinct);

// Trimmed entries that are not blank and name an existing file, without repeats.
TStrings ExistingFileEntries(const TStrings& items);
// Entries that are not blank after trimming, kept as stored.
TStrings NonBlankEntries(const TStrings& items);

// A text file as lines, as ReadIncomingLines reads them (decoded by its mark, no control
// characters; CR LF, LF or CR ends); empty when it cannot be read.
TStrings ReadTextLines(const std::string& fileName);
// Writes the lines, each ended by CR LF, replacing the file whole; false, with the system's reason
// in `why` and the old file as it was, when it cannot be written.
bool WriteTextLines(const std::string& fileName, const TStrings& lines, std::string& why);

// The folder of a file path with a trailing "/".
std::string FolderOf(const std::string& fileName);

// An editor's text as lines, one per paragraph however the editor wraps; none for an empty text.
TStrings EditorLines(const QPlainTextEdit* editor);
void SetEditorLines(QPlainTextEdit* editor, const TStrings& lines);
