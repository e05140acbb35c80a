#include "window/FieldTextFilter.h"

#include "chapters/ChapterEditor.h"
#include "core/IncomingText.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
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

    // What reaches the field by a way the filter does not take over (a value the program sets, a
    // paste it asks for itself) is cleaned here, whole; the field then starts a new undo history.
    State validate(QString& input, int& pos) const override
    {
        if (field_->echoMode() == QLineEdit::Normal && !field_->isReadOnly())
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
        cleanSetText();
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

    // The text the program put into the box before it was first shown is cleaned as typed text
    // is, as no edit of the writer's: the box's undo history and modified state stay as they were.
    void cleanSetText()
    {
        if (readOnly())
            return;
        const auto found = controlsIn(0, document_->characterCount() - 1);
        if (found.empty())
            return;
        const bool modified = document_->isModified();
        const bool undo = document_->isUndoRedoEnabled();
        document_->setUndoRedoEnabled(false);
        clean(found);
        document_->setUndoRedoEnabled(undo);
        document_->setModified(modified);
    }

    void cleanPending()
    {
        const auto [from, requestedTo] = std::exchange(pending_, std::pair{-1, -1});
        if (cleaning_ || from < 0 || !document_ || readOnly())
            return;
        clean(controlsIn(from, std::min(requestedTo, document_->characterCount() - 1)));
    }

    using TFound = std::vector<std::pair<int, TTextCharacter>>;

    // The positions in [from, to) that hold a control character or a break.
    TFound controlsIn(int from, int to) const
    {
        TFound found;
        if (to <= from)
            return found;
        QTextCursor range(document_);
        range.setPosition(from);
        range.setPosition(to, QTextCursor::KeepAnchor);
        // One character per position: a block's end is U+2029 here.
        const QString text = range.selectedText();
        for (qsizetype i = 0; i < text.size(); ++i)
            if (const TTextCharacter kind = kindOf(text[i]); kind == TTextCharacter::Control || kind == TTextCharacter::Break)
                found.emplace_back(from + static_cast<int>(i), kind);
        return found;
    }

    void clean(const TFound& found)
    {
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

bool needsCleaning(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const TTextCharacter kind = kindOf(c);
        return kind == TTextCharacter::Control || kind == TTextCharacter::LineEnd || kind == TTextCharacter::Break;
    });
}

// A field whose text the filter keeps to one line: editable, showing what is typed.
QLineEdit* cleanedField(QObject* object)
{
    auto* field = qobject_cast<QLineEdit*>(object);
    if (!field) {
        // An editable drop-down takes the keys and the input method for its field.
        if (auto* combo = qobject_cast<QComboBox*>(object))
            field = combo->lineEdit();
    }
    if (!field || field->isReadOnly() || field->echoMode() != QLineEdit::Normal ||
        !dynamic_cast<const TOneLineValidator*>(field->validator()))
        return nullptr;
    return field;
}

// `piece` put where the field's caret or selection stands, cleaned there: a line end becomes a
// space between words and nothing at the field's ends. The field's own undo takes it back in one
// step, and the writer's typing before it in another, as after any paste.
void insertCleaned(QLineEdit& field, const QString& piece)
{
    const QString text = field.text();
    const bool selected = field.hasSelectedText();
    const int start = selected ? static_cast<int>(field.selectionStart()) : field.cursorPosition();
    const int end = selected ? static_cast<int>(field.selectionEnd()) : start;
    const QString kept = OneLineInsertion(text.left(start), piece, text.mid(end));
    if (kept.isEmpty() && !selected)
        return;
    // A move of the caret closes the undo step of what was typed before; it is put back at once.
    if (field.isUndoAvailable() && !text.isEmpty()) {
        field.setCursorPosition(start > 0 ? start - 1 : 1);
        if (selected)
            field.setSelection(start, end - start);
        else
            field.setCursorPosition(start);
    }
    field.insert(kept);
}

// The standard context menu's Paste goes through the cleaning too: Qt ties its own action to the
// field's inner paste, so an action of the same look takes its place.
void cleanMenuPaste(QMenu& menu, QLineEdit& field)
{
    for (QAction* paste : menu.actions()) {
        if (paste->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste"))
            continue;
        auto* cleaned = new QAction(paste->icon(), paste->text(), &menu);
        cleaned->setEnabled(paste->isEnabled());
        menu.insertAction(paste, cleaned);
        menu.removeAction(paste);
        QObject::connect(cleaned, &QAction::triggered, &field, [target = QPointer<QLineEdit>(&field)] {
            if (!target)
                return;
            const QString clip = QGuiApplication::clipboard()->text();
            if (needsCleaning(clip))
                insertCleaned(*target, clip);
            else
                target->paste();
        });
        return;
    }
}

void lookAfter(QLineEdit& field)
{
    // A number or date box's own field, or a field that checks its input already.
    if (field.validator() || qobject_cast<QAbstractSpinBox*>(field.parent()))
        return;
    field.setValidator(new TOneLineValidator(&field));
    // A value the program set before the field was shown is kept as a typed one would be.
    if (!field.isReadOnly() && field.echoMode() == QLineEdit::Normal && needsCleaning(field.text())) {
        int cursor = field.cursorPosition();
        const QString kept = OneLineFieldText(field.text(), cursor);
        field.setText(kept);
        field.setCursorPosition(cursor);
    }
}

// Text that would come into a field raw (pasted, dropped, composed, or typed as a key's text) is
// put in cleaned, as one edit the field's undo takes back; the event that brought it is then done.
bool takeIncomingText(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        QLineEdit* field = cleanedField(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (!field)
            return false;
        if (key->matches(QKeySequence::Paste)) {
            const QString clip = QGuiApplication::clipboard()->text();
            if (!needsCleaning(clip))
                return false;
            insertCleaned(*field, clip);
            return true;
        }
        // The field would insert a key's text that starts printable, whatever follows.
        const QString typed = key->text();
        if (typed.isEmpty() || !typed.front().isPrint() || !needsCleaning(typed))
            return false;
        insertCleaned(*field, typed);
        return true;
    }
    case QEvent::InputMethod: {
        QLineEdit* field = cleanedField(watched);
        auto* composed = static_cast<QInputMethodEvent*>(event);
        if (!field || !needsCleaning(composed->commitString()))
            return false;
        insertCleaned(*field, composed->commitString());
        composed->setCommitString(QString(), composed->replacementStart(), composed->replacementLength());
        return false;
    }
    case QEvent::MouseButtonRelease: {
        QLineEdit* field = qobject_cast<QLineEdit*>(watched) ? cleanedField(watched) : nullptr;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!field || mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        const QString selection = QGuiApplication::clipboard()->text(QClipboard::Selection);
        if (!needsCleaning(selection))
            return false;
        field->deselect();
        insertCleaned(*field, selection);
        return true;
    }
    case QEvent::Drop: {
        QLineEdit* field = qobject_cast<QLineEdit*>(watched) ? cleanedField(watched) : nullptr;
        auto* drop = static_cast<QDropEvent*>(event);
        if (!field || !drop->mimeData() || !needsCleaning(drop->mimeData()->text()))
            return false;
        field->setCursorPosition(field->cursorPositionAt(drop->position().toPoint()));
        insertCleaned(*field, drop->mimeData()->text());
        drop->acceptProposedAction();
        field->setFocus(Qt::MouseFocusReason);
        return true;
    }
    default:
        return false;
    }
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
        if (event->type() == QEvent::Show) {
            // QLineEdit's standard context menu is made with the field as its parent, and shown
            // once it holds its actions.
            if (auto* menu = qobject_cast<QMenu*>(watched))
                if (QLineEdit* field = cleanedField(menu->parent()); field && menu->parent() == field)
                    cleanMenuPaste(*menu, *field);
            return false;
        }
        if (event->type() != QEvent::Polish)
            return takeIncomingText(watched, event);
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

QString OneLineInsertion(const QString& before, const QString& piece, const QString& after)
{
    int cursor = static_cast<int>(before.size() + piece.size());
    const QString whole = OneLineFieldText(before + piece + after, cursor);
    if (whole.size() >= before.size() + after.size() && whole.startsWith(before) && whole.endsWith(after))
        return whole.mid(before.size(), whole.size() - before.size() - after.size());
    int ignored = 0;
    return OneLineFieldText(piece, ignored);
}

void InstallFieldTextFilter()
{
    static TFieldTextFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new TFieldTextFilter(qApp);
    qApp->installEventFilter(filter);
}
