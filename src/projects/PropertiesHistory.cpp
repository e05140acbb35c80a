#include "projects/PropertiesHistory.h"

#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "platform/Str.h"

#include <QFileInfo>
#include <QPlainTextEdit>

#include <algorithm>

namespace {
QString upper(const std::string& s) { return Q(s).toUpper(); }
} // namespace

int IndexOfText(const TStrings& list, const std::string& item)
{
    const QString key = upper(item);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (upper(list[i]) == key)
            return static_cast<int>(i);
    return -1;
}

void SortText(TStrings& list)
{
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return Q(a).compare(Q(b), Qt::CaseInsensitive) < 0;
    });
}

TStrings HistoryWithText(const TStrings& items, const std::string& text, bool keepEmpty, bool sorted, bool distinct)
{
    TStrings out;
    for (const std::string& item : items)
        if (!distinct || IndexOfText(out, item) < 0)
            out.push_back(item);
    const bool blank = Q(text).trimmed().isEmpty();
    if ((keepEmpty || !blank) && IndexOfText(out, text) < 0)
        out.push_back(text);
    if (sorted)
        SortText(out);
    return out;
}

TStrings ExistingFileEntries(const TStrings& items)
{
    TStrings out;
    for (const std::string& item : items) {
        const QString name = Q(item).trimmed();
        if (name.isEmpty() || !QFileInfo(name).isFile())
            continue;
        if (IndexOfText(out, S(name)) < 0)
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
    QString dir = QFileInfo(Q(fileName)).absolutePath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return S(dir);
}

TStrings EditorLines(const QPlainTextEdit* editor)
{
    TStrings out;
    const QString text = editor->toPlainText();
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
    editor->setPlainText(out.join(QLatin1Char('\n')));
}
