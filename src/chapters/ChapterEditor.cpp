/*
 * Adapts a rich-text widget to plain UTF-8 text with UTF-16 positions. Text handed in by commands
 * goes through toEditorText before it reaches the document, and plainText or plainSelection turns
 * it back into LF-separated text on the way out. Commands that change the author's text ask
 * TakesText first, while SetText, SetFileText and SetLines do not, since they must also fill a
 * read-only editor. Searches use a key cached per case rule and checked against revision_, which
 * the document's change signal raises; ReplaceAll edits document and key in step. The displayed
 * font is derived from baseFont_ and zoom_, so zooming leaves the base look alone.
 */
#include "chapters/ChapterEditor.h"

#include "chapters/TextCleanup.h"
#include "chapters/TextPositions.h"
#include "core/IncomingText.h"
#include "platform/Str.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// Text as the editor holds it: no control character (the one rule of every text coming in, so that
// nothing a command inserts, from the settings, a snippet or a file, brings one into the chapter),
// and the editor's own line breaks: CR LF and CR become LF.
QString toEditorText(const std::string& raw)
{
    const std::string text = DropControlCharacters(raw);
    std::string t;
    t.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The LF of a CR LF pair is skipped, or each such break would leave an extra empty line:
        // "a\r\nb\rc" becomes "a\nb\nc".
        if (text[i] == '\r') {
            t += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            t += text[i];
        }
    }
    return Q(t);
}

// The document's text with every paragraph and line separator as LF, one unit each, so offsets
// in it are editor positions.
QString plainText(const QTextDocument* doc)
{
    QString out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // A block's text lacks its closing separator, so the LF goes in front of every block but
        // the first and none trails the last line.
        if (b != doc->begin())
            out += QLatin1Char('\n');
        out += b.text();
    }
    out.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return out;
}

// What the selection or a found range holds, with the editor's line breaks as LF.
QString plainSelection(const QTextCursor& c)
{
    // selectedText() gives U+2029 between blocks and U+2028 for a line break inside one. Each is
    // swapped for a single LF, so the length still equals the selection's.
    QString t = c.selectedText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
}

} // namespace

TChapterEditor::TChapterEditor(QWidget* parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("rtfEditor"));
    setAcceptRichText(false);
    baseFont_ = font();
    // The signal also fires when only formatting changes, so SetTextAttributes makes the search
    // keys stale too, at the cost of a rebuild.
    connect(document(), &QTextDocument::contentsChange, this, [this] { ++revision_; });
}

std::string TChapterEditor::Text() const { return S(plainText(document())); }

// setPlainText works on a read-only editor as well, since that state only bars the user's own
// input, and it clears the undo history. A caller with a command's text therefore has to pass
// TakesText first, as ChangeText does.
void TChapterEditor::SetText(const std::string& text) { setPlainText(toEditorText(text)); }

bool TChapterEditor::ChangeText(const std::string& text)
{
    if (!TakesText())
        return false;
    SetText(text);
    return true;
}

bool TChapterEditor::ChangeFileText(const std::string& text)
{
    if (!TakesText())
        return false;
    SetFileText(text);
    return true;
}

bool TChapterEditor::ChangeLines(const std::vector<std::string>& lines)
{
    if (!TakesText())
        return false;
    SetLines(lines);
    return true;
}

void TChapterEditor::SetWrapMode(LineWrapMode mode)
{
    // Setting the wrap mode would size the page again and so end the pause early; the mode is only
    // noted here, and the last pause's destructor applies it.
    if (layoutPauses_ > 0)
        pausedWrap_ = mode;
    else if (mode != lineWrapMode())
        setLineWrapMode(mode);
}

TChapterEditor::TLayoutPause::TLayoutPause(TChapterEditor& editor)
    : editor_(editor), pageSize_(editor.document()->pageSize())
{
    // Only the outermost pause takes over the current wrap mode; a nested one must not overwrite a
    // mode asked for since.
    if (editor_.layoutPauses_++ == 0)
        editor_.pausedWrap_ = editor_.lineWrapMode();
    // The document's layout does nothing while the page size is null (0 by 0).
    editor_.document()->setPageSize(QSizeF(0, 0));
}

TChapterEditor::TLayoutPause::~TLayoutPause()
{
    // A nested pause saved the null page size, so restoring it would be useless: only the last to
    // end restores. Pauses must therefore end in reverse order of their start, so that the
    // outermost, which holds the real size, ends last.
    if (--editor_.layoutPauses_ > 0)
        return;
    // Either call lays the text out once: a new wrap mode sizes the page itself.
    if (editor_.pausedWrap_ != editor_.lineWrapMode())
        editor_.setLineWrapMode(editor_.pausedWrap_);
    else
        editor_.document()->setPageSize(pageSize_);
}

void TChapterEditor::SetFileText(const std::string& text)
{
    std::size_t end = text.size();
    // CR LF is tested first, as one break; taking off only its LF would leave a CR that
    // toEditorText turns into a line break. One break goes at most: "a\n\n" becomes "a\n" and
    // keeps its empty last line.
    if (end >= 2 && text.compare(end - 2, 2, "\r\n") == 0)
        end -= 2;
    else if (end >= 1 && (text[end - 1] == '\n' || text[end - 1] == '\r'))
        end -= 1;
    setPlainText(toEditorText(text.substr(0, end)));
}

std::vector<std::string> TChapterEditor::Lines() const
{
    std::vector<std::string> lines;
    // Splitting an empty string would give one empty line, so the empty document is answered
    // before the split.
    if (document()->isEmpty())
        return lines;
    const QString text = plainText(document());
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(S(line));
    return lines;
}

void TChapterEditor::SetLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The LF goes between entries only, so an empty last entry survives as an empty last line.
        if (i)
            text += '\n';
        text += lines[i];
    }
    SetText(text);
}

// characterCount() includes the document's final paragraph separator, which is no part of the
// text: "abc" counts 4 and gives 3.
int TChapterEditor::TextLength() const { return std::max(0, document()->characterCount() - 1); }

int TChapterEditor::SelStart() const { return textCursor().selectionStart(); }

void TChapterEditor::SetSelStart(int pos)
{
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(pos, 0, TextLength()));
    setTextCursor(c);
}

int TChapterEditor::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TChapterEditor::SetSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    // Setting the position without KeepAnchor drops the old selection and puts the anchor at its
    // start; the next call moves only the caret.
    c.setPosition(start);
    c.setPosition(std::clamp(start + std::max(0, length), 0, TextLength()), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

std::string TChapterEditor::SelText() const { return S(plainSelection(textCursor())); }

bool TChapterEditor::SetSelText(const std::string& text)
{
    if (!TakesText())
        return false;
    QTextCursor c = textCursor();
    // The start is read before the insertion, which replaces the selection and leaves the cursor
    // behind the new text. As t holds plain LF breaks, its size in UTF-16 units is the length to
    // select again.
    const int start = c.selectionStart();
    const QString t = toEditorText(text);
    c.insertText(t);
    c.setPosition(start);
    c.setPosition(start + static_cast<int>(t.size()), QTextCursor::KeepAnchor);
    setTextCursor(c);
    return true;
}

bool TChapterEditor::GetTextAttributes(int pos, TFontParams& params) const
{
    if (pos < 0 || pos >= TextLength())
        return false;
    QTextCursor c(document());
    c.setPosition(pos + 1); // the format of the character before the cursor
    const QTextCharFormat f = c.charFormat();
    // A property the run doesn't carry falls back to the base look, the counterpart of
    // SetTextAttributes leaving such values unset.
    params.Name = f.hasProperty(QTextFormat::FontFamilies) ? S(f.fontFamilies().toStringList().value(0))
                                                            : FontName();
    params.Size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : FontSize();
    params.Color = f.hasProperty(QTextFormat::ForegroundBrush) ? FromQColor(f.foreground().color()) : fontColor_;
    params.Bold = f.fontWeight() >= QFont::Bold;
    params.Italic = f.fontItalic();
    params.Underline = f.fontUnderline();
    params.StrikeOut = f.fontStrikeOut();
    params.HasBkClr = f.hasProperty(QTextFormat::BackgroundBrush);
    params.BkColor = params.HasBkClr ? FromQColor(f.background().color()) : backColor_;
    return true;
}

void TChapterEditor::SetTextAttributes(int start, int length, const TFontParams& params)
{
    const int len = TextLength();
    // A range reaching past the text is cut to it: start 8 with length 10 in a text of 12 gives 8
    // to 12. A negative length counts as 0 and changes nothing.
    start = std::clamp(start, 0, len);
    const int end = std::clamp(start + std::max(0, length), start, len);
    if (end == start)
        return;
    // Values equal to the base look stay unset, so the run follows later changes of font and zoom.
    QTextCharFormat f;
    if (!params.Name.empty() && params.Name != FontName())
        f.setFontFamilies({Q(params.Name)});
    if (params.Size > 0 && params.Size != FontSize())
        f.setFontPointSize(params.Size);
    if (params.Color != fontColor_)
        f.setForeground(ToQColor(params.Color));
    if (params.Bold)
        f.setFontWeight(QFont::Bold);
    f.setFontItalic(params.Italic);
    f.setFontUnderline(params.Underline);
    f.setFontStrikeOut(params.StrikeOut);
    if (params.HasBkClr)
        f.setBackground(ToQColor(params.BkColor));
    // Applying a format marks the document modified, so the flag is saved here and put back after
    // it.
    const bool wasModified = document()->isModified();
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    // setCharFormat replaces the run's whole format, so attributes from an earlier call that are
    // not set in f disappear.
    c.setCharFormat(f);
    document()->setModified(wasModified);
}

TSearchText& TChapterEditor::searchText(bool ignoreCase) const
{
    // Slot 1 holds the key that ignores case, slot 0 the exact one. The reference returned points
    // into the slot and holds until that slot is rebuilt or reset.
    TKept& kept = keys_[ignoreCase ? 1 : 0];
    if (!kept.Text || kept.Revision != revision_) {
        kept.Text = TSearchText::FromUtf16(plainText(document()), ignoreCase);
        kept.Revision = revision_;
    }
    return *kept.Text;
}

TTextSpan TChapterEditor::Search(const std::string& needle, int start, int length, TSearchOptions options) const
{
    const QString n = Q(needle);
    if (n.isEmpty())
        return {};
    const TSearchText& text = searchText(!options.MatchCase);
    const int size = static_cast<int>(text.Size());
    if (start < 0 || start >= size)
        return {};
    // The sum is taken in 64 bits, so a very large length can't overflow before it is cut to the
    // text's size.
    const int rangeEnd = length < 0 ? size : static_cast<int>(std::min<qint64>(size, qint64(start) + length));
    // The needle's key must be built with the same case rule as the text's, or the two would not
    // compare. With start 10 and length 5 the range ends at 15, so a hit from 13 to 16 is turned
    // down.
    const TTextSpan hit = text.Find(TSearchText::FromUtf16(n, !options.MatchCase), start, options.WholeWord);
    return hit.Found() && hit.End() <= rangeEnd ? hit : TTextSpan{};
}

int TChapterEditor::ReplaceAll(const std::string& needle, int start, TSearchOptions options,
                               const std::function<std::string(const std::string& found)>& replacementFor)
{
    if (!TakesText() || start < 0)
        return 0;
    const bool ignoreCase = !options.MatchCase;
    TSearchText& text = searchText(ignoreCase);
    const TSearchText term = TSearchText::FromUtf16(Q(needle), ignoreCase);
    std::vector<TTextSpan> hits;
    // All hits are gathered before the first edit, so their positions are those of the unchanged
    // text and replacements are never searched.
    for (TTextSpan hit = text.Find(term, start, options.WholeWord); hit.Found();
         hit = text.Find(term, hit.End(), options.WholeWord))
        hits.push_back(hit);
    if (hits.empty())
        return 0;
    // The replacements as the editor holds them, kept alive for the key's edits.
    std::vector<QString> inserted;
    inserted.reserve(hits.size());
    QTextCursor c(document());
    c.beginEditBlock();
    std::ptrdiff_t moved = 0;
    for (const TTextSpan& hit : hits) {
        // moved is the growth so far, which shifts a hit from its old position to its present one.
        // With hits of length 3 at 0 and 5 and replacements of 5 units, moved is 2 after the
        // first, so the second is selected from 7 to 10.
        c.setPosition(static_cast<int>(hit.Start + moved));
        c.setPosition(static_cast<int>(hit.End() + moved), QTextCursor::KeepAnchor);
        QString replacement = toEditorText(replacementFor(S(plainSelection(c))));
        c.insertText(replacement);
        // The document holds a typed line or paragraph separator as a line break.
        replacement.replace(QChar::LineSeparator, QLatin1Char('\n'));
        replacement.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        moved += replacement.size() - hit.Length;
        inserted.push_back(std::move(replacement));
    }
    c.endEditBlock();
    std::vector<TTextEdit> edits;
    edits.reserve(hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i)
        edits.push_back({hits[i], inserted[i]});
    // The key still describes the old text, so its edits take the hits' original positions,
    // without moved.
    text.Replace(edits);
    // The edits above raised revision_, so the key is stamped only now; otherwise the next search
    // would build it again.
    keys_[ignoreCase ? 1 : 0].Revision = revision_;
    // The key of the other case rule was not edited along, so it is dropped and built anew when
    // next needed.
    keys_[ignoreCase ? 0 : 1].Text.reset();
    // moved now includes the last replacement, so this is its end: in the example above 8 + 4 =
    // 12, and the selection runs from 7 to 12.
    const int lastEnd = static_cast<int>(hits.back().End() + moved);
    QTextCursor last(document());
    last.setPosition(lastEnd - static_cast<int>(inserted.back().size()));
    last.setPosition(lastEnd, QTextCursor::KeepAnchor);
    setTextCursor(last);
    return static_cast<int>(hits.size());
}

void TChapterEditor::SetZoomFactor(double factor)
{
    zoom_ = std::clamp(factor, 1.0 / 64.0, 64.0);
    applyFont();
}

void TChapterEditor::applyFont()
{
    // Scaling always starts from the unzoomed base, so repeated zooming doesn't add up: 12 points
    // at 1.5 shows 18, and 1.0 gives 12 again. A font sized in pixels reports -1 points and is
    // left as it is.
    QFont f = baseFont_;
    if (baseFont_.pointSizeF() > 0)
        f.setPointSizeF(baseFont_.pointSizeF() * zoom_);
    setFont(f);
}

void TChapterEditor::applyColours()
{
    QPalette p = palette();
    p.setColor(QPalette::Text, ToQColor(fontColor_));
    p.setColor(QPalette::Base, ToQColor(backColor_));
    setPalette(p);
}

int TChapterEditor::HorzScrollPos() const { return horizontalScrollBar()->value(); }
void TChapterEditor::SetHorzScrollPos(int pos) { horizontalScrollBar()->setValue(pos); }
int TChapterEditor::VertScrollPos() const { return verticalScrollBar()->value(); }
void TChapterEditor::SetVertScrollPos(int pos) { verticalScrollBar()->setValue(pos); }

void TChapterEditor::SetEditorFont(const std::string& name, double size, TColor color)
{
    // An empty name or a size of 0 or less keeps the present value; the colour is always taken.
    if (!name.empty())
        baseFont_.setFamilies({Q(name)});
    if (size > 0)
        baseFont_.setPointSizeF(size);
    fontColor_ = color;
    applyFont();
    applyColours();
}

std::string TChapterEditor::FontName() const { return S(baseFont_.families().value(0, baseFont_.family())); }

double TChapterEditor::FontSize() const { return baseFont_.pointSizeF(); }

void TChapterEditor::SetBackgroundColor(TColor color)
{
    backColor_ = color;
    applyColours();
}

bool TChapterEditor::Modified() const { return document()->isModified(); }
void TChapterEditor::SetModified(bool modified) { document()->setModified(modified); }

bool TChapterEditor::PastePlainText(const std::string& text)
{
    if (!TakesText())
        return false;
    QTextCursor c = textCursor();
    c.insertText(toEditorText(CleanChapterText(text, TCleanupKind::PlainPaste)));
    // textCursor() returns a copy, so the caret on screen moves only when the copy is set back.
    setTextCursor(c); // the caret stands right after the inserted text
    return true;
}

bool TChapterEditor::PasteFromClipboard()
{
    const QString t = QGuiApplication::clipboard()->text();
    return !t.isEmpty() && PastePlainText(S(t));
}

bool TChapterEditor::Cut()
{
    if (!TakesText())
        return false;
    QGuiApplication::clipboard()->clear();
    cut();
    return true;
}

void TChapterEditor::Undo()
{
    if (TakesText())
        undo();
}

void TChapterEditor::Redo()
{
    if (TakesText())
        redo();
}

void TChapterEditor::insertFromMimeData(const QMimeData* source)
{
    // Drops and pastes: the same rule as every other change.
    if (!TakesText())
        return;
    // RTF is tried first. When the converter returns nothing, control falls through to the plain
    // text offered with it, so the paste isn't lost.
    if (source && RichPasteConverter && source->hasFormat(QStringLiteral("text/rtf"))) {
        const std::string text = RichPasteConverter(source->data(QStringLiteral("text/rtf")).toStdString());
        if (!text.empty()) {
            PastePlainText(text);
            return;
        }
    }
    if (source && source->hasText())
        PastePlainText(S(source->text()));
}

void TChapterEditor::keyPressEvent(QKeyEvent* event)
{
    // The text box takes the paste keys before any window shortcut sees them.
    if (PasteCommand && event->matches(QKeySequence::Paste) && !isReadOnly()) {
        PasteCommand();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// UTF-8 bytes and UTF-16 units part at the first non-ASCII character: in "éa" the "a" is at byte 2
// but position 1. Each call builds the whole text again, which adds up in a loop over many
// offsets.
int TChapterEditor::PosOfByteOffset(std::size_t byteOffset) const { return Utf16PosOfByte(Text(), byteOffset); }

std::size_t TChapterEditor::ByteOffsetOfPos(int pos) const { return BytePosOfUtf16(Text(), pos); }
