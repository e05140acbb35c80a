#pragma once
#include <QFrame>
#include <QTabWidget>

class QAction;
class QEvent;
class QGridLayout;
class QHBoxLayout;
class QMenu;
class QToolButton;
class QVBoxLayout;

// One pane of a ribbon tab: a caption under large and small buttons bound to actions. Where its tab
// is too narrow for it the pane folds into one button, named as the pane, that shows the pane's
// buttons below it.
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

    QString caption() const { return caption_; }
    // Widths of the pane open and folded, and its height open.
    int openWidth() const;
    int foldedWidth() const;
    int openHeight() const;
    bool isFolded() const;
    void setFolded(bool folded);
    // The button that stands for the folded pane; a click shows the buttons below it.
    QToolButton* foldButton() const { return fold_; }
    // Shows the buttons of the folded pane in a popup below its button, until a command runs or
    // the author clicks elsewhere.
    void showFoldedButtons();

Q_SIGNALS:
    void moreOptionsClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* placeLarge(QToolButton* b, const QString& buttonName);
    QToolButton* placeSmall(QToolButton* b, const QString& buttonName);
    void takeBackButtons();

    QString caption_;
    QWidget* body_;
    QVBoxLayout* bodyColumn_;
    QToolButton* fold_;
    QFrame* popup_ = nullptr;
    QHBoxLayout* buttons_;
    QGridLayout* smallGrid_ = nullptr;
    int smallCount_ = 0;
    int tag_ = 0;
};

// A tab of the ribbon: its panes side by side; those that do not fit the tab's width fold, from
// the right, and open again as the window widens.
class TRibbonTab : public QWidget {
    Q_OBJECT
public:
    explicit TRibbonTab(const QString& objectName, QWidget* parent = nullptr);
    void addPane(TRibbonPane* pane);
    // All panes open; folded as far as they go.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* e) override;

private:
    void refold();
    QHBoxLayout* row_;
    bool refolding_ = false;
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
