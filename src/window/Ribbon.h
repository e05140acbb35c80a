#pragma once
#include <QFrame>
#include <QTabWidget>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QMenu;
class QToolButton;

// One pane of a ribbon tab: a caption under large and small buttons bound to actions.
class TRibbonPane : public QFrame {
    Q_OBJECT
public:
    TRibbonPane(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

    QToolButton* addLargeButton(QAction* action, const QString& buttonName = QString());
    // Small buttons stack three to a column.
    QToolButton* addSmallButton(QAction* action, const QString& buttonName = QString());
    // Buttons that only open a menu (no action of their own); the button takes the enabling.
    QToolButton* addLargeMenuButton(const QString& caption, QMenu* menu, const QString& buttonName);
    QToolButton* addSmallMenuButton(const QString& caption, QMenu* menu, const QString& buttonName);
    // The arrow at the pane's caption that shows more buttons; emits moreOptionsClicked.
    void enableMoreOptionsButton();

    // A switch some panes keep (1 shows extra buttons).
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

Q_SIGNALS:
    void moreOptionsClicked();

private:
    QToolButton* placeLarge(QToolButton* b, const QString& buttonName);
    QToolButton* placeSmall(QToolButton* b, const QString& buttonName);

    QHBoxLayout* buttons_;
    QGridLayout* smallGrid_ = nullptr;
    int smallCount_ = 0;
    int tag_ = 0;
};

// The main window's ribbon: tabs of panes.
class TRibbon : public QTabWidget {
    Q_OBJECT
public:
    explicit TRibbon(QWidget* parent = nullptr);

    // Adds a tab and returns it; panes are added to it with addPane.
    QWidget* addRibbonTab(const QString& objectName, const QString& caption);
    TRibbonPane* addPane(QWidget* tab, const QString& objectName, const QString& caption);
};
