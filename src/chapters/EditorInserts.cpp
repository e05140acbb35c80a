/*
 * Puts formatting tags, titles, lists, scenes, breaks and comments into the chapter text at the
 * selection. connectInserts binds simple pairs of tags to FormatWrap through a table, and the
 * other inserts to handlers of their own. Each handler lets a taginsert helper do the edit and
 * takes its follow-up steps, such as awards, the modified mark or a colouring pass, only when the
 * helper reports success.
 */
#include "work/OpenWork.h"
#include "reports/ReportsFront.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "chapters/EditorArea.h"
#include "chapters/TagInserts.h"
#include "chapters/ChapterToolDialogs.h"
#include "chapters/ChapterTools.h"
#include "chapters/ChaptersFront.h"
#include "markup/CustomTags.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QPlainTextEdit>

#include <QAction>
#include <cstring>

namespace {

// One row of the award table: `action` is what FormatWrap compares, and the other three are handed
// to awardGlobal as they stand.
struct FirstUse {
    const char* action;
    const char* key;
    const char* title;
    const char* text;
};

// First uses of the format commands that earn a global award.
const FirstUse kGlobalFirsts[] = {
    {"actFormatEmphasis", "NewEMTag", "Used New EM Tag!", "You've used the new [EM] tag!"},
    {"actFormatComment", "FirstComment", "Used A Comment!", "You've used comment for the first time!"},
    {"actFormatIgnoreTag", "NewIgnoreTag", "Used New Ignore Tag!", "You've used the new [IGNORE] tag!"},
};

// The heading typed into the scene dialog; "" with `cancelled` set when the author cancels.
std::string askSceneHeading(QWidget* parent, bool& cancelled)
{
    TfrmDLGScene dlg(parent);
    // The dialog lives only in this function, so its memo is read before returning. An accepted
    // empty heading and a cancelled dialog both give "", and only `cancelled` tells them apart.
    cancelled = platform::showModal(dlg) != QDialog::Accepted;
    return cancelled ? std::string() : S(dlg.memScene->toPlainText());
}

} // namespace

void TEditorArea::awardGlobal(const char* key, const char* title, const char* text)
{
    // Called on every use of a command, not just the first; nothing on this side checks whether
    // the award was already given.
    reports().AwardGlobalAchievement(key, title, text);
}

void TEditorArea::awardProject(const char* key, const char* title, const char* text)
{
    reports().AwardProjectAchievement(key, title, text);
}

void TEditorArea::touched()
{
    work().SetModified(true);
    tmrSyntaxTimer();
}

std::vector<std::string> TEditorArea::CustomTagMarks() const
{
    // Read from the project on each call and not kept, so a tag added or changed in the project
    // counts at the next insert.
    return markup::CustomTagMarks(markup::ReadCustomTags(work().ProjectIni.get()));
}

void TEditorArea::FormatWrap(const std::string& open, const std::string& close, const char* action)
{
    if (!taginsert::WrapSelection(ed(), open, close))
        return;
    work().SetModified(true);
    // The names are compared by content, and a null `action` earns nothing. "actFormatEmphasis"
    // matches the NewEMTag row, while "actFormatBold" has no row and is only wrapped.
    for (const FirstUse& f : kGlobalFirsts)
        if (action && std::strcmp(action, f.action) == 0)
            awardGlobal(f.key, f.title, f.text);
    tmrSyntaxTimer();
}

void TEditorArea::actHeadingTitleExecute()
{
    if (taginsert::InsertTitle(ed()))
        touched();
}

void TEditorArea::actFormatOrderedListExecute()
{
    if (taginsert::InsertList(ed(), "OL", true))
        touched();
}

void TEditorArea::actFormatUnorderedListExecute()
{
    if (taginsert::InsertList(ed(), "UL", false))
        touched();
}

void TEditorArea::actFormatSceneExecute()
{
    // Tested before anything is asked, so the author does not type a heading for a text that
    // cannot take it.
    if (!ed().TakesText())
        return;
    bool cancelled = false;
    // The heading is fetched through a callback, so the dialog opens only if InsertScene asks for
    // it. A false result after a cancel stays silent; any other false result brings the warning,
    // also when the callback never ran, because `cancelled` starts as false.
    if (!taginsert::InsertScene(ed(), CustomTagMarks(), [this, &cancelled] { return askSceneHeading(window(), cancelled); })) {
        if (!cancelled)
            NotifyWarning("Cannot have empty scene tag!");
        return;
    }
    work().SetModified(true);
    awardProject("SceneMade", "First Scene Made", "Created your first labelled scene!");
    chapters().tools().btnDoScenesClick();
    tmrSyntaxTimer();
}

void TEditorArea::actFormatHRExecute()
{
    if (!taginsert::InsertBreak(ed()))
        return;
    // The steps of touched() are spelled out here because the award and the scene command come
    // between the modified mark and the colouring.
    work().SetModified(true);
    awardProject("BreakMade", "First Break Made", "Created scene break!");
    chapters().tools().btnDoScenesClick();
    tmrSyntaxTimer();
}

void TEditorArea::actFormatCommentExecute()
{
    // The flag picks the kind of tag: true for a comment here, false for the ignore tag in the
    // next handler.
    if (!taginsert::ToggleSelection(ed(), true))
        return;
    awardGlobal("FirstComment", "Used A Comment!", "You've used comment for the first time!");
    // The new comment is coloured by the next pass.
}

void TEditorArea::actFormatIgnoreTagExecute()
{
    if (!taginsert::ToggleSelection(ed(), false))
        return;
    awardGlobal("NewIgnoreTag", "Used New Ignore Tag!", "You've used the new [IGNORE] tag!");
    tmrSyntaxTimer();
}

void TEditorArea::actSelectionStripCTDExecute()
{
    // The project's own marks are passed along because they differ from project to project and a
    // fixed list could not name them.
    if (taginsert::StripSelection(ed(), CustomTagMarks()))
        tmrSyntaxTimer();
}

void TEditorArea::connectInserts()
{
    struct Wrap {
        const char* action;
        const char* open;
        const char* close;
    };
    // Every row becomes one FormatWrap call: actFormatBold turns a selected "word" into
    // "[B]word[/B]". The URL row leaves an empty pair of quotes in its opening tag for the
    // address. A new plain pair of tags needs only a row here, as long as the window has an action
    // of that name.
    static const Wrap wraps[] = {
        {"actFormatBold", "[B]", "[/B]"},
        {"actFormatItalic", "[I]", "[/I]"},
        {"actFormatUnderline", "[U]", "[/U]"},
        {"actFormatEmphasis", "[EM]", "[/EM]"},
        {"actFormatConversation", "[SPEECH]", "[/SPEECH]"},
        {"actFormatThought", "[THOUGHT]", "[/THOUGHT]"},
        {"actFormatAN", "[AN]", "[/AN]"},
        {"actFormatQuote", "[QUOTE]", "[/QUOTE]"},
        {"actFormatMono", "[MONO]", "[/MONO]"},
        {"actAlignLeft", "[LEFT]", "[/LEFT]"},
        {"actAlignCenter", "[CENTER]", "[/CENTER]"},
        {"actAlignRight", "[RIGHT]", "[/RIGHT]"},
        {"actHeading01", "[H1]", "[/H1]"},
        {"actHeading02", "[H2]", "[/H2]"},
        {"actHeading03", "[H3]", "[/H3]"},
        {"actHeading04", "[H4]", "[/H4]"},
        {"actFormatListItem", "[LI]", "[/LI]"},
        {"actFormatURL", "[URL=\"\"]", "[/URL]"},
    };
    // The handler copies the row; its pointers refer to string literals, which last as long as the
    // program.
    for (const Wrap& w : wraps)
        if (QAction* a = action(QLatin1String(w.action)))
            connectAction(a, [this, w] { FormatWrap(w.open, w.close, w.action); });
    static const char* const hints[][2] = {
        {"actFormatBold", "Set selected text to Bold"},
        {"actFormatItalic", "Set selected text to Italic"},
        {"actFormatUnderline", "Set selected text to underline"},
        {"actAlignLeft", "Set selected text to Left Align"},
        {"actAlignCenter", "Set selected text to Center Align"},
        {"actAlignRight", "Set selected text to Right Align"},
        {"actHeading01", "Set selection to Heading 01"},
        {"actHeading02", "Set selection to Heading 02"},
        {"actHeading03", "Set selection to Heading 03"},
        {"actHeading04", "Set selection to Heading 04"},
        {"actFormatQuote", "Set selection to Block Quote"},
        {"actFormatThought", "Set selection to Thought"},
        {"actFormatConversation", "Set selection to Speech"},
        {"actFormatMono", "Set selection to Mono Spaced"},
    };
    // Qt derives a tooltip from the action's text when none was set, so a tooltip equal to the
    // text is taken as missing and gets the hint. One that differs from the text is kept.
    for (const auto& h : hints)
        if (QAction* a = action(QLatin1String(h[0])); a && a->toolTip() == a->text())
            a->setToolTip(QString::fromUtf8(h[1]));
    // These need more than an opening and a closing tag, so each has its own handler instead of a
    // row in the table.
    on("actHeadingTitle", &TEditorArea::actHeadingTitleExecute);
    on("actFormatOrderedList", &TEditorArea::actFormatOrderedListExecute);
    on("actFormatUnorderedList", &TEditorArea::actFormatUnorderedListExecute);
    on("actFormatScene", &TEditorArea::actFormatSceneExecute);
    on("actFormatHR", &TEditorArea::actFormatHRExecute);
    on("actFormatComment", &TEditorArea::actFormatCommentExecute);
    on("actFormatIgnoreTag", &TEditorArea::actFormatIgnoreTagExecute);
    on("actSelectionStripCTD", &TEditorArea::actSelectionStripCTDExecute);
}
