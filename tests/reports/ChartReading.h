#pragma once
// What a bar chart shows: the bars standing inside its plot and the category texts under them,
// read from the chart's scene after it has been laid out.
#include <QChart>
#include <QChartView>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

// The bars drawn inside the plot, as their rectangles from left to right; a bar placed beyond the
// axis's last category stands outside the plot and is not seen.
inline std::vector<QRectF> BarsInPlot(QChartView& View)
{
    const QRectF plot = View.chart()->plotArea().adjusted(-1, -1, 1, 1);
    std::vector<QRectF> bars;
    for (QGraphicsItem* item : View.scene()->items())
        if (auto* bar = dynamic_cast<QGraphicsRectItem*>(item); bar && bar->isVisible()) {
            const QRectF r = bar->sceneBoundingRect();
            if (r.height() > 0 && r.width() > 0 && plot.contains(r))
                bars.push_back(r);
        }
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
    return bars;
}

// The texts shown under the plot, from left to right; a text too long for its place is cut short
// with "...".
inline QStringList ShownCategories(QChartView& View)
{
    const double bottom = View.chart()->plotArea().bottom();
    std::vector<std::pair<double, QString>> shown;
    for (QGraphicsItem* item : View.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
            const QRectF r = text->sceneBoundingRect();
            if (r.top() >= bottom - 1 && !text->toPlainText().isEmpty())
                shown.emplace_back(r.center().x(), text->toPlainText());
        }
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList texts;
    for (const auto& s : shown)
        texts << s.second;
    return texts;
}

// The texts shown, each cut short one taken as the whole text of `Whole` at its place that it
// begins; compared with `Whole`, a text that is cut elsewhere or reads otherwise still differs.
inline QStringList UncutTexts(const QStringList& Shown, const QStringList& Whole)
{
    const QString cut = QStringLiteral("...");
    QStringList texts = Shown;
    for (int i = 0; i < texts.size() && i < Whole.size(); ++i)
        if (texts[i].endsWith(cut) && texts[i].size() > cut.size() && Whole[i].startsWith(texts[i].chopped(cut.size())))
            texts[i] = Whole[i];
    return texts;
}
