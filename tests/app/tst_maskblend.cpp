/*
 * Checks blendThroughMask, which mixes a picture into a target through a mask. Each pixel is
 * weighted by the mask's first, blue byte: 0 gives the picture and 255 keeps the target, with each
 * share truncated on its own. Rows are built at 3 and 4 bytes per pixel with marked padding, and
 * each buffer walks its own row stride.
 */
#include "app/maskblend.h"

#include <QTest>

using Bgr = std::array<int, 3>;
// Lets QFETCH carry std::array columns.
Q_DECLARE_METATYPE(Bgr)

namespace {

// One row of two pixels with a padding byte after them, so that a blend
// running past the row or the colour bytes shows.
QByteArray row(const Bgr &pixel, int bytesPerPixel, char filler)
{
    QByteArray bytes;
    for (int i = 0; i < 2; ++i) {
        for (int colour : pixel)
            bytes += char(colour);
        if (bytesPerPixel == 4)
            bytes += filler;
    }
    return bytes + filler;
}

} // namespace

class TestMaskBlend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blend_data()
    {
        QTest::addColumn<Bgr>("background");
        QTest::addColumn<Bgr>("picture");
        QTest::addColumn<Bgr>("mask");
        QTest::addColumn<Bgr>("expected");
        QTest::newRow("black mask shows the picture")
            << Bgr{10, 20, 30} << Bgr{200, 150, 100} << Bgr{0, 0, 0} << Bgr{200, 150, 100};
        QTest::newRow("white mask shows the screen")
            << Bgr{10, 20, 30} << Bgr{200, 150, 100} << Bgr{255, 255, 255} << Bgr{10, 20, 30};
        // Worked: blue is 255*128/255 = 128 from the target plus 0*127/255 = 0; red is 100*128/255
        // = 50 plus 200*127/255 = 99, giving 149.
        QTest::newRow("grey 128 mixes") << Bgr{255, 0, 100} << Bgr{0, 255, 200} << Bgr{128, 128, 128}
                                        << Bgr{128, 127, 149};
        // Truncating the sum instead would give 1, 2, 3.
        QTest::newRow("each share truncated on its own")
            << Bgr{1, 2, 3} << Bgr{1, 2, 3} << Bgr{128, 128, 128} << Bgr{0, 1, 2};
        QTest::newRow("only the mask's blue byte counts")
            << Bgr{10, 20, 30} << Bgr{200, 150, 100} << Bgr{255, 0, 0} << Bgr{10, 20, 30};
    }

    void blend()
    {
        QFETCH(Bgr, background);
        QFETCH(Bgr, picture);
        QFETCH(Bgr, mask);
        QFETCH(Bgr, expected);
        for (int bytesPerPixel : {3, 4}) {
            // The target's filler 0x5A must survive, so neither padding nor fourth bytes may be
            // written.
            QByteArray target = row(background, bytesPerPixel, char(0x5A));
            const QByteArray over = row(picture, bytesPerPixel, char(0x11));
            const QByteArray through = row(mask, bytesPerPixel, char(0x22));
            // The second member of each span is its row stride; with one row, the stride is the
            // whole buffer.
            blendThroughMask({reinterpret_cast<uchar *>(target.data()), int(target.size())},
                             {reinterpret_cast<const uchar *>(over.constData()), int(over.size())},
                             {reinterpret_cast<const uchar *>(through.constData()), int(through.size())}, 2, 1,
                             bytesPerPixel);
            QCOMPARE(target, row(expected, bytesPerPixel, char(0x5A)));
        }
    }

    void rowsFollowTheirOwnStride()
    {
        // Two rows of one 24-bit pixel; each buffer pads its rows differently.
        uchar target[] = {10, 10, 10, 0xEE, 20, 20, 20};
        const uchar picture[] = {100, 100, 100, 0, 0, 200, 200, 200};
        const uchar mask[] = {0, 0, 0, 255, 255, 255};
        // The strides are 4, 5 and 3. Row 0 has mask 0 and takes the picture's 100. Row 1, at
        // offsets 4, 5 and 3, has mask 255 and keeps 20, and the 0xEE pad is untouched.
        blendThroughMask({target, 4}, {picture, 5}, {mask, 3}, 1, 2, 3);
        const uchar expected[] = {100, 100, 100, 0xEE, 20, 20, 20};
        QCOMPARE(QByteArray(reinterpret_cast<char *>(target), 7),
                 QByteArray(reinterpret_cast<const char *>(expected), 7));
    }
};

// No application object is needed, since only bytes are blended.
QTEST_APPLESS_MAIN(TestMaskBlend)
#include "tst_maskblend.moc"
