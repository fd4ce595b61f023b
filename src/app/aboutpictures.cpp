/*
 * Paints the splash and about window picture and its mask. Each is painted once, on its first
 * request, and kept in a function-local static. drawAbout and drawMask build the same rounded card
 * from the same rectangle and radius, so the card in the picture lines up exactly with the black
 * card in the mask. Both images are painted with alpha and then converted to the 24-bit layout the
 * header promises.
 */
#include "app/aboutpictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The card starts 6 px in from the top-left corner and ends at 562 x 276. The space to the right
// and below is what the shadow rings in drawMask spread into.
const QRectF card(6, 6, 556, 270);
constexpr qreal radius = 14;
constexpr qreal bandHeight = 168;
constexpr int shadowOffset = 7;
constexpr int shadowSoftness = 6;

QImage canvas(const QColor &ground)
{
    QImage image(AboutPictures::width, AboutPictures::height, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    return image;
}

QPainterPath cardPath(const QRectF &rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A cloud of overlapping circles: the product's sign.
void drawCloud(QPainter &painter, const QPointF &at)
{
    QPainterPath cloud;
    // Winding fill keeps the area where the ellipses and the base overlap filled, instead of
    // leaving holes there.
    cloud.setFillRule(Qt::WindingFill);
    cloud.addEllipse(at + QPointF(0, 18), 26, 22);
    cloud.addEllipse(at + QPointF(30, 2), 34, 32);
    cloud.addEllipse(at + QPointF(62, 16), 26, 24);
    cloud.addRoundedRect(QRectF(at + QPointF(-26, 18), QSizeF(114, 22)), 11, 11);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 235));
    // simplified() merges the overlapping shapes into one outline, so the translucent white is
    // drawn as a single shape with no inner edges.
    painter.drawPath(cloud.simplified());
}

QImage drawAbout()
{
    QImage image = canvas(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPainterPath body = cardPath(card);
    painter.fillPath(body, QColor(248, 250, 253));

    painter.save();
    // The clip makes the band's square corners follow the card's rounded top edge.
    painter.setClipPath(body);
    QLinearGradient band(0, card.top(), 0, card.top() + bandHeight);
    band.setColorAt(0, QColor(24, 58, 110));
    band.setColorAt(1, QColor(58, 112, 182));
    painter.fillRect(QRectF(card.left(), card.top(), card.width(), bandHeight), band);
    // A 4-px yellow rule runs just under the band, in the same colour as the company line below.
    painter.fillRect(QRectF(card.left(), card.top() + bandHeight, card.width(), 4), QColor(254, 213, 71));
    painter.restore();

    drawCloud(painter, QPointF(70, 62));

    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(52);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRectF(180, 36, 360, 66), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Nimbora"));
    QFont subtitle(QStringLiteral("Arial"));
    subtitle.setPixelSize(17);
    painter.setFont(subtitle);
    painter.drawText(QRectF(183, 102, 360, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tuvalet Geçiş Takip Sistemi"));
    painter.setPen(QColor(254, 213, 71));
    painter.drawText(QRectF(183, 128, 360, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Talvenor Yazılım"));
    painter.end();
    // The conversion drops alpha and gives the 24-bit, blue-first layout. The black ground is kept
    // wherever the card does not cover it.
    return image.convertToFormat(QImage::Format_BGR888);
}

QImage drawMask()
{
    QImage image = canvas(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The shadow darkens the screen behind towards its middle.
    for (int step = shadowSoftness; step >= 0; --step) {
        // Rings are drawn from the outermost (step 6, grey level 240) to the innermost (step 0,
        // level 150). Each smaller ring paints over the previous one, so the shadow darkens
        // towards its middle.
        const int level = 150 + step * 15;
        // The shadow is the card moved 7 px right and down, grown by step pixels on every side.
        const QRectF ring = card.translated(shadowOffset, shadowOffset).adjusted(-step, -step, step, step);
        painter.fillPath(cardPath(ring), QColor(level, level, level));
    }
    // The card is painted black last, so the mask marks it as solid even where the shadow rings
    // lie under it.
    painter.fillPath(cardPath(card), Qt::black);
    painter.end();
    return image.convertToFormat(QImage::Format_BGR888);
}

} // namespace

const QImage &AboutPictures::about()
{
    // A local static is drawn on the first call only, and its initialisation is thread-safe. The
    // returned reference stays valid until the program ends.
    static const QImage picture = drawAbout();
    return picture;
}

const QImage &AboutPictures::aboutMask()
{
    static const QImage mask = drawMask();
    return mask;
}
