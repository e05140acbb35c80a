#include "window/FieldTextFilter.h"

#include "chapters/ChapterEditor.h"
#include "core/IncomingText.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

TTextCharacter kindOf(QChar c) { return ClassifyCharacter(c.unicode()); }

// The line edit asks its validator about every change, typed, pasted, dropped or set, before it
// takes it or tells anyone of it: what it is handed back is what the field holds.
class TOneLineValidator final : public QValidator {
public:
    explicit TOneLineValidator(QLineEdit* field) : QValidator(field), field_(field) {}

    State validate(QString& input, int& pos) const override
    {
        if (field_->echoMode() == QLineEdit::Normal)
            input = OneLineFieldText(input, pos);
        return Acceptable;
    }

private:
    QLineEdit* field_;
};

// A text box's document tells what came in (contentsChange) before it has settled, and that it
// has settled (contentsChanged): the cleaning waits for the second, where a change of the
// document is safe, and joins the edit that brought the text in, so that one undo takes both.
class TTextBoxCleaner final : public QObject {
public:
    TTextBoxCleaner(QWidget* box, QTextDocument* document) : QObject(box), box_(box), document_(document)
    {
        connect(document, &QTextDocument::contentsChange, this, [this](int from, int, int added) {
            if (cleaning_ || added <= 0)
                return;
            const int to = from + added;
            pending_ = pending_.first < 0 ? std::pair{from, to}
                                          : std::pair{std::min(pending_.first, from), std::max(pending_.second, to)};
        });
        connect(document, &QTextDocument::contentsChanged, this, [this] { cleanPending(); });
    }

private:
    bool readOnly() const
    {
        if (const auto* edit = qobject_cast<const QTextEdit*>(box_))
            return edit->isReadOnly();
        if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box_))
            return plain->isReadOnly();
        return true;
    }

    void cleanPending()
    {
        const auto [from, requestedTo] = std::exchange(pending_, std::pair{-1, -1});
        if (cleaning_ || from < 0 || !document_ || readOnly())
            return;
        const int to = std::min(requestedTo, document_->characterCount() - 1);
        if (to <= from)
            return;
        QTextCursor range(document_);
        range.setPosition(from);
        range.setPosition(to, QTextCursor::KeepAnchor);
        // One character per position: a block's end is U+2029 here.
        const QString text = range.selectedText();
        std::vector<std::pair<int, TTextCharacter>> found;
        for (qsizetype i = 0; i < text.size(); ++i)
            if (const TTextCharacter kind = kindOf(text[i]); kind == TTextCharacter::Control || kind == TTextCharacter::Break)
                found.emplace_back(from + static_cast<int>(i), kind);
        if (found.empty())
            return;
        cleaning_ = true;
        QTextCursor edit(document_);
        edit.joinPreviousEditBlock();
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            edit.setPosition(it->first);
            edit.setPosition(it->first + 1, QTextCursor::KeepAnchor);
            if (it->second == TTextCharacter::Break)
                edit.insertText(QStringLiteral("\n"));
            else
                edit.removeSelectedText();
        }
        edit.endEditBlock();
        cleaning_ = false;
    }

    QWidget* box_;
    QPointer<QTextDocument> document_;
    std::pair<int, int> pending_{-1, -1};
    bool cleaning_ = false;
};

void lookAfter(QLineEdit& field)
{
    // A number or date box's own field, or a field that checks its input already.
    if (field.validator() || qobject_cast<QAbstractSpinBox*>(field.parent()))
        return;
    field.setValidator(new TOneLineValidator(&field));
}

void lookAfter(QWidget& box, QTextDocument* document)
{
    static const char* const kLookedAfter = "quillaroFieldTextFilter";
    if (!document || box.property(kLookedAfter).toBool())
        return;
    box.setProperty(kLookedAfter, true);
    new TTextBoxCleaner(&box, document);
}

class TFieldTextFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Polish)
            return false;
        if (auto* field = qobject_cast<QLineEdit*>(watched))
            lookAfter(*field);
        else if (auto* box = qobject_cast<QTextEdit*>(watched); box && !qobject_cast<TChapterEditor*>(box))
            lookAfter(*box, box->document());
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(watched))
            lookAfter(*plain, plain->document());
        return false;
    }
};

} // namespace

QString OneLineFieldText(const QString& text, int& cursor)
{
    QString kept;
    kept.reserve(text.size());
    bool lineEnded = false;
    int movedCursor = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A line end just before the cursor becomes a space before it too.
        if (i == cursor)
            movedCursor = static_cast<int>(kept.size()) + (lineEnded && !kept.isEmpty() ? 1 : 0);
        switch (kindOf(text[i])) {
        case TTextCharacter::Control:
            break;
        case TTextCharacter::LineEnd:
        case TTextCharacter::Break:
            lineEnded = true;
            break;
        default:
            if (lineEnded && !kept.isEmpty())
                kept += QLatin1Char(' ');
            lineEnded = false;
            kept += text[i];
            break;
        }
    }
    cursor = movedCursor < 0 ? static_cast<int>(kept.size()) : std::min(movedCursor, static_cast<int>(kept.size()));
    return kept;
}

void InstallFieldTextFilter()
{
    static TFieldTextFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new TFieldTextFilter(qApp);
    qApp->installEventFilter(filter);
}
