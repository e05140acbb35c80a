#pragma once
// Small builders shared by the pages of the project properties dialog.
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace propslayout {

// A page with its heading bar; the page's rows go into the returned layout.
inline QVBoxLayout* page(QWidget*& out, const QString& objectName, const QString& heading)
{
    out = new QWidget;
    out->setObjectName(objectName);
    auto* v = new QVBoxLayout(out);
    auto* bar = new QLabel(heading);
    bar->setObjectName(objectName + QStringLiteral("_Heading"));
    bar->setStyleSheet(QStringLiteral("font-weight:bold; font-size:15px; background:#e8e8e8; padding:6px;"));
    v->addWidget(bar);
    return v;
}

// The bold right-aligned caption of a row.
inline QLabel* caption(const QString& text)
{
    auto* l = new QLabel(text);
    // Captions such as "<P> Indent : " are text, not markup.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("font-weight:bold; background:silver; padding:2px 4px;"));
    l->setMinimumWidth(150);
    return l;
}

inline QLineEdit* edit(const QString& name, const QString& placeholder = QString())
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setPlaceholderText(placeholder);
    return e;
}

inline QComboBox* combo(const QString& name, bool editable, const QString& placeholder = QString())
{
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setEditable(editable);
    if (editable && !placeholder.isEmpty())
        c->lineEdit()->setPlaceholderText(placeholder);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

inline QToolButton* button(const QString& name, const QString& text, const QString& hint = QString())
{
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// A row: caption, then the widgets side by side, the first one stretching.
inline void row(QFormLayout* form, const QString& text, std::initializer_list<QWidget*> widgets)
{
    auto* h = new QHBoxLayout;
    bool first = true;
    for (QWidget* w : widgets) {
        h->addWidget(w, first ? 1 : 0);
        first = false;
    }
    form->addRow(caption(text), h);
}

inline QFormLayout* form(QVBoxLayout* v)
{
    auto* f = new QFormLayout;
    f->setLabelAlignment(Qt::AlignRight);
    v->addLayout(f);
    return f;
}

} // namespace propslayout
