#include "window/HeaderBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

THeaderBar::THeaderBar(const QString& objectName, const std::vector<int>& widths, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(1);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(objectName + QStringLiteral("_%1").arg(i));
        l->setFrameShape(QFrame::StyledPanel);
        if (widths[i] > 0)
            l->setMinimumWidth(widths[i]);
        else
            l->hide();
        row->addWidget(l, i + 1 == widths.size() ? 1 : 0);
        sections_.push_back(l);
    }
    row->addStretch(0);
}

QString THeaderBar::sectionText(int i) const
{
    return i >= 0 && i < sectionCount() ? sections_[static_cast<std::size_t>(i)]->text() : QString();
}

void THeaderBar::setSectionText(int i, const QString& text)
{
    if (i >= 0 && i < sectionCount())
        sections_[static_cast<std::size_t>(i)]->setText(text);
}

void THeaderBar::mousePressEvent(QMouseEvent* e)
{
    for (int i = 0; i < sectionCount(); ++i)
        if (sections_[static_cast<std::size_t>(i)]->isVisible() &&
            sections_[static_cast<std::size_t>(i)]->geometry().contains(e->position().toPoint()))
            Q_EMIT sectionClicked(i);
    QWidget::mousePressEvent(e);
}
