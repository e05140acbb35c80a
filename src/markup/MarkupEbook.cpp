// E-book exports: the page the converter reads, one conversion per kind, the quick commands.
#include "markup/MarkupFront.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "core/Settings.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "work/ChapterStore.h"
#include "markup/ChapterVariables.h"
#include "markup/ConverterRun.h"
#include "markup/EbookConvert.h"
#include "markup/EbookExportSupport.h"
#include "markup/ExportCommands.h"
#include "markup/ExportFrame.h"
#include "markup/ExportSupport.h"
#include "markup/ExportWork.h"
#include "markup/HtmlComments.h"
#include "markup/TagConverters.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectsFront.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace exportsupport;

namespace {

// One quick export's texts and file type. "ext" carries its dot, since it goes straight onto the
// proposed file name. "successPrefix" ends in a line break so the path stands on a line of its
// own, and "failure" is the first line of the failure message, with the reason put below it.
struct TQuickCommand {
    int kind;
    const char* title;
    const char* filter;
    const char* ext;
    const char* successPrefix;
    const char* failure;
};

// Looked up as kQuick[kind], with no search on the "kind" column: a row's position has to equal
// the value of its kind, or a command would show another format's dialog and messages.
const TQuickCommand kQuick[] = {
    {markup::ebEPUB, "Export to ePUB Single File", "ePUB Document|*.ePub", ".epub", "ePub Output to \n",
     "Failed to export to ePub!"},
    {markup::ebMOBI, "Export to Mobi Single File", "Mobi Document|*.mobi", ".mobi", "Mobi Output to \n",
     "Failed to export to Mobi!"},
    {markup::ebAZW3, "Export to Kindle Single File", "Kindle eBook Document|*.AZW3", ".azw3",
     "Kindle eBook Output to \n", "Failed to export to Kindle eBook!"},
    {markup::ebPDF, "Export to PDF Single File", "PDF Document|*.PDF", ".pdf", "PDF Output to \n",
     "Failed to export to PDF!"},
};

} // namespace

void MarkupFront::initEbook()
{
    // Taking the handler as a member pointer lets one lambda body serve all the actions. The
    // window is the context object, so the connections end with it; "this" is captured bare and
    // has to live as long as the actions can be triggered.
    const auto connect = [this](const char* name, void (MarkupFront::*handler)()) {
        QObject::connect(action(name), &QAction::triggered, window(), [this, handler] { (this->*handler)(); });
    };
    connect("actExportDocumentEPUB", &MarkupFront::actExportDocumentEPUBExecute);
    connect("actExportDocumentMobi", &MarkupFront::actExportDocumentMobiExecute);
    connect("actExportDocumentKindle", &MarkupFront::actExportDocumentKindleExecute);
    connect("actExportDocumentPDF", &MarkupFront::actExportDocumentPDFExecute);
    connect("actExportEbookWizard", &MarkupFront::actExportEbookWizardExecute);
}

// The path in the settings wins, and it is returned without a look at the disk; the PATH is
// searched only when that setting is empty. Callers therefore make two tests: an empty answer
// means no converter is known, and isFile() tells whether the known one is there.
std::string MarkupFront::EbookConverterProgram() const
{
    if (!prefs().Settings.Calibre.empty())
        return prefs().Settings.Calibre;
    return S(QStandardPaths::findExecutable(QStringLiteral("ebook-convert")));
}

// Gathers the whole page in memory and writes it once at the end. A chapter has to pass three
// filters: its export flag, the flags for this kind of book and the tag filter. IncludeExcluded
// lifts the first one only. False means no page is on disk; ebookReason_ then holds the write
// error, if that was the cause.
bool MarkupFront::ExportEbookHTML(const std::string& FileName, bool IncludeExcluded, const std::string& TagList,
                                  int TagMode, int kind)
{
    // The answer at the end is whether the file exists, so a file left from before must not be
    // there to pass for this run's page.
    QFile::remove(Q(FileName));
    if (!work().ProjectIni || !work().ProjectProperties)
        return false;
    const TBigIniFile& doc = *work().ProjectIni;
    const TProjectProperties& opt = *work().ProjectProperties;
    const markup::THtmlFrame frame = markup::exports::WorkPageFrame(work());
    const std::string& title = frame.Title;
    TStrings page = markup::HtmlPageHead(frame);
    page.push_back("<h1 align=\"center\">" + HtmlEscapeText(title) + "<BR>");
    page.push_back("By " + HtmlEscapeText(projectAuthor(work(), prefs().Settings)) + "</H1>");

    const bool useBreak = doc.ReadBool("Export", "UseHTMLBreak", true);
    const bool useHeaders = doc.ReadBool("Export", "UseChapterHeaders", true);
    // May be null, in which case no chapter gets a break, whatever the break flags say.
    const std::string* chapterBreak = opt.exportText("Chapter_HTML");
    const markup::exports::TWorkWrites writes(work(), ShowFailure);
    // A copy of the list, with the count taken from it: events are handled inside the loop, and
    // the walk keeps its length and order whatever they do to the work.
    const TStrings order = work().List(TRecordList::Chapters);
    const int count = static_cast<int>(order.size());
    // The loop sets the bar to the index, so 12 chapters run from 0 to 11. The max() keeps an
    // empty work from asking for a maximum of -1.
    progressBar()->setMaximum(std::max(0, count - 1));
    // The index counts skipped chapters too, and the footnote anchor is made from i + 1: with the
    // second of three chapters left out the anchors are numbered 1 and 3, still distinct on the
    // shared page.
    for (int i = 0; i < count; ++i) {
        progressBar()->setValue(i);
        QCoreApplication::processEvents();
        const std::string& guid = order[static_cast<std::size_t>(i)];
        if (!doc.ReadBool(guid, "ExportChapter", true) && !IncludeExcluded)
            continue;
        // Both flags count as set when absent, so a chapter is dropped here only if
        // "ExportWhen_All" was turned off and the flag of this kind as well.
        if (!doc.ReadBool(guid, "ExportWhen_All", true) && !doc.ReadBool(guid, markup::EbookChapterFlag(kind), true))
            continue;
        // A blank filter lets all chapters through; the mode matters only when there is something
        // to match.
        if (!trim(TagList).empty() && !markup::MatchesTagFilter(TagList, doc.ReadString(guid, "Tags", ""), TagMode))
            continue;
        // Stands after the filters, so a chapter left out of the page is not stamped as exported.
        markup::StampChapterExport(*work().ProjectIni, guid, platform::clock().now());
        if (useBreak && doc.ReadBool(guid, "Export_WriteBreak", true) && chapterBreak)
            page.push_back(*chapterBreak);
        if (useHeaders && doc.ReadBool(guid, "Export_WriteHeader", true)) {
            // Runs from the inside out: project variables, then chapter variables, then the export
            // template, so text brought in by one step is still seen by the next. Escaping comes
            // later, where the heading is written, so expanded values are escaped too.
            const auto expand = [&](const std::string& text) {
                return ExpandExportTemplate(ReplaceChapterVariables(ReplaceProjectVariables(text), guid), "test.epub");
            };
            const std::string heading = expand(doc.ReadString(guid, "Title", work().ChapterLine(guid).Title));
            const std::string sub = doc.ReadString(guid, "SubTitle", "");
            if (trim(sub).empty()) {
                page.push_back("<h1 class=\"chapter\">" + HtmlEscapeText(heading) + "</h1>");
            } else {
                // The converter takes a heading's "title" for its entry in the contents: the
                // chapter is listed by its title, the subtitle stays on the page.
                page.push_back("<h1 class=\"chapter\" title=\"" + HtmlEscape(heading) + "\">" +
                               HtmlEscapeText(heading) + "\n\r<BR>" + HtmlEscapeText(expand(sub)) + "</h1>");
            }
        }
        // The chapter as stored is kept beside the working copy, because the footnote step below
        // needs both the expanded text and the original.
        const std::string written = work().Chapters->GetChapterText(guid);
        std::string text = written;
        // Two independent switches: the first turns off variables and templates, the second leaves
        // the tags unconverted. A chapter may use either, both or neither.
        const bool expand = !doc.ReadBool(guid, "Export_DisableZiza", false);
        const bool convert = !doc.ReadBool(guid, "Export_ForceRaw", false);
        // In body text the template step comes between project and chapter variables, unlike in
        // headings, where it comes last.
        if (expand) {
            text = ReplaceProjectVariables(text, true);
            text = markup::ExpandWorkTemplateForEbookPage(exportWork(), text, FileName, convert);
            text = ReplaceChapterVariables(text, guid, true);
        }
        // Has to come before the tag conversion, so that tags inside the notes are converted
        // together with the chapter.
        text = AppendFootnoteList(text, written, guid, expand, TFootnoteListForm::HTML);
        if (convert) {
            // Held in a local so that the work outlives the context made from it.
            const markup::TExportWork converting = exportWork();
            markup::TConvertContext ctx = markup::WorkConvertContext(converting);
            ctx.EbookPage = true;
            text = markup::TagsToHTML(text, ctx);
        }
        // One page holds every chapter: each chapter's marks lead to its own list.
        text = markup::SettleFootnoteAnchor(text, markup::ChapterFootnoteAnchor(i + 1));
        // Works on the finished HTML, so quotes that came in through variables or footnotes are
        // covered as well. Headings do not pass through here.
        if (EbookQuoteReferences)
            text = markup::CurlyQuotesToReferences(text);
        page.push_back(markup::XmlReadableComments(text));
    }
    const TStrings tail = markup::HtmlPageTail(frame, "</html>");
    page.insert(page.end(), tail.begin(), tail.end());
    // Applied to the joined page rather than per chapter, so it also reaches the chapter breaks
    // and the page's head and tail.
    const std::string out = markup::RuleWidthsAsStyle(markup::JoinExportLines(page));
    // A half-written page is removed, which makes the existence test below answer false. The
    // reason stays in ebookReason_ for exportEbook to add to its message.
    if (QString why; !writeTextFile(FileName, out, &why)) {
        ebookReason_ = S(why);
        NotifyWarning("Unable to write [" + FileName + "]: " + ebookReason_);
        QFile::remove(Q(FileName));
    }
    return QFileInfo::exists(Q(FileName));
}

// The path shared by all four kinds: build the page, convert it to a working file, then put that
// in the book's place. "kind" must be a valid index into kQuick. After a false answer
// exportFailure_ holds the text to show, and ebookStopped_ tells whether the user ended the run.
bool MarkupFront::exportEbook(int kind, const std::string& FileName, bool IncludeExcluded, const std::string& TagList,
                              int TagMode)
{
    // Both outlive a run as members; left uncleared, an earlier run's reason or stop would be
    // reported for this one.
    ebookStopped_ = false;
    ebookReason_.clear();
    // Every way out without a new book answers false, with the failure as the quick command says
    // it: an older book under the name is not the book asked for.
    const auto failed = [this, kind](const std::string& reason) {
        exportFailure_ = std::string(kQuick[kind].failure) + (reason.empty() ? std::string() : "\n" + reason);
        return false;
    };
    const std::string converter = EbookConverterProgram();
    if (converter.empty() || !work().ProjectIni)
        return failed(std::string());
    // The setting has to name a file by its path: a folder is turned down, and a bare command name
    // is looked for in the current directory, not on the PATH.
    if (!QFileInfo(Q(converter)).isFile()) {
        const std::string missing = "The e-book converter was not found at [" + converter + "]";
        NotifyWarning(missing);
        return failed(missing);
    }
    // The page lives in a folder of this run only (mode 0700): another user of the machine can
    // neither read the work from it nor plant a link under a name it could guess.
    QTemporaryDir work(Q(AddBackslash(GetTempFolder()) + "quillaro-ebook-XXXXXX"));
    if (!work.isValid()) {
        ebookReason_ = S(work.errorString());
        NotifyWarning("Unable to make a temporary folder for the e-book: " + ebookReason_);
        return failed(ebookReason_);
    }
    // The converter writes beside the book; the old book goes only when a whole new one is there.
    markup::TBookReplacement book(Q(FileName));
    // Asked before the page is built, so a folder that takes no files is reported without first
    // going through all the chapters.
    if (book.workingName().isEmpty()) {
        const std::string refused = "Unable to write in the folder of [" + FileName + "]!";
        NotifyWarning(refused);
        return failed(refused);
    }
    const std::string page = S(work.path()) + "/" + std::to_string(platform::clock().tickCount()) + ".html";
    bool made = false;
    bool replaceFailed = false;
    QString why;
    if (ExportEbookHTML(page, IncludeExcluded, TagList, TagMode, kind)) {
        mainStatus().setPanelText(TMainStatus::PanelMessage,
                                    QStringLiteral("Running ebook-covert.exe, from Calibre...(This may take a minute)"));
        markup::TQuickEbookMeta meta;
        // The temporary folder's local name hides the work() method from its declaration on, hence
        // the "this->".
        meta.Author = this->work().ProjectIni->ReadString("Properties", "Author", "");
        meta.Publisher = this->work().ProjectIni->ReadString("Properties", "PublisherName", "");
        meta.Summary = this->work().ProjectIni->ReadString("Properties", "Summary", "");
        meta.Cover = this->work().ProjectIni->ReadString("Properties", "Cover", "");
        const bool succeeded = runConverterWithProgress(
            converter, markup::QuickConvertArguments(page, S(book.workingName()), kind, meta));
        // The order of the && matters: the old book is replaced only after the converter
        // succeeded. A good conversion with a failed commit is noted apart, since it gets its own
        // message.
        made = succeeded && book.commit(&why);
        replaceFailed = succeeded && !made;
    }
    QFile::remove(Q(page));
    mainStatus().setPanelText(TMainStatus::PanelMessage, QString());
    if (made)
        return true;
    // Tested before the other failures: a stopped run normally leaves ebookReason_ empty and would
    // otherwise be told as a failure without a cause.
    if (ebookStopped_) {
        const std::string stopped = "Stopped: [" + FileName + "] was left as it was";
        NotifyWarning(stopped);
        return failed(stopped);
    }
    if (replaceFailed) {
        const std::string kept = "Unable to replace [" + FileName + "]: " + S(why);
        NotifyWarning(kept);
        return failed(kept);
    }
    // Reached when the page or the converter failed; both leave their reason, if they have one, in
    // ebookReason_.
    return failed(ebookReason_);
}

// Returns once the run is over, true only if the converter succeeded. Otherwise it leaves the
// outcome in members for exportEbook: ebookStopped_ for a stop, ebookReason_ for a converter that
// did not start or that failed.
bool MarkupFront::runConverterWithProgress(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList args;
    for (const std::string& a : arguments)
        args << Q(a);
    // Declared before the dialog so that it is destroyed after it: the dialog's cancel signal is
    // connected to it.
    markup::TConverterProcess run;
    // The window goes on drawing while the converter works, but takes no command meanwhile: the
    // progress window is modal to it, and its Stop (or Escape) ends the run.
    QProgressDialog progress(QStringLiteral("Running ebook-convert..."), QStringLiteral("&Stop"), 0, 0, window());
    progress.setObjectName(QStringLiteral("dlgConverterProgress"));
    progress.setWindowTitle(QStringLiteral("Quillaro"));
    progress.setWindowModality(Qt::ApplicationModal);
    // Closing and resetting by itself are turned off so that the dialog stays until hide() below;
    // the zero duration shows it at once instead of after Qt's usual delay.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setMinimumWidth(progress.fontMetrics().averageCharWidth() * 60);
    QObject::connect(&progress, &QProgressDialog::canceled, &run, &markup::TConverterProcess::stop);
    progress.show();
    // Four characters narrower than the dialog's minimum of 60, which leaves room for the margins.
    // Longer lines are shortened in the middle to this width, so the label does not stretch the
    // window.
    const int width = progress.fontMetrics().averageCharWidth() * 56;
    // Collects the whole output, not just the line on show: the cause of a failure is looked for
    // in it after the run.
    QString said;
    const bool started = run.run(Q(program), args, [&progress, &said, width](const QString& lines) {
        // Each call's lines end where a line ended: the next call's first line is a line of its own.
        said += lines + QLatin1Char('\n');
        // The converter's newest line tells how far it got.
        const QStringList all = lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Goes from the last line back and stops at the first with visible text: "10%", "Parsing"
        // and a line of blanks show "Parsing". Splitting drops only lines that are quite empty, so
        // blanks need the trim.
        for (auto it = all.crbegin(); it != all.crend(); ++it) {
            const QString line = it->trimmed();
            if (!line.isEmpty()) {
                progress.setLabelText(progress.fontMetrics().elidedText(line, Qt::ElideMiddle, width));
                break;
            }
        }
    });
    progress.hide();
    ebookStopped_ = run.stopped();
    if (!started)
        ebookReason_ = "The e-book converter could not be started: [" + program + "]";
    else if (!run.succeeded() && !run.stopped())
        ebookReason_ = S(markup::ConverterFailureIn(Q(program), said, run.exitCode(), run.crashed()));
    return run.succeeded();
}

// This and the three methods after it differ in the kind alone; what they share belongs in
// exportEbook.
bool MarkupFront::ExportEPUB(const std::string& f, bool inc, const std::string& tags, int mode)
{
    return exportEbook(markup::ebEPUB, f, inc, tags, mode);
}
bool MarkupFront::ExportMOBI(const std::string& f, bool inc, const std::string& tags, int mode)
{
    return exportEbook(markup::ebMOBI, f, inc, tags, mode);
}
bool MarkupFront::ExportAZW3(const std::string& f, bool inc, const std::string& tags, int mode)
{
    return exportEbook(markup::ebAZW3, f, inc, tags, mode);
}
bool MarkupFront::ExportPDF(const std::string& f, bool inc, const std::string& tags, int mode)
{
    return exportEbook(markup::ebPDF, f, inc, tags, mode);
}

void MarkupFront::actExportDocumentEPUBExecute() { quickEbookCommand(markup::ebEPUB); }
void MarkupFront::actExportDocumentMobiExecute() { quickEbookCommand(markup::ebMOBI); }
void MarkupFront::actExportDocumentKindleExecute() { quickEbookCommand(markup::ebAZW3); }
void MarkupFront::actExportDocumentPDFExecute() { quickEbookCommand(markup::ebPDF); }

// One-click export with fixed choices: chapters excluded from export stay out and no tag filter
// applies. The converter is settled first, then the target, and nothing is built until both are
// known.
void MarkupFront::quickEbookCommand(int kind)
{
    if (!work().ProjectIni)
        return;
    const TQuickCommand& c = kQuick[kind];
    projects().lvProjectClick();
    // Asks the user only when neither the settings nor the PATH gives a converter. The choice is
    // saved at once, so it is kept even if the save dialog is then cancelled.
    if (EbookConverterProgram().empty()) {
        const QString chosen = platform::chooseOpenFile(window(), QStringLiteral("Find ebook-convert.exe"), QString(),
                                          ToQtFileFilter("eBook-Convert.exe|eBook-Convert.exe"));
        if (chosen.isEmpty())
            return;
        // Cancelling the dialog ends the command silently; a name made of blanks alone gets a
        // warning instead.
        if (chosen.trimmed().isEmpty()) {
            ShowWarning("Quillaro", "ebook-convert.exe is required for this action!");
            return;
        }
        prefs().Settings.Calibre = S(chosen);
        TBigIniFile& settingsFile = prefs().SettingsIni();
        settingsFile.WriteString("Options", "Calibre", prefs().Settings.Calibre);
        settingsFile.UpdateFile();
    }
    // A converter set but gone is told plainly, before the author picks a target.
    const std::string converter = EbookConverterProgram();
    if (!QFileInfo(Q(converter)).isFile()) {
        ShowWarning("Quillaro", "ebook-convert.exe was not found at [" + converter + "]!");
        return;
    }
    // Lets the save dialog open in the export folder. mkdir makes the last folder of the path
    // only, so its parent has to exist.
    QDir().mkdir(Q(work().ProjectExportDir));
    const std::string proposed = proposedFileName(work(), c.ext);
    const QString target = platform::chooseSaveFile(window(), QLatin1String(c.title),
                                                    Q(AddBackslash(work().ProjectExportDir) + proposed), ToQtFileFilter(c.filter));
    if (target.isEmpty())
        return;
    const std::string file = S(target);
    // The folder just picked becomes the work's export folder before the export runs, so the next
    // proposal starts there even if this export fails.
    work().ProjectExportDir = AddBackslash(S(QFileInfo(target).absolutePath()));
    ExportRun run(*this);
    if (exportEbook(kind, file, false, "", 0)) {
        openExportFolder(prefs().Settings, work().ProjectExportDir);
        exportDone(c.successPrefix + file, true);
    } else if (!ebookStopped_) {
        // A stopped run does not come here, as exportEbook has already told the user about it.
        ShowFailure(withExportNotes(exportFailure_));
    }
    // Building the page leaves the bar at the last chapter, so it is reset after success and
    // failure alike.
    progressBar()->setValue(0);
}
