/*
 * Builds a frameless, fixed-size dialog the size of the about picture, with text labels placed
 * over it. On each show it centres itself, grabs the screen area beneath it and blends the picture
 * into that grab through the picture's mask, keeping the result to paint. The composed image is
 * dropped when the window loses activation, after which paintEvent fills with the window colour. A
 * mouse press rejects the dialog.
 */
#include "app/frmsplash.h"

#include "app/aboutpictures.h"
#include "app/maskblend.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

// Labels go into fixed pixel boxes rather than a layout, so each lands on its set place over the
// picture; the black text is set in the palette.
QLabel *textLine(const QString &text, const QRect &box, bool bold, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setGeometry(box);
    return label;
}

} // namespace

TfrmSplash::TfrmSplash(const QString &programbasligi, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_version(textLine(programbasligi, QRect(24, 191, 529, 17), true, this))
{
    setFixedSize(AboutPictures::width, AboutPictures::height);

    // A one-pixel frame filled from its black palette draws the rule under the version line.
    auto *rule = new QFrame(this);
    rule->setGeometry(24, 223, 529, 1);
    rule->setAutoFillBackground(true);
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, Qt::black);
    rule->setPalette(palette);

    textLine(QStringLiteral("Talvenor Yazılım ve Danışmanlık Ltd. Şti."), QRect(24, 230, 529, 15), false, this);
    textLine(QStringLiteral("Tel: 0 (232) 555 01 47   ·   destek@talvenor.com.tr   ·   www.talvenor.com.tr"),
             QRect(24, 247, 529, 15), false, this);
}

void TfrmSplash::showEvent(QShowEvent *event)
{
    // Centring has to come first, because compose grabs the screen at the window's current
    // position.
    centreOnScreen();
    compose();
    QDialog::showEvent(event);
}

void TfrmSplash::centreOnScreen()
{
    // The full screen geometry is used, not the work area. A window of width w on a screen of
    // width W lands (W − w) / 2 from its left edge.
    const QRect area = screen()->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

QImage TfrmSplash::screenBehind() const
{
    // Window id 0 grabs from the whole screen at the given rectangle.
    const QPixmap grab = screen()->grabWindow(0, x(), y(), width(), height());
    // Both return paths give a BGR888 image of the window's logical size, which is what compose
    // blends into.
    QImage behind(size(), QImage::Format_BGR888);
    // The offscreen platform hands over a picture of nothing in particular.
    if (grab.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        behind.fill(palette().color(QPalette::Window));
        return behind;
    }
    // On a scaled screen the grab comes in device pixels.
    return grab.toImage().scaled(size()).convertToFormat(QImage::Format_BGR888);
}

void TfrmSplash::compose()
{
    QImage target = screenBehind();
    const QImage &picture = AboutPictures::about();
    const QImage &mask = AboutPictures::aboutMask();
    // Target, picture and mask go in as raw bits with their row strides, plus width and height.
    // Only the target is passed writable.
    blendThroughMask({target.bits(), int(target.bytesPerLine())}, {picture.constBits(), int(picture.bytesPerLine())},
                     {mask.constBits(), int(mask.bytesPerLine())}, width(), height(), 3);
    // The image is stored only after blending, so paintEvent never shows the bare grab.
    m_composed = target;
}

void TfrmSplash::releasePicture()
{
    m_composed = QImage();
}

void TfrmSplash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Before the first show, and after a release, the window colour stands in.
    if (m_composed.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else
        painter.drawImage(0, 0, m_composed);
}

void TfrmSplash::mousePressEvent(QMouseEvent *)
{
    // A click anywhere closes the dialog as rejected.
    reject();
}

void TfrmSplash::changeEvent(QEvent *event)
{
    // The picture holds a copy of the screen as it was; once another window
    // is in front it is out of date and only costs memory.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        releasePicture();
    QDialog::changeEvent(event);
}
