#include "elements/ElementDialog.h"

#include "elements/EditorParts.h"
#include "window/uAsk.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// The parts a drop-down or number box is made of (its line, its list) speak through the box.
bool insideValueBox(const QWidget* w, const QWidget* dialog)
{
    for (const QWidget* p = w->parentWidget(); p && p != dialog; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

void addRows(QStringList& out, const QAbstractItemModel& model, const QModelIndex& parent)
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(parent); ++c)
            cells << model.index(r, c, parent).data(Qt::DisplayRole).toString();
        out << cells.join(QLatin1Char('\t'));
        addRows(out, model, model.index(r, 0, parent));
    }
}

// What the author can change in one widget; false for widgets that only show or navigate.
bool valueOf(const QWidget* w, QString& value)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        value = e->text();
    else if (const auto* c = qobject_cast<const QComboBox*>(w))
        value = c->currentText();
    // Number and date boxes by their value: the text they show is only written out once they
    // are first shown (an age box reads "" before its page is looked at, "0" after).
    else if (const auto* n = qobject_cast<const QSpinBox*>(w))
        value = QString::number(n->value());
    else if (const auto* d = qobject_cast<const QDoubleSpinBox*>(w))
        value = QString::number(d->value(), 'g', 17);
    else if (const auto* t = qobject_cast<const QDateTimeEdit*>(w))
        value = t->dateTime().toString(Qt::ISODateWithMs);
    else if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        value = s->text();
    else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w); p && !p->isReadOnly())
        value = p->toPlainText();
    else if (const auto* t = qobject_cast<const QTextEdit*>(w); t && !t->isReadOnly())
        value = t->toPlainText();
    else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        value = static_cast<const QAbstractButton*>(w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    else if (const auto* colour = qobject_cast<const TElementColorButton*>(w))
        value = QString::number(colour->color());
    else if (const auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model()) {
        QStringList rows;
        addRows(rows, *v->model(), v->rootIndex());
        value = rows.join(QLatin1Char('\n'));
    } else
        return false;
    return true;
}

} // namespace

QStringList TElementDialog::state() const
{
    QStringList out = keptValues();
    QString value;
    for (const QWidget* w : findChildren<QWidget*>())
        if (!insideValueBox(w, this) && valueOf(w, value))
            out << w->objectName() + QLatin1Char('=') + value;
    // In a set order: the order of the children is no value (showing a page of the selector
    // raises it, which moves it behind its siblings).
    out.sort();
    return out;
}

bool TElementDialog::hasChanges() const { return watching_ && state() != shown_; }

bool TElementDialog::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // Taken once the editor is filled and up, after the editor's own first-show work.
    if (event->type() == QEvent::Show && !watching_) {
        shown_ = state();
        watching_ = true;
    }
    return handled;
}

void TElementDialog::reject()
{
    // A closed editor has nothing left to lose.
    if (isVisible() && hasChanges() &&
        AskDefaultNo("Discard the changes made in this editor?") != TfrmAsk::ResultYes)
        return;
    QDialog::reject();
}
