#include "window/MainToolBars.h"

#include "window/MenuBuilder.h"
#include "window/uMainForm.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>
#include <map>

namespace {

void addActions(QToolBar& bar, QMainWindow& window, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (QAction* a = WindowAction(window, n))
            bar.addAction(a);
}

// A named button bound to an action, optionally with a drop-down arrow.
QToolButton* actionButton(QToolBar& bar, QMainWindow& window, const char* action, const char* name,
                          QMenu* menu = nullptr)
{
    QAction* a = WindowAction(window, action);
    if (!a)
        return nullptr;
    auto* b = new QToolButton(&bar);
    b->setObjectName(QLatin1String(name));
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    if (menu) {
        b->setMenu(menu);
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    bar.addWidget(b);
    return b;
}

void prepare(QToolBar& bar)
{
    bar.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar.setIconSize(QSize(22, 22));
    bar.setFloatable(false);
    bar.setMovable(false);
}

void buildQuick(QMainWindow& window, const TMainUi& ui, QToolBar& bar)
{
    prepare(bar);
    actionButton(bar, window, "actFileNewGeneric", "btnNewQuick", ui.popFileNew);
    actionButton(bar, window, "actFileOpen", "btnOpenQuick", ui.popMRU);
    addActions(bar, window, {"actFileSave"});
    bar.addSeparator();
    addActions(bar, window, {"actFileProperties", "actApplicationSettings"});
    bar.addSeparator();
    addActions(bar, window, {"actEditUndo", "actEditRedo"});
    bar.addSeparator();
    addActions(bar, window, {"actFindFindInDocument", "actProofingSpellCheck"});
    bar.addSeparator();
    AddMenuToolButton(bar, "btnBookmarksQuick", QStringLiteral("Bookmarks"), QString(),
                      ui.popBookmarks, true);
    AddMenuToolButton(bar, "btnSnip1", QStringLiteral("Snipets"), QStringLiteral("Access Snipet's"),
                      ui.popSnipDropDown);
    AddMenuToolButton(bar, "btnZoom1", QStringLiteral("Zoom"), QStringLiteral("Set Editor Zoom"),
                      ui.popZoomDropdown);
    AddMenuToolButton(bar, "btnCustomCTDDropper", QStringLiteral("Custom Tags"),
                      QStringLiteral("Access Custom CTD Tags (Per File)"), ui.popCustomCTD);
    AddMenuToolButton(bar, "btnEditorTheme2", QStringLiteral("Theme"), QStringLiteral("Change Editor Theme"),
                      ui.popEditorTheme);
    bar.addSeparator();
    addActions(bar, window, {"actFocusWritingMode"});
    actionButton(bar, window, "actSettingsToolBar", "btnQToolbar");
}

void buildFocus(QMainWindow& window, const TMainUi& ui, QToolBar& bar)
{
    prepare(bar);
    addActions(bar, window, {"actFormatBold", "actFormatItalic", "actFormatUnderline", "actFormatEmphasis"});
    bar.addSeparator();
    addActions(bar, window, {"actFormatConversation", "actFormatThought", "actFormatQuote"});
    bar.addSeparator();
    addActions(bar, window,
               {"actHeadingTitle", "actHeading01", "actHeading02", "actHeading03", "actHeading04", "actFormatScene"});
    bar.addSeparator();
    addActions(bar, window, {"actAlignLeft", "actAlignCenter", "actAlignRight", "actFormatHR", "actFormatComment"});
    bar.addSeparator();
    AddMenuToolButton(bar, "btnSnip2", QStringLiteral("Snipets"), QStringLiteral("Access Snipet's"),
                      ui.popSnipDropDown);
    AddMenuToolButton(bar, "btnZizaDropDown2", QStringLiteral("Macros"), QStringLiteral("Access Macro Menu"),
                      ui.popZizaDropDown);
    AddMenuToolButton(bar, "btnCustomCTDDropper2", QStringLiteral("Custom Tags"),
                      QStringLiteral("Access Custom CTD Tags (Per File)"), ui.popCustomCTD);
    AddMenuToolButton(bar, "btnZoom2", QStringLiteral("Zoom"), QStringLiteral("Set Editor Zoom"),
                      ui.popZoomDropdown);
    AddMenuToolButton(bar, "btnEditorTheme3", QStringLiteral("Theme"), QStringLiteral("Change Editor Theme"),
                      ui.popEditorTheme);
    bar.addSeparator();
    addActions(bar, window, {"actSettingsScene", "actFocusWritingMode"});
}

void buildSeries(QMainWindow& window, const TMainUi& ui, QToolBar& bar)
{
    prepare(bar);
    AddMenuToolButton(bar, "btnSeriesDropDown", QStringLiteral("Series"), QString(),
                      ui.popSeriesDropDown);
    addActions(bar, window,
               {"actSeriesAdd", "actSeriesEdit", "actSeriesDelete", "actSeriesItemProp", "actSeriesMoveUp",
                "actSeriesMoveDown", "actSeriesProperties"});
}

// The drop-down's entry in the bar's overflow menu. The shared menu cannot be that entry's menu
// itself: a menu given to an action takes the action as its own, and so changes wherever else the
// menu is used. This stand-in lists the shared menu's entries each time it opens, after letting
// the shared menu refill itself as it does when it opens.
QMenu* overflowEntry(QToolBar& bar, const QString& caption, QMenu* shared)
{
    auto* entry = new QMenu(caption, &bar);
    QObject::connect(entry, &QMenu::aboutToShow, entry, [entry, shared] {
        Q_EMIT shared->aboutToShow();
        entry->clear();
        entry->addActions(shared->actions());
    });
    return entry;
}

// A field of a bar (the quick find box) as an entry of the bar's overflow menu: a box of its own
// that shows the field's text, hint and buttons, types into the field and hands Enter to it, so
// whatever the field does it does from the menu too.
class TFieldEntry final : public QWidgetAction {
public:
    TFieldEntry(QLineEdit& field, QObject* parent) : QWidgetAction(parent), field_(&field) {}

protected:
    QWidget* createWidget(QWidget* parent) override
    {
        if (!field_)
            return nullptr;
        QLineEdit* field = field_;
        auto* box = new QLineEdit(parent);
        box->setObjectName(field->objectName() + QStringLiteral("_Overflow"));
        box->setPlaceholderText(field->placeholderText());
        box->setToolTip(field->toolTip());
        box->setText(field->text());
        box->setMinimumWidth(std::max(field->sizeHint().width(), 200));
        for (QAction* a : field->actions())
            box->addAction(a, QLineEdit::TrailingPosition);
        QObject::connect(box, &QLineEdit::textEdited, field, &QLineEdit::setText);
        QObject::connect(field, &QLineEdit::textChanged, box, [box](const QString& text) {
            if (box->text() != text)
                box->setText(text);
        });
        // The menu closes once the field has run: the writer sees what it found.
        const auto done = [box] {
            if (auto* menu = qobject_cast<QMenu*>(box->parentWidget()))
                menu->close();
        };
        QObject::connect(box, &QLineEdit::returnPressed, field, [field, done] {
            Q_EMIT field->returnPressed();
            done();
        });
        for (QAction* a : field->actions())
            QObject::connect(a, &QAction::triggered, box, done);
        // Once the menu has opened, so that the writer types into the box at once.
        QTimer::singleShot(0, box, [box] { box->setFocus(Qt::PopupFocusReason); });
        return box;
    }

private:
    QPointer<QLineEdit> field_;
};

// The bar's overflow menu lists its actions but leaves out the widgets placed on it; a field the
// bar had no room for gets its entry each time the menu opens.
class TFieldsInOverflow final : public QObject {
public:
    TFieldsInOverflow(QToolBar& bar, QToolButton& extension) : QObject(&bar), bar_(bar), extension_(extension)
    {
        separator_ = new QAction(this);
        separator_->setSeparator(true);
        extension.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The bar makes its menu when it first runs out of room; it is there before it can open.
        const QEvent::Type t = event->type();
        if ((t == QEvent::Show || t == QEvent::MouseButtonPress || t == QEvent::KeyPress) && extension_.menu() &&
            extension_.menu() != hooked_) {
            hooked_ = extension_.menu();
            QObject::connect(hooked_, &QMenu::aboutToShow, this, [this] { listFields(); });
        }
        return false;
    }

private:
    void listFields()
    {
        QMenu* menu = hooked_;
        if (!menu)
            return;
        menu->removeAction(separator_);
        for (const auto& [field, entry] : entries_)
            menu->removeAction(entry);
        bool first = true;
        for (QAction* a : bar_.actions()) {
            auto* field = qobject_cast<QLineEdit*>(bar_.widgetForAction(a));
            if (!field || !a->isVisible() || !field->isHidden())
                continue;
            QAction*& entry = entries_[field];
            if (!entry)
                entry = new TFieldEntry(*field, this);
            if (first && !menu->isEmpty())
                menu->addAction(separator_);
            menu->addAction(entry);
            first = false;
        }
    }

    QToolBar& bar_;
    QToolButton& extension_;
    QPointer<QMenu> hooked_;
    QAction* separator_ = nullptr;
    std::map<const QLineEdit*, QAction*> entries_;
};

void listFieldsInOverflow(QToolBar& bar)
{
    if (auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        new TFieldsInOverflow(bar, *extension);
}

} // namespace

QToolButton* AddMenuToolButton(QToolBar& bar, const char* name, const QString& caption, const QString& hint,
                               QMenu* menu, bool splitArrow)
{
    // An action of the bar rather than a widget on it: when the window is too narrow for the whole
    // bar, the bar's overflow menu lists actions (with their menus) but leaves widgets out, and the
    // drop-down would be out of reach.
    auto* a = new QAction(caption, &bar);
    a->setToolTip(hint);
    a->setMenu(overflowEntry(bar, caption, menu));
    bar.addAction(a);
    auto* b = qobject_cast<QToolButton*>(bar.widgetForAction(a));
    b->setObjectName(QLatin1String(name));
    b->setMenu(menu);
    b->setPopupMode(splitArrow ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

void BuildMainToolBars(QMainWindow& window, TMainUi& ui)
{
    if (ui.tbQuick)
        buildQuick(window, ui, *ui.tbQuick);
    if (ui.tbFocus)
        buildFocus(window, ui, *ui.tbFocus);
    if (ui.tbSeries)
        buildSeries(window, ui, *ui.tbSeries);
    for (QToolBar* bar : {ui.tbQuick, ui.tbFocus, ui.tbSeries})
        if (bar)
            listFieldsInOverflow(*bar);
}
