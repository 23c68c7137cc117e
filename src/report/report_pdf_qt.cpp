// velmarion_pdf_module: the report drawn with Qt's PDF writer, loaded by report_pdf() on its first call,
// so that only a process that writes a PDF maps QtGui.
#include "report/report_pdf_module.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QLineF>
#include <QRawFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

namespace {

// The command-line tool has no application object; text layout needs one with a platform, and the
// offscreen one needs no display.
std::unique_ptr<QGuiApplication> application_for_layout()
{
    if (QCoreApplication::instance() != nullptr) return nullptr;
    // Qt's start-up notes (no runtime folder, ...) are no business of the tool's user.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static int argc = 3;
    static char name[] = "velmarion-cli", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

constexpr int Resolution = 600;  // dots per inch of the writer's device units

constexpr qreal points(qreal pt) { return pt * Resolution / 72.0; }

QString shown_text(const std::string& text) { return QString::fromStdString(pdf_cell_text(text)); }

QFont font_of(qreal size, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(size);
    font.setBold(bold);
    // The report's texts need no ligatures or kerning; shaping them would be most of the time spent.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// How a row's cells are set: a header row all bold on grey, a facts row with its label in bold.
enum class RowKind { header, facts, plain };

// A text set on one line: its glyphs (a run per font it needs) and its width.
struct ShapedLine {
    QList<QGlyphRun> runs;
    qreal width = 0;
};

// One cell or paragraph ready to draw: its glyphs, placed from its top left corner.
struct Block {
    qreal height = 0;
    QList<QGlyphRun> runs;
};

// Whether a text needs no shaping: Latin, Greek, Cyrillic, punctuation and symbols, no controls.
bool plain_script(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0x0590 && u != 0x7f) || (u >= 0x2000 && u < 0x3000);
    });
}

// Sets texts in one font on the writer's pages. A text of a plain script whose every character the
// font has is set straight from the font's glyphs and advances, with the line breaking done here: that
// is most of a report, and Qt's general text layout would be most of the time spent. Anything else
// (other scripts, characters from fallback fonts) goes through QTextLayout. Texts that tables repeat
// ("Int", a ticked box) are set once.
class TextSetter {
public:
    TextSetter(const QFont& font, QPaintDevice* device)
        : font_(font), device_(device), raw_(QRawFont::fromFont(QFont(font, device)))
    {
        const QFontMetricsF metrics(font, device);
        line_height_ = metrics.height();
        ascent_ = metrics.ascent();
    }

    qreal line_height() const { return line_height_; }

    const ShapedLine& line(const QString& text)
    {
        auto found = lines_.find(text);
        if (found != lines_.end()) return *found;
        ShapedLine shaped;
        QList<quint32> glyphs;
        QList<QPointF> advances;
        if (raw_glyphs(text, glyphs, advances)) {
            QList<QPointF> positions;
            positions.reserve(glyphs.size());
            for (const QPointF& advance : advances) {
                positions.append(QPointF(shaped.width, ascent_));
                shaped.width += advance.x();
            }
            shaped.runs.append(glyph_run(glyphs, positions));
        } else {
            QTextLayout layout(text, font_, device_);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            if (line.isValid()) {
                line.setNumColumns(static_cast<int>(text.size()));
                line.setPosition(QPointF(0, 0));
            }
            layout.endLayout();
            if (line.isValid()) {
                shaped.width = line.naturalTextWidth();
                shaped.runs = layout.glyphRuns();
            }
        }
        return *lines_.insert(text, std::move(shaped));
    }

    // The width of the text's longest word, its least width before it must break inside a word.
    qreal longest_word(const QString& text)
    {
        qreal widest = 0;
        qsizetype start = 0;
        for (qsizetype at = 0; at <= text.size(); ++at) {
            if (at < text.size() && !text.at(at).isSpace()) continue;
            if (at > start) widest = std::max(widest, line(text.mid(start, at - start)).width);
            start = at + 1;
        }
        return widest;
    }

    // The text within `width`, on as many lines as it needs, cut with the mark where it would pass
    // `most` in height.
    Block wrapped(const QString& text, qreal width, qreal most)
    {
        Block block;
        if (!text.contains(QLatin1Char('\n'))) {
            const ShapedLine& one = line(text);
            if (one.width <= width) {
                block.runs = one.runs;
                block.height = line_height_;
                return block;
            }
        }
        QString shown = text;
        for (;;) {
            qsizetype fits = -1;  // where the text that fits ends, when not all of it does
            if (!(plain_wrapped(shown, width, most, block, fits) || layout_wrapped(shown, width, most, block, fits)))
                return block;
            if (fits < 0) return block;
            // The last line that fits must make room for the mark.
            const QString mark = QString::fromUtf8(Pdf_Cut_Mark);
            qsizetype end = std::max<qsizetype>(0, fits - mark.size() - 2);
            if (end > 0 && shown.at(end - 1).isHighSurrogate()) --end;
            shown = shown.left(end) + mark;
        }
    }

private:
    bool raw_glyphs(const QString& text, QList<quint32>& glyphs, QList<QPointF>& advances) const
    {
        if (!raw_.isValid() || !plain_script(text)) return false;
        glyphs = raw_.glyphIndexesForString(text);
        if (glyphs.size() != text.size() || glyphs.contains(0u)) return false;
        advances = raw_.advancesForGlyphIndexes(glyphs);
        return advances.size() == glyphs.size();
    }

    QGlyphRun glyph_run(const QList<quint32>& glyphs, const QList<QPointF>& positions) const
    {
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        return run;
    }

    // Greedy breaking at spaces (inside a word only when it is wider than the line); false when the
    // text is not one this setter sets itself.
    bool plain_wrapped(const QString& text, qreal width, qreal most, Block& block, qsizetype& fits) const
    {
        QList<quint32> glyphs;
        QList<QPointF> advances;
        if (!raw_glyphs(text, glyphs, advances)) return false;
        QList<quint32> drawn;
        QList<QPointF> positions;
        qreal height = 0;
        const qsizetype n = text.size();
        qsizetype start = 0;
        while (start < n) {
            // The line from `start`: as many characters as fit, ended at the last space that fits.
            qreal x = 0;
            qsizetype end = start, space = -1;
            while (end < n && (end == start || x + advances[end].x() <= width)) {
                if (text.at(end) == QLatin1Char(' ')) space = end;
                x += advances[end].x();
                ++end;
            }
            qsizetype next = end;
            if (end < n && space > start && text.at(end) != QLatin1Char(' ')) next = end = space;
            while (next < n && text.at(next) == QLatin1Char(' ')) ++next;
            if (height > 0 && height + line_height_ > most) {
                fits = start;
                return true;
            }
            qreal at = 0;
            for (qsizetype k = start; k < end; ++k) {
                drawn.append(glyphs[k]);
                positions.append(QPointF(at, height + ascent_));
                at += advances[k].x();
            }
            height += line_height_;
            start = next;
        }
        block.height = height;
        block.runs = {glyph_run(drawn, positions)};
        return true;
    }

    bool layout_wrapped(const QString& text, qreal width, qreal most, Block& block, qsizetype& fits) const
    {
        QTextLayout layout(text, font_, device_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (height + line.height() > most && height > 0) {
                fits = line.textStart();
                break;
            }
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        if (fits >= 0) return true;
        block.height = height;
        block.runs = layout.glyphRuns();
        return true;
    }

    QFont font_;
    QPaintDevice* device_;
    QRawFont raw_;
    qreal line_height_ = 0;
    qreal ascent_ = 0;
    QHash<QString, ShapedLine> lines_;
};

// The glyphs of a row gathered into one run per font: the PDF then holds one text object per row and
// font instead of one per cell, a good part of its size and of the time spent writing it.
class GlyphBatch {
public:
    void add(const QList<QGlyphRun>& runs, QPointF at)
    {
        for (const QGlyphRun& run : runs) {
            Merged* merged = nullptr;
            for (Merged& m : merged_)
                if (m.font == run.rawFont()) merged = &m;
            if (merged == nullptr) merged = &merged_.emplace_back(Merged{run.rawFont(), {}, {}});
            merged->glyphs.append(run.glyphIndexes());
            // Whole device units (1/600 inch) print shorter than fractions in the PDF, and no eye sees it.
            for (const QPointF& position : run.positions()) {
                const QPointF placed = position + at;
                merged->positions.append(QPointF(std::round(placed.x()), std::round(placed.y())));
            }
        }
    }

    void draw(QPainter& painter)
    {
        for (Merged& m : merged_) {
            QGlyphRun run;
            run.setRawFont(m.font);
            run.setGlyphIndexes(m.glyphs);
            run.setPositions(m.positions);
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
        merged_.clear();
    }

private:
    struct Merged {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Merged> merged_;
};

class PdfPages {
public:
    PdfPages(QPdfWriter& writer, QPainter& painter, const PdfProgress& progress, std::size_t total)
        : writer_(writer), painter_(painter), progress_(progress), total_(total), body_(font_of(7.5, false)),
          bold_(font_of(7.5, true)), body_text_(body_, &writer), bold_text_(bold_, &writer)
    {
        width_ = writer.width();
        // The foot holds the page number.
        height_ = writer.height() - 2 * body_text_.line_height();
        painter_.setPen(QPen(Qt::black, 0));
    }

    bool stopped() const { return stopped_; }

    void heading(const QString& text, qreal size, qreal space_before, qreal keep_with_next)
    {
        TextSetter setter(font_of(size, true), &writer_);
        const Block block = setter.wrapped(text, width_, height_);
        if (y_ > 0) y_ += points(space_before);
        // A heading at the foot of a page, with nothing of what it heads, goes to the next page.
        if (y_ + block.height + keep_with_next > height_) new_page();
        draw(block, QPointF(0, y_));
        y_ += block.height + points(3);
    }

    void paragraph(const QString& text)
    {
        const Block block = body_text_.wrapped(text, width_, height_);
        if (y_ + block.height > height_) new_page();
        draw(block, QPointF(0, y_));
        y_ += block.height + points(3);
        count_row();
    }

    // A table with its header row repeated on every page it runs onto; the facts have none.
    void table(const std::vector<std::string>& headers, const std::vector<std::vector<QString>>& rows, RowKind kind)
    {
        const std::size_t columns = std::max(headers.size(), rows.empty() ? 0 : rows.front().size());
        if (columns == 0) return;
        std::vector<QString> header_texts;
        for (const std::string& header : headers) header_texts.push_back(shown_text(header));
        widths_ = column_widths(header_texts, rows, columns, kind);
        qreal header_height = 0;
        std::vector<Block> header_blocks;
        if (!header_texts.empty()) {
            header_blocks = row_blocks(header_texts, RowKind::header, height_ / 2);
            header_height = row_height(header_blocks);
        }
        const qreal most = height_ - header_height;
        bool header_drawn = false;
        for (const auto& row : rows) {
            const std::vector<Block> blocks = row_blocks(row, kind, most);
            const qreal height = row_height(blocks);
            if (y_ + height + (header_drawn ? 0 : header_height) > height_) {
                end_table_part();
                new_page();
                header_drawn = false;
            }
            if (!header_drawn && !header_blocks.empty()) {
                draw_row(header_blocks, header_height, RowKind::header);
                header_drawn = true;
            }
            draw_row(blocks, height, kind);
            if (!count_row()) break;
        }
        end_table_part();
        y_ += points(6);
    }

    // Numbers the last page.
    void finish() { page_number(); }

private:
    bool count_row()
    {
        ++done_;
        if (progress_ && !progress_(done_, total_)) stopped_ = true;
        return !stopped_;
    }

    void page_number()
    {
        painter_.setFont(body_);
        painter_.drawText(QRectF(0, writer_.height() - body_text_.line_height(), width_, body_text_.line_height()),
                          Qt::AlignHCenter | Qt::AlignBottom, QString::number(page_));
    }

    void new_page()
    {
        page_number();
        writer_.newPage();
        ++page_;
        y_ = 0;
    }

    // Each column at least its longest word and at most its widest text, sharing what the page has.
    std::vector<qreal> column_widths(const std::vector<QString>& headers, const std::vector<std::vector<QString>>& rows,
                                     std::size_t columns, RowKind kind)
    {
        std::vector<qreal> least(columns, 0), most(columns, 0);
        const auto measure = [&](const QString& text, std::size_t column, RowKind row_kind) {
            if (column >= columns) return;
            TextSetter& setter = cell_text(row_kind, column);
            const qreal whole = setter.line(text).width;
            most[column] = std::max(most[column], whole);
            // A text narrower than the column's least width so far has no wider word, and a text of one
            // word is its own.
            if (whole <= least[column]) return;
            const bool one_word = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
            least[column] = one_word ? whole : std::max(least[column], setter.longest_word(text));
        };
        for (std::size_t c = 0; c < headers.size(); ++c) measure(headers[c], c, RowKind::header);
        for (const auto& row : rows)
            for (std::size_t c = 0; c < row.size(); ++c) measure(row[c], c, kind);
        const qreal padding = 2 * Padding + points(0.5);
        qreal least_sum = 0, most_sum = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            most[c] += padding;
            least[c] = std::min(least[c] + padding, most[c]);
            least_sum += least[c];
            most_sum += most[c];
        }
        std::vector<qreal> widths(columns);
        for (std::size_t c = 0; c < columns; ++c) {
            if (most_sum <= width_) widths[c] = most[c];
            else if (least_sum >= width_) widths[c] = least[c] * width_ / least_sum;  // words break
            else widths[c] = least[c] + (most[c] - least[c]) * (width_ - least_sum) / (most_sum - least_sum);
        }
        return widths;
    }

    bool bold_cell(RowKind kind, std::size_t column) const
    {
        return kind == RowKind::header || (kind == RowKind::facts && column == 0);
    }
    TextSetter& cell_text(RowKind kind, std::size_t column) { return bold_cell(kind, column) ? bold_text_ : body_text_; }

    std::vector<Block> row_blocks(const std::vector<QString>& cells, RowKind kind, qreal most)
    {
        std::vector<Block> blocks;
        blocks.reserve(widths_.size());
        const qreal text_most = most - 2 * Padding;
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            const QString& text = c < cells.size() ? cells[c] : QString();
            blocks.push_back(cell_text(kind, c).wrapped(text, std::max<qreal>(1, widths_[c] - 2 * Padding), text_most));
        }
        return blocks;
    }

    static qreal row_height(const std::vector<Block>& blocks)
    {
        qreal height = 0;
        for (const Block& block : blocks) height = std::max(height, block.height);
        return height + 2 * Padding;
    }

    void draw(const Block& block, QPointF at)
    {
        batch_.add(block.runs, at);
        batch_.draw(painter_);
    }

    // Draws a row's texts at the current height; its lines are drawn with the table's part on this page.
    void draw_row(const std::vector<Block>& blocks, qreal height, RowKind kind)
    {
        if (part_top_ < 0) part_top_ = y_;
        if (kind == RowKind::header) painter_.fillRect(QRectF(0, y_, table_width(), height), QColor(0xe8, 0xe8, 0xe8));
        qreal x = 0;
        for (std::size_t c = 0; c < blocks.size(); ++c) {
            batch_.add(blocks[c].runs, QPointF(x + Padding, y_ + Padding));
            x += widths_[c];
        }
        batch_.draw(painter_);
        row_tops_.push_back(y_);
        y_ += height;
    }

    qreal table_width() const
    {
        qreal total = 0;
        for (const qreal w : widths_) total += w;
        return total;
    }

    // The grid of the rows drawn on this page: a line above each row, below the last and beside each column.
    void end_table_part()
    {
        if (part_top_ < 0) return;
        const qreal right = table_width();
        QList<QLineF> lines;
        for (const qreal top : row_tops_) lines.append(QLineF(0, top, right, top));
        lines.append(QLineF(0, y_, right, y_));
        qreal x = 0;
        lines.append(QLineF(0, part_top_, 0, y_));
        for (const qreal w : widths_) {
            x += w;
            lines.append(QLineF(x, part_top_, x, y_));
        }
        painter_.setPen(QPen(QColor(0x88, 0x88, 0x88), points(0.5)));
        painter_.drawLines(lines);
        painter_.setPen(QPen(Qt::black, 0));
        row_tops_.clear();
        part_top_ = -1;
    }

    static constexpr qreal Padding = points(2);

    QPdfWriter& writer_;
    QPainter& painter_;
    const PdfProgress& progress_;
    std::size_t total_;
    std::size_t done_ = 0;
    bool stopped_ = false;
    QFont body_, bold_;
    TextSetter body_text_, bold_text_;
    GlyphBatch batch_;
    qreal width_ = 0, height_ = 0;
    qreal y_ = 0;
    int page_ = 1;
    std::vector<qreal> widths_;     // of the table being drawn
    qreal part_top_ = -1;           // where its part on this page begins; -1: none drawn yet
    std::vector<qreal> row_tops_;   // of its rows on this page
};

std::vector<std::vector<QString>> shown_rows(const std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::vector<QString>> shown;
    shown.reserve(rows.size());
    for (const auto& row : rows) {
        std::vector<QString>& cells = shown.emplace_back();
        cells.reserve(row.size());
        for (const std::string& cell : row) cells.push_back(shown_text(cell));
    }
    return shown;
}

std::size_t rows_in(const Report& report)
{
    std::size_t rows = 0;
    for (const ReportSection& section : report.sections) {
        rows += section.facts.size() + section.paragraphs.size();
        for (const ReportTable& table : section.tables) rows += table.rows.size();
    }
    return rows;
}

Loaded<std::string> qt_report_pdf(const Report& report, PaperSize paper, const PdfProgress& progress)
{
    Loaded<std::string> result;
    const std::unique_ptr<QGuiApplication> application = application_for_layout();
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QString::fromStdString(report.title));
        writer.setCreator(QStringLiteral("velmarion"));
        writer.setResolution(Resolution);
        const QPageSize size(paper == PaperSize::a4 ? QPageSize::A4 : QPageSize::Letter);
        if (!writer.setPageLayout(QPageLayout(size, QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                              QPageLayout::Millimeter))) {
            result.error = "cannot set the page layout";
            return result;
        }
        QPainter painter;
        if (!painter.begin(&writer)) {
            result.error = "cannot draw on the PDF pages";
            return result;
        }
        PdfPages pages(writer, painter, progress, rows_in(report));
        const qreal line = QFontMetricsF(QFont(font_of(7.5, false), &writer)).height();
        pages.heading(shown_text(report.title), 16, 0, 0);
        for (const ReportSection& section : report.sections) {
            if (pages.stopped()) break;
            pages.heading(shown_text(section.title), 13, 10, 3 * line);
            if (!section.facts.empty()) {
                std::vector<std::vector<QString>> facts;
                for (const ReportFact& fact : section.facts) facts.push_back({shown_text(fact.label), shown_text(fact.value)});
                pages.table({}, facts, RowKind::facts);
            }
            for (const std::string& paragraph : section.paragraphs) {
                if (pages.stopped()) break;
                pages.paragraph(shown_text(paragraph));
            }
            for (const ReportTable& table : section.tables) {
                if (pages.stopped()) break;
                if (!table.title.empty()) pages.heading(shown_text(table.title), 11, 6, 3 * line);
                pages.table(table.headers, shown_rows(table.rows), RowKind::plain);
            }
        }
        if (pages.stopped()) {
            painter.end();
            result.error = Pdf_Cancelled;
            return result;
        }
        pages.finish();
        painter.end();
    }
    if (bytes.isEmpty()) {
        result.error = "no pages were written";
        return result;
    }
    result.value.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return result;
}

constexpr ReportPdfModule table{.write = qt_report_pdf};

}  // namespace

extern "C" __attribute__((visibility("default"))) const void* velmarion_module(std::uint32_t interface)
{
    return interface == ReportPdfModule::interface ? &table : nullptr;
}
