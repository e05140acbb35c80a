// The shown chapter as BBCode, Markdown, HTML post code or plain text on the clipboard.
#include "markup/MarkupFront.h"

#include "work/OpenWork.h"
#include "chapters/ChapterEditor.h"
#include "markup/ChapterPosts.h"
#include "markup/EbookExportSupport.h"
#include "markup/ExportCommands.h"
#include "markup/ExportWork.h"
#include "markup/uDLGEditor.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "chapters/ChaptersFront.h"
#include "projects/ProjectsFront.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <vector>

using namespace exportsupport;

namespace {

// Stops the timers that could touch the work while the command runs; starts again those that ran,
// so a timer switched off by its setting (uploads, say) stays off.
class TTimerPause {
public:
    // Null pointers are passed over, and only timers found running are noted for the restart.
    explicit TTimerPause(std::initializer_list<QTimer*> timers)
    {
        for (QTimer* t : timers)
            if (t && t->isActive()) {
                t->stop();
                stopped_.push_back(t);
            }
    }
    // Runs on every way out of the scope, early returns included. Each timer begins its full
    // interval again; the time left before the pause is not kept.
    ~TTimerPause()
    {
        for (QTimer* t : stopped_)
            t->start();
    }
    TTimerPause(const TTimerPause&) = delete;
    TTimerPause& operator=(const TTimerPause&) = delete;

private:
    // The timers are not owned and have to outlive the pause.
    std::vector<QTimer*> stopped_;
};

// Trims white space and control characters from both ends.
std::string trimControls(const std::string& s)
{
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and be
    // trimmed as if they were blanks. For "\n Hi \r\n" b stops at 2 and e at 4, which leaves "Hi";
    // a string of blanks alone gives "".
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

} // namespace

void MarkupFront::initPosts()
{
    const auto connect = [this](const char* name, void (MarkupFront::*handler)()) {
        QObject::connect(action(name), &QAction::triggered, window(), [this, handler] { (this->*handler)(); });
    };
    connect("actExportCurrentBBCodePost", &MarkupFront::actExportCurrentBBCodePostExecute);
    connect("actExportCurrentMarkDownPost", &MarkupFront::actExportCurrentMarkDownPostExecute);
    connect("actExportCurrentHTMLPost", &MarkupFront::actExportCurrentHTMLPostExecute);
    connect("actExportCurrentTextClip", &MarkupFront::actExportCurrentTextClipExecute);
}

void MarkupFront::actExportCurrentBBCodePostExecute() { postToClipboard(PostKind::BBCode); }
void MarkupFront::actExportCurrentMarkDownPostExecute() { postToClipboard(PostKind::Markdown); }
void MarkupFront::actExportCurrentHTMLPostExecute() { postToClipboard(PostKind::HTML); }
void MarkupFront::actExportCurrentTextClipExecute() { postToClipboard(PostKind::Text); }

// Takes the shown chapter's text from the editor, converts it, puts it on the clipboard and shows
// it in a modal box. The three post kinds save the chapter first and refresh the window at the
// end; the plain text clip instead clicks the chapter list at the start.
void MarkupFront::postToClipboard(PostKind kind)
{
    if (!work().ProjectIni || chapters().selectedChapterIndex() < 0 || work().ProjectFileName.empty())
        return;
    const bool post = kind != PostKind::Text;
    // Declared outside the inner block, so the run ends, and tells its remaining notes, only after
    // the timers are going again.
    ExportRun run(*this);
    if (!post)
        projects().lvProjectClick();
    {
        // The pause lasts until the viewer is closed, since both processEvents and the modal box
        // run the event loop, where these timers would otherwise fire.
        TTimerPause paused({timer(TWindowTimer::AutoSave), timer(TWindowTimer::SaveToProject),
                            timer(TWindowTimer::UpdateScenes), timer(TWindowTimer::Update),
                            timer(TWindowTimer::UpdateCounts), timer(TWindowTimer::FTP)});
        if (post)
            projects().SaveCurrentChapter();
        if (kind == PostKind::HTML)
            QThread::msleep(15);
        // The editor's lines, so display wrapping adds no line breaks.
        std::string text;
        // Each line gets a line feed, the last one too: "a" and "b" become "a\nb\n". For HTML the
        // trim below removes the final one.
        const std::vector<std::string> lines = editor()->Lines();
        for (const std::string& line : lines)
            text += line + "\n";
        // The text has been copied by now, so events handled here cannot change what is exported.
        QCoreApplication::processEvents();
        if (kind == PostKind::HTML) {
            QThread::msleep(5);
            text = trimControls(text);
        } else {
            editorPages()->setCurrentIndex(0);
        }
        std::string guid = chapters().selectedChapterGUID();
        if (post)
            guid = trim(guid);
        // Leaves the clipboard untouched and skips the final refresh; the destructors still
        // restart the timers and end the run.
        if (guid.empty())
            return;
        const markup::TPostForm form = kind == PostKind::BBCode     ? markup::TPostForm::BBCode
                                       : kind == PostKind::Markdown ? markup::TPostForm::Markdown
                                       : kind == PostKind::HTML     ? markup::TPostForm::HTML
                                                                    : markup::TPostForm::Text;
        text = markup::ChapterPost(exportWork(), text, guid, form);
        // Set before the viewer opens, so the text can be pasted elsewhere while the box is still
        // up.
        QApplication::clipboard()->setText(Q(text));
        TfrmDLGEditor viewer(window());
        viewer.memEditor->setPlainText(Q(text));
        viewer.memEditor->selectAll();
        viewer.btnCancel->setVisible(true);
        viewer.btnCancel->setText(QStringLiteral("&Close"));
        platform::showModal(viewer);
    }
    // Stands after the block so that the refresh runs with the timers restarted.
    if (post)
        updateNow();
}
