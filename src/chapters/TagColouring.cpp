#include "chapters/TagColouring.h"

#include "chapters/ChapterEditor.h"
#include "chapters/TagVocabulary.h"
#include "platform/Str.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {

QString upperAscii(const QString& s)
{
    QString u = s;
    for (QChar& c : u)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return u;
}

} // namespace

TTagColouring::TTagColouring(TChapterEditor& editor) : QSyntaxHighlighter(static_cast<QObject*>(&editor)), editor_(editor)
{
    // Connected before the highlighter's own handler, so an edited line is drawn with the looks moved.
    connect(editor.document(), &QTextDocument::contentsChange, this, &TTagColouring::contentsChanged);
    setDocument(editor.document());
}

TTagColouring::~TTagColouring()
{
    // The base class lets go of the document after this part is gone.
    if (QTextDocument* doc = document())
        disconnect(doc, &QTextDocument::contentsChange, this, &TTagColouring::contentsChanged);
}

void TTagColouring::contentsChanged(int pos, int removed, int added)
{
    if (!busy_)
        stale_ = true;
    // A redisplay reports the same count removed and added: nothing moved.
    if (removed == added || looks_.empty())
        return;
    const int size = static_cast<int>(looks_.size());
    pos = std::clamp(pos, 0, size);
    const int end = std::min(size, pos + removed);
    looks_.erase(looks_.begin() + pos, looks_.begin() + end);
    looks_.insert(looks_.begin() + pos, static_cast<std::size_t>(added), Base);
}

TTagColouring::Look TTagColouring::LookAt(int pos) const
{
    return pos >= 0 && pos < static_cast<int>(looks_.size()) ? looks_[pos] : Base;
}

bool TTagColouring::AnyColoured() const
{
    return std::any_of(looks_.begin(), looks_.end(), [](Look l) { return l != Base; });
}

void TTagColouring::setLook(int start, int length, Look look)
{
    const int size = static_cast<int>(looks_.size());
    for (int i = std::max(0, start); i < std::min(size, start + length); ++i)
        looks_[i] = look;
}

void TTagColouring::ResetAll()
{
    std::vector<Look> before = std::move(looks_);
    looks_.assign(static_cast<std::size_t>(editor_.TextLength()) + 1, Base);
    redisplay(before);
    stale_ = true;
}

void TTagColouring::ColourAll()
{
    // Nothing typed or pasted since the last pass: the looks are what a new pass would give.
    if (!stale_ && looks_.size() == static_cast<std::size_t>(editor_.TextLength()) + 1)
        return;
    // The whole text is every line followed by a line break, so offsets are editor positions. The
    // document's own plain text keeps every position (only separators and no-break spaces differ,
    // which no tag or comment mark contains) and spares two conversions of a long chapter.
    const QString text = document()->toPlainText() + QLatin1Char('\n');
    std::vector<Look> before = std::move(looks_);
    looks_.assign(static_cast<std::size_t>(text.size()), Base);
    const QString upper = upperAscii(text);
    colourTags(upper);
    colourComments(text);
    redisplay(before);
    stale_ = false;
}

void TTagColouring::colourTags(const QString& upper)
{
    // One scan for every tag of the table. Per tag, as a search tag by tag would: the character
    // right after a match never starts the next match of that tag, and a match that ends the text
    // is left uncoloured. Colours here never spread to typed text, so nothing after a match needs
    // resetting; a reset there would strip the colour off the start of a tag coloured earlier.
    struct Mark {
        QString text;
        qsizetype next = 0;
    };
    static const std::vector<Mark> table = [] {
        std::vector<Mark> v;
        for (const auto& [open, close] : tags::ColouredTagPairs())
            for (const std::string* t : {&open, &close})
                if (!t->empty())
                    v.push_back({Q(*t), 0});
        return v;
    }();
    std::vector<Mark> marks = table;
    const qsizetype size = upper.size();
    for (qsizetype p = upper.indexOf(QLatin1Char('[')); p >= 0 && p < size;) {
        for (Mark& m : marks) {
            const qsizetype n = m.text.size();
            if (p < m.next || QStringView(upper).sliced(p).startsWith(m.text) == false)
                continue;
            if (p + n < size)
                setLook(static_cast<int>(p), static_cast<int>(n), Tag);
            m.next = p + n + 1;
        }
        p = upper.indexOf(QLatin1Char('['), p + 1);
    }
}

void TTagColouring::colourComments(const QString& text)
{
    int s = static_cast<int>(text.indexOf(QLatin1String("/*")));
    if (s < 0)
        return;
    int closeFrom = 0;
    for (;;) {
        const int c = static_cast<int>(text.indexOf(QLatin1String("*/"), closeFrom));
        const int e = c < 0 ? -1 : c + 2;
        // A closing mark before the opening one (or none) ends the colouring.
        if (e <= s)
            return;
        setLook(s, e - s, Comment);
        closeFrom = e - 1;
        s = static_cast<int>(text.indexOf(QLatin1String("/*"), closeFrom));
        if (s < 0)
            return;
    }
}

void TTagColouring::redisplay(const std::vector<Look>& before)
{
    busy_ = true;
    const bool wasModified = document()->isModified();
    if (before.size() != looks_.size()) {
        rehighlight();
    } else {
        // Only the lines whose looks changed are drawn again: a whole-chapter pass would lay out
        // every line of a long chapter on each key typed after a tag.
        for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next()) {
            const auto from = static_cast<std::size_t>(b.position());
            const auto to = std::min(looks_.size(), from + static_cast<std::size_t>(b.length()));
            if (from < to && !std::equal(looks_.begin() + from, looks_.begin() + to, before.begin() + from))
                rehighlightBlock(b);
        }
    }
    document()->setModified(wasModified);
    busy_ = false;
}

void TTagColouring::highlightBlock(const QString& text)
{
    const int base = currentBlock().position();
    QTextCharFormat tag;
    tag.setForeground(QColor(Qt::red));
    QTextCharFormat comment;
    comment.setForeground(QColor(0, 0x80, 0));
    comment.setFontItalic(true);
    comment.setBackground(QColor(0xC0, 0xC0, 0xC0));
    const int len = static_cast<int>(text.size());
    for (int i = 0; i < len;) {
        const Look look = LookAt(base + i);
        int j = i + 1;
        while (j < len && LookAt(base + j) == look)
            ++j;
        if (look == Tag)
            setFormat(i, j - i, tag);
        else if (look == Comment)
            setFormat(i, j - i, comment);
        i = j;
    }
}
