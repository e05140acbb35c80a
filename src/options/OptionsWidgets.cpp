/*
 * Builds the option pages row by row: each builder makes one control, gives it an object name by
 * which it can be looked up later, and appends it to the page's vertical layout. Labelled controls
 * go through row(), which supplies the label and the horizontal layout around them; the file and
 * folder fields extend the row that addLine has just made. A colour button carries its colour in a
 * dynamic property that setButtonColor writes and buttonColor reads.
 */
#include "options/OptionsWidgets.h"

#include "platform/Modal.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace optionsui {
namespace {

// The new row is appended to `l` at once, so right after the call it is the layout's last item;
// the browse buttons rely on that.
QHBoxLayout* row(QVBoxLayout* l, QWidget* page, const char* label)
{
    auto* h = new QHBoxLayout;
    auto* lbl = new QLabel(QString::fromUtf8(label), page);
    // Lines up the controls of successive rows as long as no label needs more than 200 pixels.
    lbl->setMinimumWidth(200);
    h->addWidget(lbl);
    l->addLayout(h);
    return h;
}

} // namespace

QCheckBox* addCheck(QVBoxLayout* l, QWidget* page, const char* name, const char* caption)
{
    auto* c = new QCheckBox(QString::fromUtf8(caption), page);
    c->setObjectName(QLatin1String(name));
    l->addWidget(c);
    return c;
}

QComboBox* addCombo(QVBoxLayout* l, QWidget* page, const char* name, const char* label,
                    std::initializer_list<const char*> items, bool editable)
{
    auto* c = new QComboBox(page);
    c->setObjectName(QLatin1String(name));
    c->setEditable(editable);
    for (const char* i : items)
        c->addItem(QString::fromUtf8(i));
    row(l, page, label)->addWidget(c, 1);
    return c;
}

QSpinBox* addSpin(QVBoxLayout* l, QWidget* page, const char* name, const char* label, int min, int max)
{
    auto* s = new QSpinBox(page);
    s->setObjectName(QLatin1String(name));
    // A range that excludes the current value moves it: with 1 to 400 a new box starts at 1, not
    // 0.
    s->setRange(min, max);
    row(l, page, label)->addWidget(s, 1);
    return s;
}

QLineEdit* addLine(QVBoxLayout* l, QWidget* page, const char* name, const char* label)
{
    auto* e = new QLineEdit(page);
    e->setObjectName(QLatin1String(name));
    row(l, page, label)->addWidget(e, 1);
    return e;
}

QLineEdit* addFile(QVBoxLayout* l, QWidget* page, const char* name, const char* label, const char* filter)
{
    QLineEdit* e = addLine(l, page, name, label);
    auto* b = new QPushButton(QStringLiteral("..."), page);
    b->setObjectName(QLatin1String(name) + QStringLiteral("_Browse"));
    // The lambda keeps the bare `filter` pointer and reads it at each click, so the text must
    // outlive the field, as a string literal does.
    QObject::connect(b, &QPushButton::clicked, e, [e, filter] {
        const QString f = platform::chooseOpenFile(e, QString(), e->text(), QString::fromUtf8(filter));
        if (!f.isEmpty())
            e->setText(f);
    });
    // The last item of `l` is the row addLine appended; anything added to `l` in between would
    // make this cast wrong.
    static_cast<QHBoxLayout*>(l->itemAt(l->count() - 1)->layout())->addWidget(b);
    return e;
}

QLineEdit* addFolder(QVBoxLayout* l, QWidget* page, const char* name, const char* label)
{
    QLineEdit* e = addLine(l, page, name, label);
    auto* b = new QPushButton(QStringLiteral("..."), page);
    b->setObjectName(QLatin1String(name) + QStringLiteral("_Browse"));
    QObject::connect(b, &QPushButton::clicked, e, [e] {
        const QString f = platform::chooseFolder(e, QString(), e->text());
        if (!f.isEmpty())
            e->setText(f);
    });
    static_cast<QHBoxLayout*>(l->itemAt(l->count() - 1)->layout())->addWidget(b);
    return e;
}

void setButtonColor(QPushButton* b, const QColor& c)
{
    b->setProperty("color", c);
    b->setText(c.name());
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; }").arg(c.name()));
}

QColor buttonColor(const QPushButton* b) { return b->property("color").value<QColor>(); }

QPushButton* addColorButton(QVBoxLayout* l, QWidget* page, const char* name, const char* label)
{
    auto* b = new QPushButton(page);
    b->setObjectName(QLatin1String(name));
    // Gives the property a value before anything reads it; until then buttonColor would return an
    // invalid colour.
    setButtonColor(b, Qt::black);
    QObject::connect(b, &QPushButton::clicked, b, [b] {
        const QString c = platform::chooseColor(b, QString(), buttonColor(b).name());
        if (!c.isEmpty())
            setButtonColor(b, QColor(c));
    });
    row(l, page, label)->addWidget(b, 1);
    return b;
}

} // namespace optionsui
