#include "window/Ribbon.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

TRibbonPane::TRibbonPane(const QString& objectName, const QString& caption, QWidget* parent) : QFrame(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::StyledPanel);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(3, 3, 3, 1);
    col->setSpacing(1);
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(2);
    col->addLayout(buttons_, 1);
    auto* title = new QLabel(caption, this);
    title->setObjectName(objectName + QStringLiteral("_Caption"));
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
}

QToolButton* TRibbonPane::addLargeButton(QAction* action, const QString& buttonName)
{
    auto* b = new QToolButton(this);
    b->setDefaultAction(action);
    return placeLarge(b, buttonName);
}

QToolButton* TRibbonPane::addSmallButton(QAction* action, const QString& buttonName)
{
    auto* b = new QToolButton(this);
    b->setDefaultAction(action);
    return placeSmall(b, buttonName);
}

QToolButton* TRibbonPane::addLargeMenuButton(const QString& caption, QMenu* menu, const QString& buttonName)
{
    auto* b = new QToolButton(this);
    b->setText(caption);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    return placeLarge(b, buttonName);
}

QToolButton* TRibbonPane::addSmallMenuButton(const QString& caption, QMenu* menu, const QString& buttonName)
{
    auto* b = new QToolButton(this);
    b->setText(caption);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    return placeSmall(b, buttonName);
}

QToolButton* TRibbonPane::placeLarge(QToolButton* b, const QString& buttonName)
{
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    if (!buttonName.isEmpty())
        b->setObjectName(buttonName);
    buttons_->addWidget(b);
    smallGrid_ = nullptr;
    return b;
}

QToolButton* TRibbonPane::placeSmall(QToolButton* b, const QString& buttonName)
{
    if (!smallGrid_) {
        smallGrid_ = new QGridLayout;
        smallGrid_->setSpacing(1);
        buttons_->addLayout(smallGrid_);
        smallCount_ = 0;
    }
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(16, 16));
    b->setAutoRaise(true);
    if (!buttonName.isEmpty())
        b->setObjectName(buttonName);
    smallGrid_->addWidget(b, smallCount_ % 3, smallCount_ / 3);
    ++smallCount_;
    return b;
}

void TRibbonPane::enableMoreOptionsButton()
{
    auto* more = new QToolButton(this);
    more->setObjectName(objectName() + QStringLiteral("_More"));
    more->setArrowType(Qt::DownArrow);
    more->setAutoRaise(true);
    more->setFixedSize(14, 14);
    connect(more, &QToolButton::clicked, this, &TRibbonPane::moreOptionsClicked);
    static_cast<QVBoxLayout*>(layout())->addWidget(more, 0, Qt::AlignRight);
}

TRibbon::TRibbon(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("spkMain"));
    setDocumentMode(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QWidget* TRibbon::addRibbonTab(const QString& objectName, const QString& caption)
{
    auto* tab = new QWidget(this);
    tab->setObjectName(objectName);
    auto* row = new QHBoxLayout(tab);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(3);
    row->addStretch(1);
    addTab(tab, caption);
    return tab;
}

TRibbonPane* TRibbon::addPane(QWidget* tab, const QString& objectName, const QString& caption)
{
    auto* pane = new TRibbonPane(objectName, caption, tab);
    auto* row = static_cast<QHBoxLayout*>(tab->layout());
    row->insertWidget(row->count() - 1, pane); // before the closing stretch
    return pane;
}
