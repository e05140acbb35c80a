#pragma once
// A label that shows the writer's text (a chapter title, a file name, a rating's name) on one line,
// or on a few where its window wraps it. However long the text, the label asks for the room of a
// few letters at least and of a short line at most: the window's size never follows what the
// writer typed. Where its room ends, the text is cut short with an ellipsis and the whole of it is
// in the label's tool tip.
#include <QLabel>

class TWriterLabel : public QLabel {
    Q_OBJECT
public:
    explicit TWriterLabel(QWidget* parent = nullptr);

    // The writer's text, as typed, and the program's own mark after it (" : ", " - *"), which
    // stays whole where the text is cut. ShowWriterText comes here for a label of this kind.
    void setWriterText(const QString& text, const QString& mark = QString());
    QString writerText() const { return text_; }
    // True while the label shows less than the whole of the writer's text.
    bool isCut() const { return cut_; }
    // The text wraps at word ends onto at most this many lines (one unless set); the last is cut.
    void setMaximumLines(int lines);

    // What the label shows is set through setWriterText only.
    void setText(const QString&) = delete;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fit();
    int chrome() const;
    QString wrapped(int room, bool& cut) const;

    QString text_;
    QString mark_;
    QString ownTip_; // the tool tip the window gave the label, shown while nothing is cut
    bool cut_ = false;
    int lines_ = 1;
    bool settingTip_ = false;
};
