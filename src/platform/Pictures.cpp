#include "Pictures.h"

#include <QImage>

namespace {

// The picture as drawn, with `transparent` see-through; null if there is none.
QImage LoadPicture(const QString &name, const QColor &transparent)
{
    QImage image(QStringLiteral(":/pictures/%1.xpm").arg(name));
    if (image.isNull())
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (transparent.isValid()) {
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] == transparent.rgb())
                    line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return image;
}

QPixmap Enlarged(const QImage &image, qreal scale)
{
    const QSize size = (QSizeF(image.size()) * scale).toSize();
    QPixmap pixmap = QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

} // namespace

QPixmap PicturePixmap(const QString &name, const QColor &transparent, qreal scale)
{
    const QImage image = LoadPicture(name, transparent);
    return image.isNull() ? QPixmap() : Enlarged(image, scale);
}

QIcon PictureIcon(const QString &name, const QColor &transparent)
{
    const QImage normal = LoadPicture(name, transparent);
    const QImage disabled = LoadPicture(name + QStringLiteral("-disabled"), transparent);
    QIcon icon;
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0}) {
        icon.addPixmap(Enlarged(normal, scale), QIcon::Normal);
        if (!disabled.isNull())
            icon.addPixmap(Enlarged(disabled, scale), QIcon::Disabled);
    }
    return icon;
}
