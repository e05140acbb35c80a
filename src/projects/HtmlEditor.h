/*
 * Joins an editor with its highlighter and gutter, which the editor creates itself; a caller needs
 * only THtmlEditor.
 */
#pragma once
// A plain-text editor for HTML snippets: tag colouring and a line-number gutter.
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>

class THtmlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit THtmlHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};

class THtmlEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit THtmlEditor(QWidget* parent = nullptr);
    int gutterWidth() const;
    // Public because the gutter, a separate widget, calls it from its own paint event.
    void paintGutter(QPaintEvent* event);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateGutter(const QRect& rect, int dy);
    QWidget* gutter_;
};
