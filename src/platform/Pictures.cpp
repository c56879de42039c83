#include "Pictures.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// The picture as drawn, with `transparent` see-through; null if there is none.
QImage LoadPicture(const QString &name, const QColor &transparent)
{
    // The format named: a picture that is not there (most have no disabled
    // drawing) is then not looked for under every other format's name.
    QImage image(QStringLiteral(":/pictures/%1.xpm").arg(name), "XPM");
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

// Draws the picture for each size asked of it, when it is asked: a button or
// a window shows one or two scales of the eight it may meet, so enlarging
// for all of them at start-up is wasted.
class PictureIconEngine : public QIconEngine
{
public:
    PictureIconEngine(const QImage &normal, const QImage &disabled)
        : m_normal(normal), m_disabled(disabled)
    {
    }

    QIconEngine *clone() const override { return new PictureIconEngine(*this); }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QSize actual = m_normal.size();
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const qreal scale : UsualScales)
            sizes.append((QSizeF(m_normal.size()) * scale).toSize());
        return sizes;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1);
    }

    // The picture enlarged pixel for pixel for the screen's scale; larger
    // than `size` at that scale (a window icon in a task bar), it is smoothed
    // down to fit.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        const QSize fit = (QSizeF(size) * std::max<qreal>(scale, 1)).toSize();
        const quint64 key = quint64(mode) << 56 | quint64(qRound(scale * 100)) << 40
                          | quint64(fit.width()) << 20 | quint64(fit.height());
        QPixmap &drawn = m_drawn[key];
        if (drawn.isNull())
            drawn = Draw(fit, mode, scale);
        return drawn;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }

private:
    QPixmap Draw(const QSize &fit, QIcon::Mode mode, qreal scale)
    {
        const bool ownDisabled = mode == QIcon::Disabled && !m_disabled.isNull();
        const QImage &image = ownDisabled ? m_disabled : m_normal;
        QPixmap pixmap = Enlarged(image, std::max<qreal>(scale, 1));
        pixmap.setDevicePixelRatio(1);
        if (pixmap.width() > fit.width() || pixmap.height() > fit.height())
            pixmap = pixmap.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The style's look for a mode the picture has no drawing of, as Qt
        // gives it.
        if (mode != QIcon::Normal && !ownDisabled) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    static constexpr qreal UsualScales[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0};
    QImage m_normal;
    QImage m_disabled;
    QHash<quint64, QPixmap> m_drawn;
};

} // namespace

QPixmap PicturePixmap(const QString &name, const QColor &transparent, qreal scale)
{
    const QImage image = LoadPicture(name, transparent);
    return image.isNull() ? QPixmap() : Enlarged(image, scale);
}

QIcon PictureIcon(const QString &name, const QColor &transparent)
{
    const QImage normal = LoadPicture(name, transparent);
    if (normal.isNull())
        return QIcon();
    return QIcon(new PictureIconEngine(normal, LoadPicture(name + QStringLiteral("-disabled"), transparent)));
}
