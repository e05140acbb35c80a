/*
 * Paints the 16 by 16 pixel icons of the chapter list in code and keeps each one after its first
 * use. ChapterMarkerIcon checks the index, looks in its cache and calls draw only on a miss; draw
 * sorts the index into a numbered disc, a single picture or a coloured group. ChapterStateIcon
 * follows the same path for its three states but paints in its own body. The caches are static and
 * have no lock, and pixmaps need the running GUI application, so both calls belong on the GUI
 * thread.
 */
#include "chapters/ChapterMarkers.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

namespace {

enum class Shape { Number, Star, Callout, Lightning, Pentagon, Other };

// Blue, green, orange, red, yellow: the order of every coloured marker group.
const QColor kColours[] = {QColor(0x1E, 0x6F, 0xD9), QColor(0x2E, 0xA0, 0x43), QColor(0xF0, 0x8C, 0x1A),
                           QColor(0xD6, 0x2A, 0x2A), QColor(0xF2, 0xCC, 0x1B)};

// Places corners around (8, 8), the middle of the canvas. An inner radius above 0 doubles the
// corners and alternates the two radii, which makes a star; 0 gives a plain polygon. As y grows
// downwards, a turn of -M_PI / 2 starts at the top: with outer 7.5 the first corner is (8, 0.5).
QPolygonF regular(int points, double outer, double inner, double turn)
{
    QPolygonF poly;
    const int n = inner > 0 ? points * 2 : points;
    for (int i = 0; i < n; ++i) {
        const double r = (inner > 0 && i % 2) ? inner : outer;
        const double a = turn + i * 2 * M_PI / n;
        poly << QPointF(8 + r * std::cos(a), 8 + r * std::sin(a));
    }
    return poly;
}

// The colour table has eleven entries, so which must be 0 to 10. draw passes index - 21 for 21 to
// 30, and 10 for 36.
void drawOther(QPainter& p, int which)
{
    // Cog, heart, favourite star, key, closed book, book stack, brain, three compasses, logo.
    static const QColor colours[] = {QColor(0x70, 0x70, 0x70), QColor(0xD6, 0x2A, 0x4A), QColor(0xF2, 0xB8, 0x1B),
                                     QColor(0xB8, 0x86, 0x0B), QColor(0x8B, 0x45, 0x13), QColor(0x6B, 0x8E, 0x23),
                                     QColor(0xE0, 0x8E, 0xA0), QColor(0x1E, 0x6F, 0xD9), QColor(0x2E, 0xA0, 0x43),
                                     QColor(0xD6, 0x2A, 0x2A), QColor(0x5A, 0x3A, 0x1A)};
    const QColor c = colours[which];
    p.setBrush(c);
    p.setPen(c.darker(160));
    switch (which) {
    case 0:
        p.drawPolygon(regular(8, 7, 5, 0));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 2, 2);
        break;
    case 1: {
        QPainterPath heart;
        heart.moveTo(8, 14);
        heart.cubicTo(0, 8, 3, 1, 8, 5);
        heart.cubicTo(13, 1, 16, 8, 8, 14);
        p.drawPath(heart);
        break;
    }
    case 2:
        p.drawPolygon(regular(5, 7.5, 3, -M_PI / 2));
        break;
    case 3:
        p.drawEllipse(QPointF(5, 8), 3.5, 3.5);
        p.drawRect(QRectF(8, 7, 7, 2));
        p.drawRect(QRectF(12, 9, 2, 3));
        break;
    case 4:
        p.drawRect(QRectF(3, 2, 10, 12));
        break;
    case 5:
        // Each bar starts one pixel further right and is one pixel narrower, so all three end at x
        // = 14.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(2 + i, 3 + i * 4, 12 - i, 3));
        break;
    case 6:
        p.drawEllipse(QRectF(2, 3, 12, 10));
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        break;
    default: {
        // Markers 28, 29 and 30 share this picture and differ only in the colour of needle and
        // rim.
        if (which >= 7 && which <= 9) {
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(c);
            p.drawPolygon(QPolygonF({QPointF(8, 2.5), QPointF(10, 8), QPointF(8, 13.5), QPointF(6, 8)}));
        } else {
            p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
            p.setPen(Qt::white);
            p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("N"));
        }
        break;
    }
    }
}

QPixmap draw(int index)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    // A size in pixels keeps the text fitted to the canvas whatever the screen's resolution.
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    // The digit is one less than the index: 1 shows 0 and 10 shows 9.
    if (index <= 10) {
        p.setBrush(QColor(0x30, 0x30, 0x80));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString::number(index - 1));
        return pm;
    }
    // Index 36 has to leave here: further down it would get group 3 and colour 36 - 37 = -1,
    // outside kColours.
    if ((index >= 21 && index <= 30) || index == 36) {
        drawOther(p, index == 36 ? 10 : index - 21);
        return pm;
    }
    // What is left is 11 to 20, 31 to 35 and 37 to 41, four groups of five, so colour is 0 to 4.
    // Index 33 gives group 2 and colour 2, an orange lightning.
    const int group = index <= 15 ? 0 : index <= 20 ? 1 : index <= 35 ? 2 : 3;
    const int colour = group == 0 ? index - 11 : group == 1 ? index - 16 : group == 2 ? index - 31 : index - 37;
    const QColor c = kColours[colour];
    p.setBrush(c);
    p.setPen(c.darker(160));
    switch (group) {
    case 0:
        p.drawPolygon(regular(5, 7.5, 3, -M_PI / 2));
        break;
    case 1: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(1.5, 1.5, 13, 9.5), 3, 3);
        bubble.moveTo(4, 11);
        bubble.lineTo(4, 15);
        bubble.lineTo(8, 11);
        // Box and tail meet at y = 11; simplified joins them into one outline.
        p.drawPath(bubble.simplified());
        break;
    }
    case 2:
        p.drawPolygon(QPolygonF({QPointF(10, 1), QPointF(3, 9), QPointF(7.5, 9), QPointF(5, 15), QPointF(13, 6.5),
                                 QPointF(8.5, 6.5)}));
        break;
    default:
        p.drawPolygon(regular(5, 7, 0, -M_PI / 2));
        break;
    }
    return pm;
}

} // namespace

QIcon ChapterMarkerIcon(int index)
{
    if (index < 1 || index > ChapterMarkerCount)
        return {};
    static QHash<int, QIcon> cache;
    auto it = cache.find(index);
    if (it == cache.end())
        it = cache.insert(index, QIcon(draw(index)));
    return *it;
}

QIcon ChapterStateIcon(int state)
{
    if (state < 1 || state > 3)
        return {};
    static QHash<int, QIcon> cache;
    auto it = cache.find(state);
    if (it == cache.end()) {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = state == 1 ? QColor(0x90, 0x90, 0x90) : state == 2 ? QColor(0x50, 0x50, 0x50)
                                                                            : QColor(0xC0, 0x30, 0x30);
        p.setPen(QPen(c, 2));
        // No brush is set for state 3, so the ring stays open behind its stroke.
        if (state == 3) {
            p.drawEllipse(QRectF(3, 3, 10, 10));
            p.drawLine(QPointF(5, 11), QPointF(11, 5));
        } else {
            p.setBrush(c);
            p.drawRect(QRectF(4, 4, 8, 8));
        }
        it = cache.insert(state, QIcon(pm));
    }
    return *it;
}
