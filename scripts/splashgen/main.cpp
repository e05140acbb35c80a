// Draws the splash picture (512 x 256 PNG): the program's name on a calm evening-blue ground with
// a few ruled lines, like a page seen in low light. Build with the target `splashgen`, then
//   QT_QPA_PLATFORM=offscreen build/splashgen resources/splash.png resources/data/Help/img/quillaro.png
// The second, optional name gets a half-size copy for the welcome page.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: splashgen splash.png [half-size.png]\n");
        return 2;
    }
    QImage img(512, 256, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient ground(0, 0, 0, 256);
    ground.setColorAt(0.0, QColor(0x23, 0x3a, 0x52));
    ground.setColorAt(1.0, QColor(0x14, 0x22, 0x33));
    p.fillRect(img.rect(), ground);

    // A soft glow behind the name.
    QRadialGradient glow(QPointF(256, 112), 230);
    glow.setColorAt(0.0, QColor(0x6f, 0x9c, 0xb8, 70));
    glow.setColorAt(1.0, QColor(0x6f, 0x9c, 0xb8, 0));
    p.fillRect(img.rect(), glow);

    // Faint ruled lines.
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    for (int y = 40; y < 256; y += 24)
        p.drawLine(QPointF(36, y + 0.5), QPointF(476, y + 0.5));

    // A quill stroke sweeping under the name.
    QPainterPath stroke;
    stroke.moveTo(118, 162);
    stroke.cubicTo(200, 150, 320, 176, 402, 146);
    p.setPen(QPen(QColor(0xe8, 0xc9, 0x8a, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stroke);
    p.setBrush(QColor(0xe8, 0xc9, 0x8a, 220));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(404, 145), 3.2, 3.2);

    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(64);
    title.setItalic(true);
    title.setLetterSpacing(QFont::PercentageSpacing, 104);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRectF(2, 44, 512, 100), Qt::AlignCenter, QStringLiteral("Quillaro"));
    p.setPen(QColor(0xf4, 0xee, 0xe0));
    p.drawText(QRectF(0, 42, 512, 100), Qt::AlignCenter, QStringLiteral("Quillaro"));

    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(13);
    line.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
    p.setFont(line);
    p.setPen(QColor(0xc9, 0xd6, 0xe0, 210));
    p.drawText(QRectF(0, 176, 512, 24), Qt::AlignCenter, QStringLiteral("A STUDIO FOR BOOK-LENGTH FICTION"));
    p.end();
    if (!img.save(QString::fromLocal8Bit(argv[1]), "PNG")) return 1;
    if (argc > 2 && !img.scaled(256, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .save(QString::fromLocal8Bit(argv[2]), "PNG"))
        return 1;
    return 0;
}
