#include "window/HeaderBar.h"

#include "window/WriterLabel.h"
#include "window/WriterText.h"

#include <QHBoxLayout>
#include <QMouseEvent>

#include <algorithm>

namespace {

// A section of its designed width where the window has room; on a narrow window it gives way down
// to a few letters of its text (the whole text in its tool tip), so that the bar never makes the
// window wider than a small screen.
class TSection : public TWriterLabel {
public:
    TSection(int width, QWidget* parent) : TWriterLabel(parent), width_(width) {}
    QSize sizeHint() const override
    {
        const QSize text = TWriterLabel::sizeHint();
        return {std::max(text.width(), width_), text.height()};
    }

private:
    int width_;
};

} // namespace

THeaderBar::THeaderBar(const QString& objectName, const std::vector<int>& widths, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(1);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        auto* l = new TSection(widths[i], this);
        l->setObjectName(objectName + QStringLiteral("_%1").arg(i));
        l->setFrameShape(QFrame::StyledPanel);
        if (widths[i] <= 0)
            l->hide();
        row->addWidget(l, i + 1 == widths.size() ? 1 : 0);
        sections_.push_back(l);
    }
    row->addStretch(0);
}

QString THeaderBar::sectionText(int i) const
{
    return i >= 0 && i < sectionCount() ? sections_[static_cast<std::size_t>(i)]->writerText() : QString();
}

void THeaderBar::setSectionText(int i, const QString& text)
{
    // A section shows the writer's text (a file name, the word under the mouse) as it stands.
    if (i >= 0 && i < sectionCount())
        ShowWriterText(*sections_[static_cast<std::size_t>(i)], text);
}

void THeaderBar::mousePressEvent(QMouseEvent* e)
{
    for (int i = 0; i < sectionCount(); ++i)
        if (sections_[static_cast<std::size_t>(i)]->isVisible() &&
            sections_[static_cast<std::size_t>(i)]->geometry().contains(e->position().toPoint()))
            Q_EMIT sectionClicked(i);
    QWidget::mousePressEvent(e);
}
