// The windows at the scale factor that ctest sets (QT_SCALE_FACTOR 1.5 and
// 2): pictures drawn in whole device pixels, with none of the blended
// colours that smoothing leaves, and every text inside its control.
#include "TestSupport.h"
#include "UnMT.h"
#include "kommands.h"

#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include <set>

namespace {

std::set<QRgb> Colours(const QImage &image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xff000000);
    }
    return colours;
}

// The widths, in device pixels, of the grid lines met going from `from` to
// `to` (a row or a column of the image): runs of black or silver.
QList<int> LineWidths(const QImage &image, QPoint from, QPoint to)
{
    const QPoint step = from.x() == to.x() ? QPoint(0, 1) : QPoint(1, 0);
    QList<int> widths;
    int run = 0;
    for (QPoint p = from;; p += step) {
        const QRgb pixel = image.pixel(p) & RGB_MASK;
        const bool line = pixel == (qRgb(192, 192, 192) & RGB_MASK) || pixel == (qRgb(0, 0, 0) & RGB_MASK);
        if (line)
            ++run;
        if ((!line || p == to) && run > 0) {
            widths << run;
            run = 0;
        }
        if (p == to)
            break;
    }
    return widths;
}

} // namespace

class tst_scale : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(StartProgram()); }
    void cleanup() { DestroyForms(); }

    void scaled()
    {
        const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
        QVERIFY(scale > 1);
        QCOMPARE(FMain->devicePixelRatio(), scale);
        // The layout is the same in logical pixels.
        QCOMPARE(FMain->size(), QSize(599, 363));
        QCOMPARE(FMT->client()->size(), QSize(567, 141));
    }

    void arrowIsSharp()
    {
        const QImage arrow = FMT->Image4->grab().toImage();
        QCOMPARE(arrow.devicePixelRatio(), FMain->devicePixelRatio());
        QCOMPARE(arrow.size(), (QSizeF(49, 83) * FMain->devicePixelRatio()).toSize());
        const std::set<QRgb> expected = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128)};
        QVERIFY(Colours(arrow) == expected);
    }

    void buttonPicturesAreSharp_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QColor>("transparent");
        QTest::newRow("start") << "start" << QColor(128, 128, 0);
        QTest::newRow("stop") << "stop" << QColor(128, 128, 0);
        QTest::newRow("step") << "step" << QColor(128, 128, 0);
        QTest::newRow("table") << "table" << QColor(Qt::white);
    }
    void buttonPicturesAreSharp()
    {
        QFETCH(QString, picture);
        QFETCH(QColor, transparent);
        const qreal scale = FMain->devicePixelRatio();
        const QImage original(QStringLiteral(":/pictures/%1.xpm").arg(picture));
        const QIcon icon = PictureIcon(picture, transparent);
        // The picture the button draws is one made for this scale, so Qt
        // does not smooth it; its colours are the drawing's own.
        const QImage drawn = icon.pixmap(QSize(16, 16), scale).toImage();
        QCOMPARE(drawn.size(), (QSizeF(original.size()) * scale).toSize());
        std::set<QRgb> own = Colours(original.convertToFormat(QImage::Format_RGB32));
        own.insert(qRgb(0, 0, 0)); // see-through pixels
        for (const QRgb colour : Colours(drawn))
            QVERIFY2(own.count(colour), qPrintable(QStringLiteral("blended colour #%1").arg(colour, 0, 16)));
    }

    // A disabled button shows the disabled drawing made for it, enlarged as
    // the button's own picture is, not a greyed copy of that picture.
    void disabledButtonsShowTheirOwnDrawing_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::newRow("start") << "start";
        QTest::newRow("stop") << "stop";
        QTest::newRow("step") << "step";
    }
    void disabledButtonsShowTheirOwnDrawing()
    {
        QFETCH(QString, picture);
        const qreal scale = FMain->devicePixelRatio();
        const QColor transparent(128, 128, 0);
        const QImage drawn = PictureIcon(picture, transparent).pixmap(QSize(16, 16), scale, QIcon::Disabled).toImage();
        const QImage expected = PicturePixmap(picture + QStringLiteral("-disabled"), transparent, scale).toImage();
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    }

    // The grid lines are a whole number of device pixels wide, the same
    // everywhere: one at 125 % and 150 %, two at 200 %. Measured across the
    // blank cells of the tape and down and across the empty row and column
    // of the program table.
    void gridLinesInWholeDevicePixels()
    {
        const qreal scale = FMain->devicePixelRatio();
        const int expected = std::max(1, int(scale));
        QTest::mouseClick(FMain->SpeedButton1, Qt::LeftButton);
        const QImage tape = FMT->StringGrid1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage table = FList->StringGrid1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto at = [scale](int logical) { return int(logical * scale); };
        // Across cells 1 to 10 of the tape, halfway down.
        QCOMPARE(LineWidths(tape, QPoint(at(21 + 3), at(10)), QPoint(at(11 * 21 + 2), at(10))), QList<int>(10, expected));
        // Across the table's empty last row, and down its empty last column.
        QCOMPARE(LineWidths(table, QPoint(0, at(3 * 25 + 12)), QPoint(table.width() - 1, at(3 * 25 + 12))),
                 QList<int>(4, expected));
        QCOMPARE(LineWidths(table, QPoint(at(3 * 65 + 30), 0), QPoint(at(3 * 65 + 30), table.height() - 1)),
                 QList<int>(4, expected));
    }

    // The arrow drawn for a screen of another scale (the window moved from a
    // laptop onto a projector) is the picture enlarged for that scale, not
    // the one made at start resampled.
    void arrowDrawnForTheScreenItIsOn()
    {
        for (const qreal other : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            QImage drawn((QSizeF(49, 83) * other).toSize(), QImage::Format_ARGB32);
            drawn.setDevicePixelRatio(other);
            drawn.fill(Qt::transparent);
            FMT->Image4->render(&drawn);
            const QImage expected = PicturePixmap(QStringLiteral("arrow"), QColor(), other)
                                        .toImage()
                                        .convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(drawn.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
        }
    }

    // The tape window as drawn at this scale: the tape and the caption
    // whole, and the arrow's white margin under the tape, not over it.
    void tapeWindowShownWhole_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("tape") << "tape";
        QTest::newRow("state caption") << "state caption";
        QTest::newRow("arrow") << "arrow";
    }
    void tapeWindowShownWhole()
    {
        QFETCH(QString, control);
        QRect part;
        QWidget *widget = TapeWindowControl(control, &part);
        const QString fault = ShownWhole(widget, part);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void textFits()
    {
        for (QToolButton *button :
             {FMain->SpeedButton7, FMain->SpeedButton6, FMain->SpeedButton5, FMain->SpeedButton1}) {
            const int needed = ToolButtonWidthNeeded(button);
            QVERIFY2(needed <= button->width(), qPrintable(button->text()));
        }
        for (QWidget *window : {static_cast<QWidget *>(FMT->client()), static_cast<QWidget *>(Form1->client())}) {
            for (QLabel *label : window->findChildren<QLabel *>()) {
                if (label->text().isEmpty())
                    continue;
                QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
                QVERIFY2(label->geometry().right() < window->width(), qPrintable(label->text()));
            }
        }
        QVERIFY(Form1->Label3->geometry().right() < Form1->Label1->x());
        QVERIFY(Form1->Label4->geometry().right() < Form1->Label2->x());
        QVERIFY(FMT->Label1->geometry().bottom() < FMT->StringGrid1->y());
        // A tape cell holds its character.
        const QFontMetrics metrics = FMT->StringGrid1->fontMetrics();
        QVERIFY(2 + metrics.horizontalAdvance(QLatin1Char('0')) <= 20);
        QVERIFY(2 + metrics.height() <= 20);
    }
};

TMDEMO_TEST_MAIN(tst_scale)
#include "tst_scale.moc"
