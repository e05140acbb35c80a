#include "window/Ribbon.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

// A long caption under a large button takes two lines, so that a pane is not as wide as its
// longest caption.
QString twoLines(const QString& text)
{
    constexpr qsizetype kShort = 14;
    // Text that already holds a line break is left alone, so wrapping twice changes nothing.
    if (text.size() <= kShort || text.contains(QLatin1Char('\n')))
        return text;
    // The space nearest the middle becomes the break, and a tie keeps the earlier one. "Import and
    // Export" has 17 characters and middle 8; its spaces at 6 and 10 are equally near, so it
    // breaks after "Import". Without a space the caption stays on one line.
    const qsizetype middle = text.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
            best = i;
    if (best < 0)
        return text;
    QString wrapped = text;
    wrapped[best] = QLatin1Char('\n');
    return wrapped;
}

// A large button keeps its caption on two lines also when its action changes its text.
class TLargeButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    void fitCaption()
    {
        const QString wrapped = twoLines(text());
        if (wrapped != text())
            setText(wrapped);
    }

protected:
    void actionEvent(QActionEvent* e) override
    {
        // The base class must run first: it copies the changed action's text onto the button,
        // which would undo a wrap made earlier.
        QToolButton::actionEvent(e);
        fitCaption();
    }
};

} // namespace

TRibbonPane::TRibbonPane(const QString& objectName, const QString& caption, QWidget* parent)
    : QFrame(parent), caption_(caption)
{
    setObjectName(objectName);
    setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Buttons and caption sit in a widget of their own so that they can move to the popup and back
    // as one piece.
    body_ = new QWidget(this);
    body_->setObjectName(objectName + QStringLiteral("_Body"));
    bodyColumn_ = new QVBoxLayout(body_);
    bodyColumn_->setContentsMargins(3, 3, 3, 1);
    bodyColumn_->setSpacing(1);
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(2);
    bodyColumn_->addLayout(buttons_, 1);
    auto* title = new QLabel(caption, body_);
    title->setObjectName(objectName + QStringLiteral("_Caption"));
    title->setAlignment(Qt::AlignCenter);
    bodyColumn_->addWidget(title);
    outer->addWidget(body_);

    fold_ = new QToolButton(this);
    fold_->setObjectName(objectName + QStringLiteral("_Fold"));
    fold_->setText(caption + QStringLiteral(" \u25BE"));
    fold_->setToolTip(QStringLiteral("Show the %1 buttons").arg(caption));
    fold_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    fold_->setIconSize(QSize(32, 32));
    fold_->setAutoRaise(true);
    fold_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Hidden explicitly, so that showing the pane does not show this button too; isFolded() reads
    // the same flag.
    fold_->hide();
    outer->addWidget(fold_);
    connect(fold_, &QToolButton::clicked, this, &TRibbonPane::showFoldedButtons);
}

QToolButton* TRibbonPane::addLargeButton(QAction* action, const QString& buttonName)
{
    auto* b = new TLargeButton(this);
    b->setDefaultAction(action);
    b->fitCaption();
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
    auto* b = new TLargeButton(this);
    b->setText(caption);
    b->fitCaption();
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
    // Ends the current block of small buttons: the next small one starts a new grid to the right
    // of this button, which keeps the order of the calls from left to right.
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
    // Fills downwards, then rightwards: the fifth button has smallCount_ 4 and goes to row 1,
    // column 1.
    smallGrid_->addWidget(b, smallCount_ % 3, smallCount_ / 3);
    ++smallCount_;
    return b;
}

void TRibbonPane::enableMoreOptionsButton()
{
    // A child of body_, so it folds away and appears in the popup together with the other buttons.
    auto* more = new QToolButton(body_);
    more->setObjectName(objectName() + QStringLiteral("_More"));
    more->setArrowType(Qt::DownArrow);
    more->setAutoRaise(true);
    more->setFixedSize(14, 14);
    connect(more, &QToolButton::clicked, this, &TRibbonPane::moreOptionsClicked);
    bodyColumn_->addWidget(more, 0, Qt::AlignRight);
}

// Both widths come from size hints, not from current sizes, so they can be asked for whether the
// pane is open or folded; refold() depends on that.
int TRibbonPane::openWidth() const { return body_->sizeHint().width() + 2 * frameWidth(); }
int TRibbonPane::foldedWidth() const { return fold_->sizeHint().width() + 2 * frameWidth(); }
int TRibbonPane::openHeight() const { return body_->sizeHint().height() + 2 * frameWidth(); }
// Tests the button's own hidden flag rather than its visibility, so the answer also holds while
// the tab or window is not showing.
bool TRibbonPane::isFolded() const { return !fold_->isHidden(); }

void TRibbonPane::setFolded(bool folded)
{
    if (folded == isFolded())
        return;
    // Closing the popup only queues takeBackButtons(), which runs after this method and so sees
    // the new folded state.
    if (popup_ && popup_->isVisible())
        popup_->close();
    if (folded && fold_->icon().isNull())
        for (const QToolButton* b : body_->findChildren<QToolButton*>())
            if (!b->icon().isNull()) {
                fold_->setIcon(b->icon());
                break;
            }
    // While the popup holds the body its visibility is left alone; takeBackButtons() sets it on
    // return.
    if (body_->parentWidget() == this)
        body_->setVisible(!folded);
    fold_->setVisible(folded);
}

void TRibbonPane::showFoldedButtons()
{
    // One popup is made on first use and reused, which is why the connections below are unique:
    // they would otherwise pile up with each opening.
    if (!popup_) {
        popup_ = new QFrame(this, Qt::Popup);
        popup_->setObjectName(objectName() + QStringLiteral("_Popup"));
        popup_->setFrameShape(QFrame::StyledPanel);
        auto* col = new QVBoxLayout(popup_);
        col->setContentsMargins(0, 0, 0, 0);
        popup_->installEventFilter(this);
    }
    // Adding the body to this layout also makes the popup its parent.
    popup_->layout()->addWidget(body_);
    // Folding hid the body explicitly, so showing the popup alone would leave it empty.
    body_->show();
    // A command run from the popup closes it, as a menu would.
    for (QToolButton* b : body_->findChildren<QToolButton*>())
        connect(b, &QToolButton::triggered, popup_, &QWidget::close, Qt::UniqueConnection);
    popup_->adjustSize();
    popup_->move(fold_->mapToGlobal(QPoint(0, fold_->height())));
    popup_->show();
    // Below the button, but wholly on the screen: a pane at the right edge opens leftwards.
    if (const QScreen* screen = fold_->screen()) {
        const QRect area = screen->availableGeometry();
        const QRect outer = popup_->frameGeometry();
        const int over = std::max(0, outer.right() - area.right());
        // The shift is capped by the distance to the screen's left edge. A popup from 1800 to 1950
        // on an area from 0 to 1919 is 31 over and moves left by 31.
        if (over > 0)
            popup_->move(popup_->pos() - QPoint(std::min(over, outer.left() - area.left()), 0));
    }
}

// Only observes the popup and passes the event on. The return is queued so that the body is not
// reparented while the popup is still handling its own hiding.
bool TRibbonPane::eventFilter(QObject* watched, QEvent* event)
{
    // The buttons go back into the pane once the popup has gone.
    if (watched == popup_ && event->type() == QEvent::Hide)
        QMetaObject::invokeMethod(this, [this] { takeBackButtons(); }, Qt::QueuedConnection);
    return QFrame::eventFilter(watched, event);
}

void TRibbonPane::takeBackButtons()
{
    // Nothing to do if the body is already home, or if the popup was opened again before the
    // queued call ran.
    if (body_->parentWidget() == this || (popup_ && popup_->isVisible()))
        return;
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, body_);
    body_->setVisible(!isFolded());
}

TRibbonTab::TRibbonTab(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(2, 2, 2, 2);
    row_->setSpacing(3);
    // The tab may be narrower than its panes open: they fold then (refold).
    row_->setSizeConstraint(QLayout::SetNoConstraint);
    // This stretch must stay the last item: it pushes the panes to the left, and addPane() inserts
    // just before it.
    row_->addStretch(1);
}

void TRibbonTab::addPane(TRibbonPane* pane) { row_->insertWidget(row_->count() - 1, pane); }

namespace {

// The panes of a tab that are offered (not hidden by the program), left to right.
std::vector<TRibbonPane*> offeredPanes(const QHBoxLayout& row)
{
    std::vector<TRibbonPane*> panes;
    // The stretch has no widget, so the cast gives null and it is passed over.
    for (int i = 0; i < row.count(); ++i)
        if (auto* pane = qobject_cast<TRibbonPane*>(row.itemAt(i)->widget()); pane && !pane->isHidden())
            panes.push_back(pane);
    return panes;
}

} // namespace

QSize TRibbonTab::sizeHint() const
{
    const QMargins m = row_->contentsMargins();
    const std::vector<TRibbonPane*> panes = offeredPanes(*row_);
    // Spacing is counted between panes only, and the maximum keeps it from going negative without
    // panes. Two panes 100 and 80 wide give 4 + 3 + 180 = 187.
    int width = m.left() + m.right() + row_->spacing() * std::max(0, static_cast<int>(panes.size()) - 1);
    int height = 0;
    for (const TRibbonPane* p : panes) {
        width += p->openWidth();
        height = std::max(height, p->openHeight());
    }
    return {width, height + m.top() + m.bottom()};
}

QSize TRibbonTab::minimumSizeHint() const
{
    const QMargins m = row_->contentsMargins();
    const std::vector<TRibbonPane*> panes = offeredPanes(*row_);
    int width = m.left() + m.right() + row_->spacing() * std::max(0, static_cast<int>(panes.size()) - 1);
    for (const TRibbonPane* p : panes)
        width += p->foldedWidth();
    // The height is that of the open panes, so folding does not make the ribbon lower.
    return {width, sizeHint().height()};
}

bool TRibbonTab::event(QEvent* e)
{
    const bool handled = QWidget::event(e);
    // A layout request covers panes or buttons that changed, a resize the room they have.
    if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize)
        refold();
    return handled;
}

void TRibbonTab::refold()
{
    // Folding shows and hides children, which can lead back here; the flag stops a nested run.
    if (refolding_)
        return;
    refolding_ = true;
    const std::vector<TRibbonPane*> panes = offeredPanes(*row_);
    // Starts from all panes open, whatever is folded now, so the result depends on the widths and
    // not on earlier folds.
    int needed = sizeHint().width();
    std::vector<bool> folded(panes.size(), false);
    // Folds from the last pane until the rest fits. Three panes 120 open and 40 folded need 370 in
    // a tab 300 wide; folding the last leaves 290, and the loop stops. If even all folded do not
    // fit, it ends at the first pane.
    for (std::size_t i = panes.size(); i-- > 0 && needed > width();) {
        folded[i] = true;
        needed -= panes[i]->openWidth() - panes[i]->foldedWidth();
    }
    for (std::size_t i = 0; i < panes.size(); ++i)
        panes[i]->setFolded(folded[i]);
    refolding_ = false;
}

TRibbon::TRibbon(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("spkMain"));
    setDocumentMode(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QWidget* TRibbon::addRibbonTab(const QString& objectName, const QString& caption)
{
    auto* tab = new TRibbonTab(objectName, this);
    addTab(tab, caption);
    return tab;
}

TRibbonPane* TRibbon::addPane(QWidget* tab, const QString& objectName, const QString& caption)
{
    auto* pane = new TRibbonPane(objectName, caption, tab);
    // Only a TRibbonTab lays the pane out; in another widget the pane is just a child, and placing
    // it is left to the caller.
    if (auto* ribbonTab = qobject_cast<TRibbonTab*>(tab))
        ribbonTab->addPane(pane);
    return pane;
}
