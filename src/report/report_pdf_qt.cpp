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
#include <QSizeF>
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
    // Without shaping a Latin text keeps one glyph per letter, so that a search for "off" finds it
    // (Qt 6.4 has no font features to turn ligatures off one by one).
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
        const QString mark = QString::fromUtf8(Pdf_Cut_Mark);
        if (raw_glyphs(mark, mark_glyphs_, mark_advances_))
            for (const QPointF& advance : mark_advances_) mark_width_ += advance.x();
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
            // A line narrower than the mark itself has nothing left to cut.
            if (shown == mark) return block;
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

    // Greedy breaking at spaces; a word wider than the line (an address or an OID is one word) is never
    // broken in two but cut where the line ends, with the mark, and the text goes on after it. False
    // when the text is not one this setter sets itself.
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
            bool cut = false;
            if (end < n && text.at(end) != QLatin1Char(' ')) {
                if (space > start) next = end = space;
                else cut = true;
            }
            if (height > 0 && height + line_height_ > most) {
                fits = start;
                return true;
            }
            qreal at = 0;
            if (cut) {
                // As much of the word as leaves room for the mark; the rest of the word is left out.
                end = start;
                at = 0;
                while (end < n && at + advances[end].x() + mark_width_ <= width) at += advances[end++].x();
                if (end > start && text.at(end - 1).isHighSurrogate()) at -= advances[--end].x();
                next = end;
                while (next < n && text.at(next) != QLatin1Char(' ')) ++next;
            }
            at = 0;
            for (qsizetype k = start; k < end; ++k) {
                drawn.append(glyphs[k]);
                positions.append(QPointF(at, height + ascent_));
                at += advances[k].x();
            }
            if (cut)
                for (qsizetype k = 0; k < mark_glyphs_.size(); ++k) {
                    drawn.append(mark_glyphs_[k]);
                    positions.append(QPointF(at, height + ascent_));
                    at += mark_advances_[k].x();
                }
            while (next < n && text.at(next) == QLatin1Char(' ')) ++next;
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
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (height + line.height() > most && height > 0) {
                fits = line.textStart();
                break;
            }
            // A word wider than the line is cut where the line ends (the text ends there), never broken.
            if (line.naturalTextWidth() > width) {
                fits = line.xToCursor(width);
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
    QList<quint32> mark_glyphs_;
    QList<QPointF> mark_advances_;
    qreal mark_width_ = 0;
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

// The sizes a table's text may step down to, so that every column gets its widest word.
constexpr qreal Font_Steps[] = {7.5, 6.75, 6.0};

// A table's columns on the page: the columns of one band and their widths. A table too wide for one
// band at the smallest size is drawn band after band, each with the row numbers again.
struct Band {
    std::vector<std::size_t> columns;
    std::vector<qreal> widths;
};

class PdfPages {
public:
    PdfPages(QPdfWriter& writer, QPainter& painter, const PdfProgress& progress, std::size_t total, const QString& title)
        : writer_(writer), painter_(painter), progress_(progress), total_(total), body_(font_of(Font_Steps[0], false)),
          title_(title)
    {
        for (const qreal size : Font_Steps)
            steps_.push_back(std::make_unique<Setters>(Setters{TextSetter(font_of(size, false), &writer),
                                                               TextSetter(font_of(size, true), &writer)}));
        const TextSetter& body = steps_.front()->plain;
        width_ = writer.width();
        // The foot holds the page number, the top the configuration and its date on every page.
        bottom_ = writer.height() - 2 * body.line_height();
        top_ = body.line_height() + points(4);
        painter_.setPen(QPen(Qt::black, 0));
        // The first page has the title itself above everything.
        y_ = 0;
    }

    bool stopped() const { return stopped_; }

    // A heading waits for what follows it, so that it never stands alone at a page's foot.
    void heading(const QString& text, qreal size, qreal space_before)
    {
        TextSetter setter(font_of(size, true), &writer_);
        pending_.push_back({setter.wrapped(text, width_, (bottom_ - top_) / 4), points(space_before)});
    }

    void paragraph(const QString& text)
    {
        const Block block = body().wrapped(text, width_, bottom_ - top_ - pending_height());
        place(block.height);
        draw(block, QPointF(0, y_));
        y_ += block.height + points(2);
        count_row();
    }

    // A table with its header row repeated on every page it runs onto; the facts have none. A row is
    // never split between pages. A form to fill in by hand (`form` the size of its cells after the
    // first) stays on one page when it fits one.
    void table(const std::vector<std::string>& headers, const std::vector<std::vector<QString>>& rows, RowKind kind,
               QSizeF form = {})
    {
        const std::size_t columns = std::max(headers.size(), rows.empty() ? 0 : rows.front().size());
        if (columns == 0) return;
        std::vector<QString> header_texts;
        for (const std::string& header : headers) header_texts.push_back(shown_text(header));
        least_cell_width_ = form.width();
        const std::vector<Band> bands = lay_out_columns(header_texts, rows, columns, kind);
        const qreal least_row = form.height();
        const bool together = !form.isEmpty();
        for (std::size_t b = 0; b < bands.size() && !stopped_; ++b) {
            band_ = &bands[b];
            table_band(header_texts, rows, kind, least_row, together, b == 0);
        }
        band_ = nullptr;
        y_ += points(6);
    }

    // Draws what headings still wait and numbers the last page.
    void finish()
    {
        place(0);
        page_number();
    }

private:
    struct Setters {
        TextSetter plain, bold;
    };
    struct PendingHeading {
        Block block;
        qreal space_before = 0;
    };

    TextSetter& body() { return steps_.front()->plain; }

    void table_band(const std::vector<QString>& headers, const std::vector<std::vector<QString>>& rows, RowKind kind,
                    qreal least_row, bool together, bool counted)
    {
        const qreal page = bottom_ - top_;
        std::vector<QString> band_headers;
        for (const std::size_t c : band_->columns) band_headers.push_back(c < headers.size() ? headers[c] : QString());
        std::vector<Block> header_blocks;
        qreal header_height = 0;
        if (!headers.empty()) {
            header_blocks = row_blocks(band_headers, RowKind::header, page / 2);
            header_height = row_height(header_blocks);
        }
        const qreal most = page - header_height - pending_height();
        std::vector<std::vector<Block>> blocks;
        std::vector<qreal> heights;
        // Rows are laid out one ahead of drawing, so that the first one can go with its headings.
        const auto lay_out = [&](std::size_t r) {
            std::vector<QString> cells;
            for (const std::size_t c : band_->columns) cells.push_back(c < rows[r].size() ? rows[r][c] : QString());
            std::vector<Block> row = row_blocks(cells, kind, most);
            heights.push_back(std::max(row_height(row), least_row));
            blocks.push_back(std::move(row));
        };
        qreal first = header_height;
        if (together) {
            for (std::size_t r = 0; r < rows.size(); ++r) lay_out(r);
            for (const qreal h : heights) first += h;
            if (first > page) first = header_height + (heights.empty() ? 0 : heights.front());
        } else if (!rows.empty()) {
            lay_out(0);
            first += heights.front();
        }
        place(first);
        bool header_drawn = false;
        const auto draw_header = [&] {
            if (!header_blocks.empty()) draw_row(header_blocks, header_height, RowKind::header);
            header_drawn = true;
        };
        draw_header();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r >= blocks.size()) lay_out(r);
            if (y_ + heights[r] > bottom_) {
                end_table_part();
                new_page();
                draw_header();
            }
            draw_row(blocks[r], heights[r], kind);
            // The rows laid out ahead are all a table keeps; the rest go as they are drawn.
            if (!together) blocks[r].clear();
            if (!(counted ? count_row() : keep_going())) break;
        }
        end_table_part();
    }

    // The height of the waiting headings, with their space above.
    qreal pending_height() const
    {
        qreal height = 0;
        for (const PendingHeading& h : pending_) height += h.space_before + h.block.height + points(3);
        return height;
    }

    // Makes room for the waiting headings and `height` of what follows them: a new page when they would
    // not fit below what this page holds. Then draws the headings.
    void place(qreal height)
    {
        if (pending_.empty() && height <= 0) return;
        if (y_ > page_top() && y_ + pending_height() + height > bottom_) new_page();
        for (const PendingHeading& h : pending_) {
            if (y_ > page_top()) y_ += h.space_before;
            draw(h.block, QPointF(0, y_));
            y_ += h.block.height + points(3);
        }
        pending_.clear();
    }

    qreal page_top() const { return page_ == 1 ? 0 : top_; }

    bool count_row()
    {
        ++done_;
        return keep_going();
    }

    bool keep_going()
    {
        if (progress_ && !progress_(done_, total_)) stopped_ = true;
        return !stopped_;
    }

    void page_header()
    {
        TextSetter& setter = body();
        const Block block = setter.wrapped(title_, width_, setter.line_height());
        batch_.add(block.runs, QPointF(0, 0));
        batch_.draw(painter_);
        painter_.setPen(QPen(QColor(0x88, 0x88, 0x88), points(0.5)));
        painter_.drawLine(QLineF(0, top_ - points(2), width_, top_ - points(2)));
        painter_.setPen(QPen(Qt::black, 0));
    }

    void page_number()
    {
        painter_.setFont(body_);
        const qreal line = body().line_height();
        painter_.drawText(QRectF(0, writer_.height() - line, width_, line), Qt::AlignHCenter | Qt::AlignBottom,
                          QString::number(page_));
    }

    void new_page()
    {
        page_number();
        writer_.newPage();
        ++page_;
        page_header();
        y_ = top_;
    }

    // Each column at least its widest word and at most its widest text: at the largest size where the
    // widest words fit side by side, else in bands at the smallest.
    std::vector<Band> lay_out_columns(const std::vector<QString>& headers,
                                      const std::vector<std::vector<QString>>& rows, std::size_t columns, RowKind kind)
    {
        std::vector<qreal> least, most;
        for (step_ = 0; step_ < steps_.size(); ++step_) {
            measure_columns(headers, rows, columns, kind, least, most);
            if (sum(least) <= width_) break;
        }
        if (step_ == steps_.size()) --step_;
        std::vector<std::vector<std::size_t>> parts;
        if (sum(least) <= width_) {
            parts.emplace_back(columns);
            for (std::size_t c = 0; c < columns; ++c) parts.back()[c] = c;
        } else {
            // The row numbers start every band, so that a row is found again in the next.
            const bool numbered = !headers.empty() && columns > 1 && least[0] <= width_ / 4;
            const qreal repeated = numbered ? least[0] : 0;
            for (std::size_t c = numbered ? 1 : 0; c < columns; ++c) {
                const bool room = !parts.empty() && parts.back().size() > (numbered ? 1u : 0u) &&
                                  band_least(parts.back(), least) + least[c] <= width_;
                if (!room) {
                    parts.emplace_back();
                    if (numbered) parts.back().push_back(0);
                }
                parts.back().push_back(c);
                // A word wider than the page still gets only the page, and is cut there.
                least[c] = std::min(least[c], width_ - repeated);
                most[c] = std::max(most[c], least[c]);
            }
        }
        std::vector<Band> bands;
        for (const auto& part : parts) bands.push_back(Band{part, share_width(part, least, most)});
        return bands;
    }

    static qreal sum(const std::vector<qreal>& values)
    {
        qreal total = 0;
        for (const qreal v : values) total += v;
        return total;
    }

    static qreal band_least(const std::vector<std::size_t>& part, const std::vector<qreal>& least)
    {
        qreal total = 0;
        for (const std::size_t c : part) total += least[c];
        return total;
    }

    // The page's width shared among a band's columns: each its least, and what is left in proportion
    // to how much more each would take.
    std::vector<qreal> share_width(const std::vector<std::size_t>& part, const std::vector<qreal>& least,
                                   const std::vector<qreal>& most) const
    {
        qreal least_sum = 0, most_sum = 0;
        for (const std::size_t c : part) {
            least_sum += least[c];
            most_sum += most[c];
        }
        std::vector<qreal> widths;
        for (const std::size_t c : part) {
            if (most_sum <= width_) widths.push_back(most[c]);
            else if (least_sum >= width_) widths.push_back(least[c] * width_ / least_sum);
            else widths.push_back(least[c] + (most[c] - least[c]) * (width_ - least_sum) / (most_sum - least_sum));
        }
        return widths;
    }

    void measure_columns(const std::vector<QString>& headers, const std::vector<std::vector<QString>>& rows,
                         std::size_t columns, RowKind kind, std::vector<qreal>& least, std::vector<qreal>& most)
    {
        least.assign(columns, 0);
        most.assign(columns, 0);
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
        for (std::size_t c = 0; c < columns; ++c) {
            if (c > 0) most[c] = std::max(most[c], least_cell_width_);
            most[c] += padding;
            least[c] = std::min(least[c] + padding, most[c]);
        }
    }

    bool bold_cell(RowKind kind, std::size_t column) const
    {
        return kind == RowKind::header || (kind == RowKind::facts && column == 0);
    }
    TextSetter& cell_text(RowKind kind, std::size_t column)
    {
        return bold_cell(kind, column) ? steps_[step_]->bold : steps_[step_]->plain;
    }

    std::vector<Block> row_blocks(const std::vector<QString>& cells, RowKind kind, qreal most)
    {
        std::vector<Block> blocks;
        blocks.reserve(cells.size());
        const qreal text_most = most - 2 * Padding;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const qreal width = std::max<qreal>(1, band_->widths[k] - 2 * Padding);
            blocks.push_back(cell_text(kind, band_->columns[k]).wrapped(cells[k], width, text_most));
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
            x += band_->widths[c];
        }
        batch_.draw(painter_);
        row_tops_.push_back(y_);
        y_ += height;
    }

    qreal table_width() const { return sum(band_->widths); }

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
        for (const qreal w : band_->widths) {
            x += w;
            lines.append(QLineF(x, part_top_, x, y_));
        }
        painter_.setPen(QPen(QColor(0x88, 0x88, 0x88), points(0.5)));
        painter_.drawLines(lines);
        painter_.setPen(QPen(Qt::black, 0));
        row_tops_.clear();
        part_top_ = -1;
    }

    static constexpr qreal Padding = points(1.5);

    QPdfWriter& writer_;
    QPainter& painter_;
    const PdfProgress& progress_;
    std::size_t total_;
    std::size_t done_ = 0;
    bool stopped_ = false;
    QFont body_;
    QString title_;
    std::vector<std::unique_ptr<Setters>> steps_;  // plain and bold text at each of Font_Steps
    std::size_t step_ = 0;                         // the size of the table being drawn
    qreal least_cell_width_ = 0;                   // of its cells after the first: room to write in
    GlyphBatch batch_;
    qreal width_ = 0, top_ = 0, bottom_ = 0;
    qreal y_ = 0;
    int page_ = 1;
    std::vector<PendingHeading> pending_;
    const Band* band_ = nullptr;    // of the table being drawn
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

std::vector<std::vector<QString>> facts_rows(const std::vector<ReportFact>& facts)
{
    std::vector<std::vector<QString>> rows;
    for (const ReportFact& fact : facts) rows.push_back({shown_text(fact.label), shown_text(fact.value)});
    return rows;
}

std::size_t rows_in(const Report& report)
{
    std::size_t rows = report.heading.size();
    const auto add = [&rows](const ReportSection& section) {
        rows += section.facts.size() + section.paragraphs.size();
        for (const ReportTable& table : section.tables) rows += table.rows.size();
    };
    for (const ReportSection& section : report.sections) add(section);
    add(report.sign_off);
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
        PdfPages pages(writer, painter, progress, rows_in(report), shown_text(report.title));
        pages.heading(shown_text(report.title), 16, 0);
        if (!report.heading.empty()) pages.table({}, facts_rows(report.heading), RowKind::facts);
        const auto section_pages = [&pages](const ReportSection& section, QSizeF form) {
            pages.heading(shown_text(section.title), 13, 10);
            if (!section.facts.empty()) pages.table({}, facts_rows(section.facts), RowKind::facts);
            for (const std::string& paragraph : section.paragraphs) {
                if (pages.stopped()) return;
                pages.paragraph(shown_text(paragraph));
            }
            for (const ReportTable& table : section.tables) {
                if (pages.stopped()) return;
                if (!table.title.empty()) pages.heading(shown_text(table.title), 11, 6);
                pages.table(table.headers, shown_rows(table.rows), RowKind::plain, form);
            }
        };
        for (const ReportSection& section : report.sections) {
            if (pages.stopped()) break;
            section_pages(section, {});
        }
        // Room to sign in by hand, on one page.
        if (!pages.stopped() && !report.sign_off.title.empty())
            section_pages(report.sign_off, QSizeF(points(150), points(28)));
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
