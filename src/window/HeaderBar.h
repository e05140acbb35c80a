#pragma once
#include <QWidget>
#include <vector>

class TWriterLabel;

// A bar of fixed-width text sections (the chapter, project and series header bars).
class THeaderBar : public QWidget {
    Q_OBJECT
public:
    // One section per width; a width of 0 makes an invisible section that still holds text.
    THeaderBar(const QString& objectName, const std::vector<int>& widths, QWidget* parent = nullptr);

    int sectionCount() const { return static_cast<int>(sections_.size()); }
    QString sectionText(int i) const;
    // The text shows as it stands: plain text, never markup.
    void setSectionText(int i, const QString& text);

Q_SIGNALS:
    void sectionClicked(int index);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    std::vector<TWriterLabel*> sections_;
};
