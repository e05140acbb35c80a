/*
 * Colours HTML line by line and paints line numbers beside the text. The highlighter lays formats
 * over one another, tags first and comments last, and carries an open comment to the next line in
 * the block state. The gutter widget holds no data: it hands its painting back to the editor,
 * which walks the visible blocks. Signals of the base class keep the gutter's margin and picture
 * in step with the text.
 */
#include "projects/HtmlEditor.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>

namespace {

// A child of the editor, so Qt deletes it with the editor and the pointer back stays valid while
// it lives.
class TGutter : public QWidget {
public:
    explicit TGutter(THtmlEditor* editor) : QWidget(editor), editor_(editor) {}
    QSize sizeHint() const override { return {editor_->gutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->paintGutter(event); }

private:
    THtmlEditor* editor_;
};

} // namespace

THtmlHighlighter::THtmlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void THtmlHighlighter::highlightBlock(const QString& text)
{
    QTextCharFormat tag;
    tag.setForeground(QColor(0, 0, 160));
    tag.setFontWeight(QFont::Bold);
    QTextCharFormat attr;
    attr.setForeground(QColor(160, 0, 0));
    QTextCharFormat value;
    value.setForeground(QColor(0, 128, 0));
    QTextCharFormat comment;
    comment.setForeground(Qt::gray);
    comment.setFontItalic(true);

    static const QRegularExpression tagRx(QStringLiteral("</?[A-Za-z!][^>]*>?"));
    static const QRegularExpression attrRx(QStringLiteral("\\b([A-Za-z-]+)\\s*="));
    static const QRegularExpression valueRx(QStringLiteral("\"[^\"]*\"|'[^']*'"));
    // The closing ">" is optional, so a tag left open is coloured to the end of its line; its rest
    // on the next line is not, as only comments are carried over.
    for (auto it = tagRx.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        setFormat(m.capturedStart(), m.capturedLength(), tag);
        const QString inner = m.captured();
        for (auto a = attrRx.globalMatch(inner); a.hasNext();) {
            const auto am = a.next();
            // Matches count from the start of the tag, so its position is added. In `x <a
            // href="b">` the tag starts at 2 and href at 3 within it, which gives 5.
            setFormat(m.capturedStart() + am.capturedStart(1), am.capturedLength(1), attr);
        }
        for (auto v = valueRx.globalMatch(inner); v.hasNext();) {
            const auto vm = v.next();
            setFormat(m.capturedStart() + vm.capturedStart(), vm.capturedLength(), value);
        }
    }
    // Comments may run over several lines.
    setCurrentBlockState(0);
    // State 1 means that the line before ended inside a comment, so this one begins in it at
    // column 0. The first line has a previous state of -1 and is searched like any other.
    int start = previousBlockState() == 1 ? 0 : text.indexOf(QLatin1String("<!--"));
    while (start >= 0) {
        const int end = text.indexOf(QLatin1String("-->"), start);
        int length;
        if (end < 0) {
            setCurrentBlockState(1);
            length = text.size() - start;
        } else {
            // The 3 takes in "-->" itself: in "a <!-- b --> c" start is 2 and end 9, so 10
            // characters turn grey.
            length = end - start + 3;
        }
        setFormat(start, length, comment);
        start = text.indexOf(QLatin1String("<!--"), start + length);
    }
}

THtmlEditor::THtmlEditor(QWidget* parent) : QPlainTextEdit(parent), gutter_(new TGutter(this))
{
    // The document owns the highlighter, so no pointer is kept.
    new THtmlHighlighter(document());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    setFont(mono);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(gutterWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, &THtmlEditor::updateGutter);
    // Set once by hand, as the signal comes only when the number of lines changes.
    setViewportMargins(gutterWidth(), 0, 0, 0);
}

int THtmlEditor::gutterWidth() const
{
    int digits = 1;
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10)
        ++digits;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

void THtmlEditor::updateGutter(const QRect& rect, int dy)
{
    // A scroll moves the pixels already painted; otherwise only the changed strip is repainted.
    if (dy)
        gutter_->scroll(0, dy);
    else
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
}

void THtmlEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    gutter_->setGeometry(QRect(cr.left(), cr.top(), gutterWidth(), cr.height()));
}

void THtmlEditor::paintGutter(QPaintEvent* event)
{
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), QColor(236, 236, 236));
    painter.setPen(Qt::darkGray);
    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber();
    // contentOffset turns document coordinates into those of the viewport, so the numbers follow
    // the scrolled text.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, top, gutter_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(number + 1));
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
        // Hidden blocks are counted too, though not drawn, so the numbers after them stay right.
        ++number;
    }
}
