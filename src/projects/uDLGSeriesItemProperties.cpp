/*
 * Builds a small dialog with a list on the left that switches between a Notes and a Quotes page on
 * the right. Each list row carries the index of its page, and a change of the current row passes
 * that index to the stack. The two editors are public members, through which their text is
 * reached.
 */
#include "projects/uDLGSeriesItemProperties.h"
#include "window/WriterRows.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Makes a page with a heading, an explanation and an editor, and returns the editor through memo.
// The editor is a child of the page but is not yet in its layout: the caller adds it, so that
// Quotes can put its toolbar in between.
QWidget* page(QWidget* parent, const char* name, const QString& heading, const QString& text, QPlainTextEdit*& memo,
              const char* memoName)
{
    auto* p = new QWidget(parent);
    p->setObjectName(QLatin1String(name));
    auto* col = new QVBoxLayout(p);
    auto* head = new QLabel(heading, p);
    head->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    auto* about = new QLabel(text, p);
    about->setWordWrap(true);
    col->addWidget(head);
    col->addWidget(about);
    memo = new QPlainTextEdit(p);
    memo->setObjectName(QLatin1String(memoName));
    // Tab types a tab character in the text; it does not move to the next field.
    memo->setTabChangesFocus(false);
    return p;
}

} // namespace

TfrmDLGSeriesItemProperties::TfrmDLGSeriesItemProperties(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmDLGSeriesItemProperties"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    tvSeries = new QTreeWidget(this);
    tvSeries->setObjectName(QStringLiteral("tvSeries"));
    tvSeries->setHeaderHidden(true);
    tvSeries->setRootIsDecorated(false);
    tvSeries->setFixedWidth(130);
    nbSeries = new QStackedWidget(this);
    nbSeries->setObjectName(QStringLiteral("nbSeries"));

    QWidget* notes = page(this, "pgNotes", QStringLiteral("Series Item Notes"),
                          QStringLiteral("Here you can store some short notes on anything that needs to be noted "
                                         "about this item of the series, such as things to be addressed later, or "
                                         "important events that require notation."),
                          memNotes, "memNotes");
    notes->layout()->addWidget(memNotes);
    QWidget* quotes = page(this, "pgQuotes", QStringLiteral("Series Item Quotes"),
                           QStringLiteral("If there are some quotes you'd like to store you can do so here..."),
                           memQuotes, "memQuotes");
    auto* bar = new QToolBar(quotes);
    // The slots are connected straight to memQuotes, which page() has already created by this
    // point.
    for (auto [name, caption, slot] : {std::tuple{"btnCut", "Cut", &QPlainTextEdit::cut},
                                       std::tuple{"btnCopy", "Copy", &QPlainTextEdit::copy},
                                       std::tuple{"btnPaste", "Paste", &QPlainTextEdit::paste}}) {
        QAction* a = bar->addAction(QLatin1String(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, memQuotes, slot);
    }
    quotes->layout()->addWidget(bar);
    quotes->layout()->addWidget(memQuotes);
    nbSeries->addWidget(notes);
    nbSeries->addWidget(quotes);

    // The indexes must match the order of the two addWidget calls on nbSeries above: 0 for Notes,
    // 1 for Quotes.
    for (auto [caption, index] : {std::pair{"Notes", 0}, std::pair{"Quotes", 1}}) {
        auto* node = new TListRow(tvSeries);
        node->setText(0, QLatin1String(caption));
        node->setData(0, Qt::UserRole, index);
    }
    tvSeries->setCurrentItem(tvSeries->topLevelItem(0));
    nbSeries->setCurrentIndex(0);
    // Connected after the first row is made current, so the handler does not run during setup; the
    // first page is set directly.
    connect(tvSeries, &QTreeWidget::currentItemChanged, this, [this] { tvSeriesClick(); });
    body->addWidget(tvSeries);
    body->addWidget(nbSeries, 1);
    root->addLayout(body, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);
    resize(560, 380);
}

void TfrmDLGSeriesItemProperties::tvSeriesClick()
{
    // The current item can be null, for instance when the tree is emptied; the page shown then
    // stays.
    if (QTreeWidgetItem* node = tvSeries->currentItem())
        nbSeries->setCurrentIndex(node->data(0, Qt::UserRole).toInt());
}
