#include "markup/EbookExportSupport.h"

#include "core/TitleFileName.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "platform/Desktop.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTreeWidget>
#include <QUrl>

namespace exportsupport {

QTreeWidgetItem* selectedRow(const TfrmMain& m)
{
    const QList<QTreeWidgetItem*> rows = m.ui.lvProject->selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

std::string rowGUID(const QTreeWidgetItem* row) { return row ? S(row->text(kGUIDColumn)) : std::string(); }
std::string rowCaption(const QTreeWidgetItem* row) { return row ? S(row->text(kTitleColumn)) : std::string(); }

std::string projectTitle(const TfrmMain& m)
{
    const std::string fallback = S(QFileInfo(Q(m.work().ProjectFileName)).completeBaseName());
    return m.work().ProjectIni ? m.work().ProjectIni->ReadString("Properties", "Title", fallback) : fallback;
}

std::string projectAuthor(const TfrmMain& m)
{
    return m.work().ProjectIni ? m.work().ProjectIni->ReadString("Properties", "Author", m.prefs().Settings.Author) : m.prefs().Settings.Author;
}

std::string proposedFileName(const TfrmMain& m, const std::string& ext)
{
    const std::string title = projectTitle(m);
    const std::string sub = m.work().ProjectIni ? m.work().ProjectIni->ReadString("Properties", "SubTitle", "") : std::string();
    return TitleFileName(trim(sub).empty() ? title : title + " - " + sub, ext);
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool writeTextFile(const std::string& fileName, const std::string& text, QString* reason)
{
    // Replaced only by a whole file: a failed write keeps the previous one.
    QSaveFile f(Q(fileName));
    QString why;
    if (platform::openWhole(f) && platform::writeWhole(f, text.data(), static_cast<qint64>(text.size())) &&
        platform::commitWhole(f, why))
        return true;
    if (reason)
        *reason = why.isEmpty() ? f.errorString() : why;
    return false;
}

void openExportFolder(const TfrmMain& m, const std::string& folder)
{
    if (m.prefs().Settings.AutoOpenOnExport)
        platform::openUrl(QUrl::fromLocalFile(Q(folder)));
}

} // namespace exportsupport
