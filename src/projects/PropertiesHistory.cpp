/*
 * Turns stored entries, text files and editor contents into string lists and back for the
 * properties dialog. The list functions leave their input alone and return a new list in which the
 * first spelling of a repeated entry wins. File reading and writing are handed to shared routines,
 * and the editor pair splits and joins on line feeds.
 */
#include "projects/PropertiesHistory.h"

#include "core/CaseBlindLists.h"
#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "core/WordLists.h"
#include "platform/Str.h"

#include <QFileInfo>
#include <QPlainTextEdit>

TStrings HistoryWithText(const TStrings& items, const std::string& text, bool keepEmpty, bool sorted, bool distinct)
{
    TStrings out;
    TIgnoringCaseSet held;
    for (const std::string& item : items)
        if (held.Add(item) || !distinct)
            out.push_back(item);
    const bool blank = Q(text).trimmed().isEmpty();
    if ((keepEmpty || !blank) && held.Add(text))
        out.push_back(text);
    if (sorted)
        wordlists::SortCaseInsensitive(out);
    return out;
}

TStrings ExistingFileEntries(const TStrings& items)
{
    TStrings out;
    TIgnoringCaseSet held;
    for (const std::string& item : items) {
        const QString name = Q(item).trimmed();
        // isFile is false for a folder, so folders drop out too.
        if (name.isEmpty() || !QFileInfo(name).isFile())
            continue;
        if (held.Add(name))
            out.push_back(S(name));
    }
    return out;
}

TStrings NonBlankEntries(const TStrings& items)
{
    TStrings out;
    for (const std::string& item : items)
        if (!Q(item).trimmed().isEmpty())
            out.push_back(item);
    return out;
}

TStrings ReadTextLines(const std::string& fileName)
{
    return ReadIncomingLines(fileName).value_or(TStrings{});
}

bool WriteTextLines(const std::string& fileName, const TStrings& lines, std::string& why)
{
    return WriteLinesWhole(fileName, lines, "\r\n", &why);
}

std::string FolderOf(const std::string& fileName)
{
    // A relative name is resolved against the current directory. The root already ends in a slash
    // and gets no second one.
    QString dir = QFileInfo(Q(fileName)).absolutePath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return S(dir);
}

TStrings EditorLines(const QPlainTextEdit* editor)
{
    TStrings out;
    const QString text = editor->toPlainText();
    // Splitting an empty string would give one empty line instead of none.
    if (text.isEmpty())
        return out;
    for (const QString& l : text.split(QLatin1Char('\n')))
        out.push_back(S(l));
    return out;
}

void SetEditorLines(QPlainTextEdit* editor, const TStrings& lines)
{
    QStringList out;
    for (const std::string& l : lines)
        out << Q(l);
    // Joining adds no final line feed, so {"a", ""} reads back unchanged, but {""} reads back as
    // no lines.
    editor->setPlainText(out.join(QLatin1Char('\n')));
}
