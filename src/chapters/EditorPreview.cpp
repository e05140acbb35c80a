// The editor's page control: what each page brings up when it is shown, the chapter preview above all.
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChapterTools.h"
#include "chapters/ChaptersFront.h"
#include "chapters/EditorArea.h"
#include "markup/ExportWork.h"
#include "markup/MarkupFront.h"
#include "platform/Str.h"
#include "work/OpenWork.h"

#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {
constexpr int kPreviewPage = 1;
constexpr int kGuidColumn = 2;
} // namespace

void TEditorArea::pcEditorChange(int page)
{
    // Back on the editor, the context pane shows the plan and notes as the properties page left them.
    if (page == 0)
        chapters().panel().CopyToContextPane();
    if (page == kPreviewPage)
        ShowChapterPreview();
    // The versions read as the editor reads: a theme or zoom chosen since the list was loaded counts.
    // (The page exists only once the chapter tools built it.)
    const QWidget* shown = editorPages()->widget(page);
    if (shown && shown->objectName() == QLatin1String("tsVersions"))
        chapters().tools().TakeEditorLook();
}

void TEditorArea::ShowChapterPreview()
{
    if (QTextBrowser* view = previewView())
        view->setHtml(Q(ChapterPreviewPage()));
}

std::string TEditorArea::ChapterPreviewPage()
{
    MarkupFront& front = markup();
    std::string text = front.ReplaceProjectVariables(ed().Text(), true);
    text = markup::ExpandWorkTemplateForHtml(front.exportWork(), text, "test.html");
    if (work().ProjectIni)
        if (const QTreeWidgetItem* row = chapterList()->currentItem(); row && row->isSelected())
            text = front.ReplaceChapterVariables(text, S(row->text(kGuidColumn)), true);
    // Quotes stay as typed in the preview, whatever the export switches say.
    front.PlainQuotesMode = true;
    const std::string body = front.TagsToHTML(text);
    front.PlainQuotesMode = false;
    return "<HTML><HEAD></HEAD><BODY>\r\n" + body + "</BODY></HTML>\r\n";
}
