#include "app/app_resources.h"

#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <cstring>

// The resource files live in a static library: nothing would pull their registration into the program
// unless something calls it, so the first use of an icon does.
static void register_app_icons()
{
    Q_INIT_RESOURCE(app_icons);
    Q_INIT_RESOURCE(app_pictures);
}

namespace {

QString svg_file(const QString& name) { return QStringLiteral(":/icons/%1.svg").arg(name); }

}  // namespace

// The file (tools/draw_pictures.cpp, "pixels"): width and height, then premultiplied ARGB32 rows.
QPixmap app_icon_pixels(const QString& name, int size)
{
    const QResource resource(QStringLiteral(":/icons/%1-%2.pixels").arg(name).arg(size));
    if (!resource.isValid()) return {};
    const QByteArray bytes = resource.uncompressedData();
    QDataStream in(bytes);
    quint32 width = 0;
    quint32 height = 0;
    in >> width >> height;
    constexpr qsizetype header = 8;
    if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
        bytes.size() != header + qsizetype(width) * qsizetype(height) * 4)
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), bytes.constData() + header + qsizetype(y) * width * 4, width * 4);
    // As the SVG engine makes its pixmaps from the image it draws.
    return QPixmap::fromImage(std::move(image));
}

namespace {

// An SVG picture that shows the pixels drawn from it at build time where there are some for the size asked
// (the same pixels the SVG engine would draw), and reads the SVG itself only for other sizes and for
// the disabled, active and selected looks, the first time one of them is asked for.
class PrerenderedSvgEngine final : public QIconEngine {
public:
    explicit PrerenderedSvgEngine(QString name) : name_(std::move(name)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode == QIcon::Normal)
            if (const QPixmap* drawn = prerendered(size)) return *drawn;
        return svg().pixmap(size, 1.0, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (const QPixmap* drawn = prerendered(size)) return drawn->size();
        return svg().actualSize(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        QSize pixels = rect.size();
        if (painter->device()) pixels *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(pixels, mode, state));
    }

    // None, as for an SVG: the platform then asks for the sizes it needs.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new PrerenderedSvgEngine(name_); }

private:
    const QPixmap* prerendered(const QSize& size)
    {
        if (size.width() != size.height()) return nullptr;
        auto found = pixmaps_.find(size.width());
        if (found == pixmaps_.end()) found = pixmaps_.insert(size.width(), app_icon_pixels(name_, size.width()));
        return found->isNull() ? nullptr : &*found;
    }

    QIcon& svg()
    {
        if (svg_.isNull()) svg_ = QIcon(svg_file(name_));
        return svg_;
    }

    QString name_;
    QHash<int, QPixmap> pixmaps_;  // by size; a null pixmap where none was drawn
    QIcon svg_;
};

}  // namespace

QIcon app_icon(const QString& name)
{
    static const bool registered = (register_app_icons(), true);
    (void)registered;
    return QFile::exists(svg_file(name)) ? QIcon(new PrerenderedSvgEngine(name)) : QIcon();
}
