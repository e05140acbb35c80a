// The editor's page control: what each page brings up when it is shown, the chapter preview above all.
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChapterTools.h"
#include "chapters/ChaptersFront.h"
#include "chapters/EditorArea.h"
#include "markup/MarkupFront.h"
#include "platform/Str.h"
#include "window/uMain.h"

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
        main_.chapters().panel().CopyToContextPane();
    if (page == kPreviewPage)
        ShowChapterPreview();
    // The versions read as the editor reads: a theme or zoom chosen since the list was loaded counts.
    // (The page exists only once the chapter tools built it.)
    const QWidget* shown = main_.ui.pcEditor->widget(page);
    if (shown && shown->objectName() == QLatin1String("tsVersions"))
        main_.chapters().tools().TakeEditorLook();
}

void TEditorArea::ShowChapterPreview()
{
    QTextBrowser* view = main_.ui.htmPreview;
    if (!view)
        return;
    MarkupFront& markup = main_.markup();
    std::string text = markup.ReplaceProjectVariables(ed().Text());
    text = markup.ExpandExportTemplate(text, "test.html");
    if (main_.work().ProjectIni)
        if (const QTreeWidgetItem* row = main_.ui.lvProject->currentItem(); row && row->isSelected())
            text = markup.ReplaceChapterVariables(text, S(row->text(kGuidColumn)));
    // Quotes stay as typed in the preview, whatever the export switches say.
    markup.PlainQuotesMode = true;
    const std::string body = markup.TagsToHTML(text);
    markup.PlainQuotesMode = false;
    view->setHtml(Q("<HTML><HEAD></HEAD><BODY>\r\n" + body + "</BODY></HTML>\r\n"));
}
