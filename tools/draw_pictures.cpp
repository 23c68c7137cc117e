// Draws the pictures the packages ship: the application icon's PNGs from its SVG, and the flags of the
// shipped languages. Run by tools/make_pictures; the results are committed. The build runs it too, for
// the main window's pictures (src/app/CMakeLists.txt).
//   draw_pictures icon SVG SIZE:FILE...     renders SVG into square PNG files
//   draw_pictures pixels SVG SIZE:FILE...   saves the pixels a QIcon of SVG gives at those sizes: width
//                                           and height (quint32, QDataStream), then the premultiplied
//                                           ARGB32 rows (the form app_icon() reads back, src/app)
//   draw_pictures flags FOLDER              writes English, Italiano, Deutsch and DefaultFlag .bmp
#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <functional>

namespace {

// Side of a flag in pixels. The stripes and the cross follow it, but globe uses fixed coordinates
// centred on 24, so another size would leave the globe off centre.
constexpr int flag_size = 48;

// Stops at the first failure and keeps the files already written. Returns 1 when a file cannot be
// read or written, 2 for a malformed output argument.
int render_icon(const QString& svg, const QStringList& outputs)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(svg));
        return 1;
    }
    for (const QString& output : outputs) {
        // "32:icon.png" gives colon 2 and size 32. Without a colon, left(-1) returns the whole
        // string, so a bare "32" still parses as a size; hence the separate test of colon.
        const int colon = output.indexOf(QLatin1Char(':'));
        const int size = output.left(colon).toInt();
        if (colon < 0 || size <= 0) {
            std::fprintf(stderr, "expected SIZE:FILE, got %s\n", qPrintable(output));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so whatever the SVG leaves uncovered would show
        // garbage without this.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        if (!image.save(output.mid(colon + 1), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(output.mid(colon + 1)));
            return 1;
        }
    }
    return 0;
}

// SIZE:FILE's size, or 0 when it is not one.
int output_size(const QString& output) { return output.left(output.indexOf(QLatin1Char(':'))).toInt(); }

int save_icon_pixels(const QString& svg, const QStringList& outputs)
{
    const QIcon icon(svg);
    for (const QString& output : outputs) {
        const int size = output_size(output);
        if (size <= 0 || !output.contains(QLatin1Char(':'))) {
            std::fprintf(stderr, "expected SIZE:FILE, got %s\n", qPrintable(output));
            return 2;
        }
        // At a pixel ratio of 1 the icon engine draws exactly `size` pixels, as the windows ask for them.
        const QImage drawn =
            icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (drawn.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(svg));
            return 1;
        }
        QFile file(output.mid(output.indexOf(QLatin1Char(':')) + 1));
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
        QDataStream out(&file);
        out << quint32(drawn.width()) << quint32(drawn.height());
        for (int y = 0; y < drawn.height(); ++y)
            out.writeRawData(reinterpret_cast<const char*>(drawn.constScanLine(y)), drawn.width() * 4);
        if (out.status() != QDataStream::Ok || !file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}

void stripes(QPainter& p, const QList<QColor>& colours, bool vertical)
{
    const int n = static_cast<int>(colours.size());
    for (int i = 0; i < n; ++i) {
        // Both edges come from the running product, so rounding leaves no gap or overlap and the
        // last stripe ends at flag_size. Three colours give 0, 16, 32, 48; five would give 0, 9,
        // 19, 28, 38, 48.
        const int from = flag_size * i / n;
        const int to = flag_size * (i + 1) / n;
        if (vertical) p.fillRect(from, 0, to - from, flag_size, colours[i]);
        else p.fillRect(0, from, flag_size, to - from, colours[i]);
    }
}

void cross(QPainter& p)
{
    p.fillRect(0, 0, flag_size, flag_size, Qt::white);
    const int bar = 10;
    // (48 - 10) / 2 = 19, which leaves 19 pixels on either side of the bar.
    const int middle = (flag_size - bar) / 2;
    const QColor red(0xC8, 0x10, 0x2E);
    p.fillRect(middle, 0, bar, flag_size, red);
    p.fillRect(0, middle, flag_size, bar, red);
}

// A globe on grey, for a language without a flag of its own.
void globe(QPainter& p)
{
    p.fillRect(0, 0, flag_size, flag_size, QColor(0xD5, 0xDB, 0xE1));
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ball(8, 8, 32, 32);
    p.setBrush(QColor(0x2F, 0x6D, 0xB5));
    p.setPen(QPen(QColor(0x13, 0x29, 0x4A), 2));
    p.drawEllipse(ball);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawEllipse(QRectF(17, 8, 14, 32));
    p.drawLine(QPointF(24, 8), QPointF(24, 40));
    p.drawLine(QPointF(8, 24), QPointF(40, 24));
    // Eight above the centre, the ball's half-width is about 13.9, so running from 11 to 37 keeps
    // the line inside the outline.
    p.drawLine(QPointF(11, 16), QPointF(37, 16));
    p.drawLine(QPointF(11, 32), QPointF(37, 32));
}

int draw_flags(const QString& folder)
{
    const std::pair<const char*, std::function<void(QPainter&)>> flags[] = {
        {"English", cross},
        {"Italiano",
         [](QPainter& p) { stripes(p, {QColor(0x00, 0x92, 0x46), Qt::white, QColor(0xCE, 0x2B, 0x37)}, true); }},
        {"Deutsch",
         [](QPainter& p) { stripes(p, {Qt::black, QColor(0xDD, 0x00, 0x00), QColor(0xFF, 0xCE, 0x00)}, false); }},
        {"DefaultFlag", globe},
    };
    for (const auto& [name, draw] : flags) {
        // The pixels start undefined here too, so each drawing function has to cover the whole
        // square.
        QImage image(flag_size, flag_size, QImage::Format_RGB32);
        QPainter painter(&image);
        draw(painter);
        // A thin frame keeps white parts apart from a light dialog.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QColor(0x70, 0x70, 0x70));
        // A one-pixel outline extends one past the given width and height, so 47 puts it on the
        // last row and column.
        painter.drawRect(0, 0, flag_size - 1, flag_size - 1);
        painter.end();
        const QString file = folder + QStringLiteral("/%1.bmp").arg(QLatin1String(name));
        if (!image.save(file, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    if (args.size() >= 3 && args[0] == QLatin1String("icon")) return render_icon(args[1], args.mid(2));
    if (args.size() >= 3 && args[0] == QLatin1String("pixels")) return save_icon_pixels(args[1], args.mid(2));
    if (args.size() == 2 && args[0] == QLatin1String("flags")) return draw_flags(args[1]);
    std::fprintf(stderr, "usage: draw_pictures icon|pixels SVG SIZE:FILE... | draw_pictures flags FOLDER\n");
    return 2;
}
