/*
 * Draws the application icon on a 16-unit grid scaled to any pixel size, and puts the 16 and 32
 * pixel drawings together in one QIcon.
 */
#include "app/appicon.h"

#include <QPainter>
#include <QPainterPath>

QPixmap applicationIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Every coordinate below is on a 16 × 16 grid. At size 32 the scale is 2, so the 15-unit tile
    // becomes 30 pixels.
    painter.scale(size / 16.0, size / 16.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(36, 84, 150));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QPainterPath cloud;
    // Winding fill paints the overlapping ellipses and bar as one solid shape, so their overlaps
    // do not cancel out and leave holes.
    cloud.setFillRule(Qt::WindingFill);
    cloud.addEllipse(QPointF(5.5, 9), 2.6, 2.4);
    cloud.addEllipse(QPointF(8.5, 7), 3.2, 3.0);
    cloud.addEllipse(QPointF(11, 9.2), 2.4, 2.2);
    cloud.addRoundedRect(QRectF(3, 9, 10.5, 2.6), 1.3, 1.3);
    painter.setBrush(Qt::white);
    painter.drawPath(cloud);
    return pixmap;
}

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(applicationIconPixmap(size));
    return icon;
}
