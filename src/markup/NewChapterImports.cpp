// Outside documents turned into new chapters, one chapter per chosen file.
#include "markup/MarkupFront.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "work/ChapterStore.h"
#include "chapters/ChaptersFront.h"
#include "chapters/TextCleanup.h"
#include "chapters/TimerPause.h"
#include "markup/MarkupToTags.h"
#include "markup/RtfTokenizer.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "projects/ProjectRows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTreeWidget>

#include <optional>

namespace {

enum Kind { HTML, RTF, TXT, VoskTXT };

struct KindTexts {
    const char* filter;
    const char* title;
    const char* before; // closing message around the count
    const char* after;
};

const KindTexts kTexts[] = {
    {"HTML Documents|*.html;*.htm;*.xhtml;*.htm?", "Import HTML File(s)", "HTML Import Complete - [",
     "] file(s) imported!"},
    {"Rich Text Documents|*.rtf", "Import Rich Text File(s)", "Rich Text Import Complete - ", " file(s) imported!"},
    {"Plain Text Documents|*.txt", "Import Plain Text File(s)", "Text Import Complete - ", " file(s) imported!"},
    {"voskTXT Documents|*.voskTXT", "Import voskTXT File(s)", "VoskEdit Import Complete - ", " file(s) imported!"},
};

void pump() { QCoreApplication::processEvents(); }

QTreeWidgetItem* chapterRow(const std::string& guid, const std::string& title)
{
    TChapterLoad chapter;
    chapter.GUID = guid;
    chapter.Title = title;
    const TLoadRow row = ChapterRow(chapter, 0);
    auto* item = new QTreeWidgetItem;
    item->setText(0, Q(row.Caption));
    for (std::size_t i = 0; i < row.SubItems.size(); ++i)
        item->setText(static_cast<int>(i) + 1, Q(row.SubItems[i]));
    item->setData(0, kImageIndexRole, -1);
    item->setData(0, kStateIndexRole, row.StateIndex);
    return item;
}

void selectOnly(QTreeWidget* lv, QTreeWidgetItem* row)
{
    lv->clearSelection();
    lv->setCurrentItem(row);
    row->setSelected(true);
}

// The RTF chain: rich text to lean HTML with "Para" paragraphs, then to tags; pictures go
// beside the documents.
std::string richTextToChapter(const std::string& rtf, const std::string& folder)
{
    return RTFImportToTags(rtf, folder);
}

} // namespace

void MarkupFront::initFileImports()
{
    const auto connect = [this](const char* name, void (MarkupFront::*handler)()) {
        QObject::connect(main_.action(QLatin1String(name)), &QAction::triggered, &main_,
                         [this, handler] { (this->*handler)(); });
    };
    connect("actImportVekChap", &MarkupFront::actImportVekChapExecute);
    connect("actImportCurrentVekChap", &MarkupFront::actImportCurrentVekChapExecute);
    connect("actImportHTML", &MarkupFront::actImportHTMLExecute);
    connect("actImportRTF", &MarkupFront::actImportRTFExecute);
    connect("actImportTXT", &MarkupFront::actImportTXTExecute);
    connect("actImportVoskTXT", &MarkupFront::actImportVoskTXTExecute);
    main_.action(QStringLiteral("actImportRTF"))->setStatusTip(QStringLiteral("Import into Project \".rtf\" file(s)"));
    main_.action(QStringLiteral("actImportRTF"))->setToolTip(QStringLiteral("Import into Project \".rtf\" file(s)"));
}

void MarkupFront::actImportHTMLExecute() { importNewChapters(HTML); }
void MarkupFront::actImportRTFExecute() { importNewChapters(RTF); }
void MarkupFront::actImportTXTExecute() { importNewChapters(TXT); }
void MarkupFront::actImportVoskTXTExecute() { importNewChapters(VoskTXT); }

void MarkupFront::importNewChapters(int kindNumber)
{
    TfrmMain& m = main_;
    const auto kind = static_cast<Kind>(kindNumber);
    if (!m.work().ProjectIni || S(Q(m.work().ProjectFileName).trimmed()).empty())
        return;
    m.chapters().lvProjectClick();
    if (kind == HTML)
        ShowWarning("Quillaro",
                    "Please be aware the HTML import is experimental!\n\rIt may not produce the results you were hoping for!");
    QString startFolder;
    if (kind == HTML) {
        startFolder = Q(AddBackslash(m.work().ProjectExportDir));
        QDir().mkpath(startFolder);
    }
    QProgressBar* bar = m.ui.pbar;
    TTimerPause pause(kind == HTML ? std::initializer_list<QTimer*>{m.tmrAutoSave, m.tmrUpdateScenes, m.tmrSaveToProject}
                                   : std::initializer_list<QTimer*>{m.tmrAutoSave},
                      [&m, bar] {
                          bar->setValue(0);
                          m.work().Modified = true;
                          pump();
                      });
    const KindTexts& t = kTexts[kind];
    const QStringList files =
        platform::chooseOpenFiles(&m, QLatin1String(t.title), startFolder, ToQtFileFilter(t.filter));
    if (files.isEmpty())
        return;
    const std::string folder = AddBackslash(S(QFileInfo(files.first()).absolutePath()));
    if (kind == HTML)
        m.work().ProjectExportDir = folder;
    else
        bar->setVisible(true);
    bar->setMaximum(std::max(0, static_cast<int>(files.size()) - 1));

    TBigIniFile& doc = *m.work().ProjectIni;
    QTreeWidget* lv = m.ui.lvProject;
    TChapterEditor* editor = m.ui.rtfEditor;
    // The work's file is written once after the last file, not once per file; the refreshes over
    // every chapter run once too.
    TWriteBatch writes(m.work().ProjectIni);
    std::optional<ChaptersFront::TBulkSwitches> bulk(std::in_place, m.chapters());
    std::optional<TChapterEditor::TLayoutPause> noLayout(std::in_place, *editor);
    for (int i = 0; i < files.size(); ++i) {
        const std::string fileName = S(files[i]);
        // An unreadable file gives no chapter rather than an empty one.
        std::string bytes;
        if (kind != VoskTXT) {
            QFile file(files[i]);
            if (!file.open(QIODevice::ReadOnly)) {
                NotifyWarning(fileName + " - cannot be read!");
                continue;
            }
            bytes = file.readAll().toStdString();
        }
        const std::string guid = NewGUIDString();
        const std::string title = S(QFileInfo(files[i]).completeBaseName());
        doc.WriteString(guid, "Title", title);
        QTreeWidgetItem* row = chapterRow(guid, title);
        lv->addTopLevelItem(row);
        if (kind != HTML)
            m.work().Chapters->AddChapterSlot(guid, std::string());
        selectOnly(lv, row);
        m.CurrentChapterIndex = -1;
        m.chapters().lvProjectClick();

        std::string text;
        int goal = 0;
        if (kind == VoskTXT)
            text = ImportVoskEditDocument(fileName, goal);
        else if (kind == HTML)
            text = CleanChapterText(HTMLImportToTags(BytesToUtf8(bytes)), TCleanupKind::Quotes);
        else if (kind == RTF)
            text = richTextToChapter(bytes, folder);
        else
            text = BytesToUtf8(bytes);
        editor->SetFileText(text);
        if (kind == HTML)
            m.work().Chapters->AddChapterSlot(guid, text);
        else
            m.work().Chapters->SetChapterText(guid, text);
        if (kind == VoskTXT) {
            pump();
            m.work().Chapters->SetChapterText(guid, editor->Text());
            m.work().ChapterGoalValue = goal;
            doc.WriteInteger(guid, "WordGoal", goal);
            doc.UpdateFile();
        }
        m.chapters().lvProjectClick();
        bar->setValue(i);
        pump();
    }
    noLayout.reset();
    bulk.reset();
    if (!writes.Finish())
        NotifyWarning("The work could not be written: " + m.work().ProjectFileName);
    Notify(t.before + FormatThousands(static_cast<std::int32_t>(files.size())) + t.after);
}
