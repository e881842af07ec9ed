/*
 * Lays out a plain or attributed text with Pango and answers for its size, lines, carets,
 * selections and drawing through cairo. Setters store a value and mark the layout dirty where
 * lines depend on it; the next query runs ensure(), which builds all lines, finds how many fit and
 * builds again if some must go. Line heights and baselines come from FontTable's metrics, not from
 * Pango's, so vertical positions are sums over the built lines. Queries that take a rectangle
 * first make its size the maximum size, so a new size costs a new layout.
 */
#include "platform/render/TextLayout.h"

#include "platform/foundation/Text16.h"
#include "platform/foundation/Utf8.h"
#include "platform/render/FontConfig.h"
#include "platform/render/FontHoldovers.h"
#include "platform/render/FontTable.h"
#include "platform/render/Image.h"
#include "platform/render/Painter.h"
#include <algorithm>
#include <atomic>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <pango/pangocairo.h>
#include <string_view>

namespace Gfx {

namespace {

// Slack for comparing summed line heights with a box: three lines of 0.1 add up to slightly more
// than 0.3 in floating point, and must still fit a box of 0.3.
constexpr double textLayoutEpsilon = 1e-6;

// Text bytes handed to Pango by the layouts of the whole process. A text that is built twice
// counts twice.
std::atomic<std::size_t> textLayoutBytes { 0 };

// Zero, negative, infinite and NaN dimensions mean no limit, so a zero width lays text out
// unwrapped rather than into nothing.
bool isBounded(double dimension) { return dimension > 0 && std::isfinite(dimension); }

// Rounds to the nearest Pango unit, of which a point has PANGO_SCALE (1024): 0.5 points become
// 512.
int toPango(double points) { return static_cast<int>(std::lround(points * PANGO_SCALE)); }

// Clamps before scaling, because a component outside 0 to 1 would not fit the 16 bits: 0.5 becomes
// 32768, and 1.2 becomes 65535 like 1.
guint16 toPango16(double component) { return static_cast<guint16>(std::clamp(component, 0.0, 1.0) * 65535 + 0.5); }

// Sets the range, in UTF-8 bytes with `end` excluded, and gives the attribute to the list, which
// frees it. The caller must not use or free it afterwards.
void insertTextAttribute(PangoAttrList* list, PangoAttribute* attribute, size_t start, size_t end)
{
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

// Colour and alpha are separate attributes in Pango. Its renderer takes an alpha of 0 for one that
// was not set and paints opaque, so the lowest alpha passed is 1 of 65535.
void insertColorAttributes(PangoAttrList* list, const Color& color, bool background, size_t start, size_t end)
{
    if (background) {
        insertTextAttribute(list, pango_attr_background_new(toPango16(color.r), toPango16(color.g), toPango16(color.b)), start, end);
        insertTextAttribute(list, pango_attr_background_alpha_new(std::max<guint16>(1, toPango16(color.a))), start, end);
    } else {
        insertTextAttribute(list, pango_attr_foreground_new(toPango16(color.r), toPango16(color.g), toPango16(color.b)), start, end);
        insertTextAttribute(list, pango_attr_foreground_alpha_new(std::max<guint16>(1, toPango16(color.a))), start, end);
    }
}

// The attachment carried by a shape attribute of the layout.
gpointer copyAttachmentData(gconstpointer data) { return new TextAttachment(*static_cast<const TextAttachment*>(data)); }
// Counterpart of copyAttachmentData: each copy Pango makes of a shape attribute holds its own
// TextAttachment and frees it here, so no two attributes share one.
void destroyAttachmentData(gpointer data) { delete static_cast<TextAttachment*>(data); }

// Stops at the first character that falls back to the CJK face. ASCII bytes are passed over
// without decoding, which keeps the common case cheap.
bool containsCjk(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        // `i` is at the first byte of a character here, since the loop moves by whole sequences;
        // it relies on a decoded length of at least 1 to advance.
        auto sequence = Fnd::decodeUtf8(text, i);
        if (FontTable::fallsBackToCjk(sequence.code))
            return true;
        i += sequence.length;
    }
    return false;
}

// Pango leaves shape attributes in a run's extra attributes. The cast holds because makeAttributes
// is the one place that adds them, with a TextAttachment as data. The result belongs to the
// attribute, so it lives no longer than the laid out line; null means a run of ordinary text.
const TextAttachment* attachmentOfRun(PangoGlyphItem* run)
{
    for (GSList* node = run->item->analysis.extra_attrs; node; node = node->next) {
        auto* attribute = static_cast<PangoAttribute*>(node->data);
        if (attribute->klass->type == PANGO_ATTR_SHAPE)
            return static_cast<const TextAttachment*>(reinterpret_cast<PangoAttrShape*>(attribute)->data);
    }
    return nullptr;
}

}

// Holds the settings as given, down to `maxSize`, and from `dirty` on what was derived from them.
// The derived part may be read only after ensure().
struct TextLayout::Impl {
    // The faces a line uses, gathered into its metrics: the largest ascent and descent, and
    // leading up to the line height of the tallest face.
    class LineFaces {
    public:
        void add(const FontMetrics& face)
        {
            m_ascent = std::max(m_ascent, face.ascent);
            m_descent = std::max(m_descent, face.descent);
            m_height = std::max(m_height, face.lineHeight());
        }
        // Ascent and descent may come from different faces, and the leading fills what is left.
        // Faces of ascent, descent and line height 10, 3, 13 and 8, 4, 15 give 10 and 4 with a
        // leading of 1. When the two already exceed the tallest face, the leading is 0.
        FontMetrics line() const { return { m_ascent, m_descent, std::max(0.0, m_height - m_ascent - m_descent) }; }

    private:
        double m_ascent { 0 };
        double m_descent { 0 };
        double m_height { 0 };
    };

    struct Line {
        // Borrowed from `layout` without a reference, so it is good only until the next build
        // changes the layout.
        PangoLayoutLine* line { nullptr };
        double x { 0 };
        // Includes the kern after the line's last character.
        double width { 0 };
        FontMetrics metrics;
    };
    // A run of the attributed text with its range in UTF-8 bytes, `end` excluded, which is how
    // Pango indexes text.
    struct ByteRun {
        size_t start { 0 };
        size_t end { 0 };
        TextAttributes attributes;
    };

    // Not owned: it must outlive the layout.
    FontConfig* fonts { nullptr };
    bool attributed { false };
    std::string plain;
    AttributedText text;
    Font font { Font::system(17) };
    Color color { Color::black() };
    double kern { 0 };
    double lineSpacing { 0 };
    TextAlignment alignment { TextAlignment::Natural };
    LineBreakMode lineBreakMode { LineBreakMode::WordWrap };
    // 0 means no limit.
    int numberOfLines { 0 };
    Size maxSize;

    // Set by the setters that affect lines, cleared by ensure().
    bool dirty { true };
    PangoLayout* layout { nullptr };
    // Empty for a plain text, whose font and kern are the layout's own.
    std::vector<ByteRun> byteRuns;
    std::vector<Line> lines; // lines of the layout as last built
    // The lines the text takes at this width before any are cut, so it can exceed the size of
    // `lines`.
    int totalLines { 0 };
    // The spacing and mode the last build used. They come from paragraph(), so they can differ
    // from `lineSpacing` and `lineBreakMode` above.
    double spacing { 0 };
    LineBreakMode mode { LineBreakMode::WordWrap };

    ~Impl()
    {
        if (layout)
            g_object_unref(layout);
    }

    const std::string& string() const { return attributed ? text.string() : plain; }

    // One style governs the whole text: that of the first run if it has one, and then the layout's
    // own spacing, alignment and break mode are ignored. Paragraph styles on later runs have no
    // effect.
    ParagraphStyle paragraph() const
    {
        if (attributed && !text.runs().empty() && text.runs().front().attributes.paragraph)
            return *text.runs().front().attributes.paragraph;
        ParagraphStyle style;
        style.lineSpacing = lineSpacing;
        style.alignment = alignment;
        style.lineBreakMode = lineBreakMode;
        return style;
    }

    // A run without a kern of its own, and a byte outside the runs, take the layout's kern.
    double kernAtByte(size_t byte) const
    {
        for (auto& run : byteRuns) {
            if (byte >= run.start && byte < run.end && run.attributes.kern)
                return *run.attributes.kern;
        }
        return kern;
    }

    // The line metrics of the bytes [start, end) of a line: as tall as the tallest face its
    // runs use, a run's CJK characters counting in the fallback face; an empty line takes
    // the font at its start.
    FontMetrics metricsOfBytes(size_t start, size_t end) const
    {
        const TextAttributes* empty = nullptr;
        // An empty line after a final newline starts at the text's end, which no run holds, so it
        // takes the layout's font.
        if (start == end) {
            for (auto& run : byteRuns) {
                if (start >= run.start && start < run.end)
                    empty = &run.attributes;
            }
            return FontTable::metricsFor(empty && empty->font ? *empty->font : font);
        }
        LineFaces faces;
        auto addRun = [&](const TextAttributes* attributes, size_t from, size_t to) {
            const Font& runFont = attributes && attributes->font ? *attributes->font : font;
            faces.add(FontTable::metricsFor(runFont));
            // The fallback face counts only where such characters occur, so purely Latin lines
            // keep the height of their own font.
            if (containsCjk(std::string_view(string()).substr(from, to - from)))
                faces.add(FontTable::fallbackMetrics(runFont.size));
            if (attributes && attributes->attachment) {
                // Attachment bounds are measured upwards from the baseline: a `y` of -4 and a
                // height of 20 reach 16 above it and 4 below, and the line grows to hold both.
                const Rect& bounds = attributes->attachment->bounds;
                faces.add({ std::max(0.0, bounds.y() + bounds.height()), std::max(0.0, -bounds.y()), 0 });
            }
        };
        if (byteRuns.empty())
            addRun(nullptr, start, end);
        for (auto& run : byteRuns) {
            // Runs know nothing of line breaks, so each is cut to its part on this line; one that
            // only touches the line's edge adds nothing.
            if (run.start < end && start < run.end)
                addRun(&run.attributes, std::max(start, run.start), std::min(end, run.end));
        }
        return faces.line();
    }

    // Attributes for the whole text go in first. Pango keeps insertion order for equal starts and
    // lets the later one win, so a run's kern overrides the layout's even at byte 0. The caller
    // owns the returned list.
    PangoAttrList* makeAttributes()
    {
        PangoAttrList* list = pango_attr_list_new();
        size_t size = string().size();
        // Pango may show a hyphen where it breaks inside a word, which would add glyphs that are
        // not in the text.
        insertTextAttribute(list, pango_attr_insert_hyphens_new(FALSE), 0, size);
        if (kern != 0)
            insertTextAttribute(list, pango_attr_letter_spacing_new(toPango(kern)), 0, size);
        for (auto& run : byteRuns) {
            const TextAttributes& a = run.attributes;
            if (a.font) {
                auto* description = static_cast<PangoFontDescription*>(fonts->newDescription(*a.font));
                insertTextAttribute(list, pango_attr_font_desc_new(description), run.start, run.end);
                pango_font_description_free(description);
            }
            if (a.color)
                insertColorAttributes(list, *a.color, false, run.start, run.end);
            // A clear background has to be left out altogether, since its alpha would be raised to
            // 1 and painted.
            if (a.backgroundColor && !a.backgroundColor->isClear())
                insertColorAttributes(list, *a.backgroundColor, true, run.start, run.end);
            if (a.kern)
                insertTextAttribute(list, pango_attr_letter_spacing_new(toPango(*a.kern)), run.start, run.end);
            if (a.underline)
                insertTextAttribute(list, pango_attr_underline_new(*a.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE), run.start, run.end);
            if (a.strikethrough)
                insertTextAttribute(list, pango_attr_strikethrough_new(*a.strikethrough), run.start, run.end);
            if (a.attachment) {
                // Pango's y runs down from the baseline, so the sign turns: bounds with `y` -4 and
                // height 20 give a rectangle that starts 16 points above the baseline. The same
                // rectangle serves as ink and logical extents, which reserves the space in the
                // line.
                const Rect& b = a.attachment->bounds;
                PangoRectangle rect { 0, -toPango(b.y() + b.height()), toPango(b.width()), toPango(b.height()) };
                // The attribute owns its copy of the attachment.
                auto* owned = new TextAttachment(*a.attachment);
                insertTextAttribute(list, pango_attr_shape_new_with_data(&rect, &rect, owned, copyAttachmentData, destroyAttachmentData), run.start, run.end);
            }
        }
        return list;
    }

    // Lays the text out within the max width; with `limit` > 0 the layout is cut to that
    // many lines and the last one truncated in the truncating modes.
    void build(int limit)
    {
        // Created once and reused by later builds; every property set below is set anew each time,
        // so nothing of an earlier build stays behind.
        if (!layout)
            layout = pango_layout_new(static_cast<PangoContext*>(fonts->context()));
        ParagraphStyle style = paragraph();
        mode = style.lineBreakMode;
        spacing = style.lineSpacing;

        fonts->prepareFor(font, string());
        fonts->noteLaidOut(font);
        for (auto& run : byteRuns) {
            if (run.attributes.font) {
                fonts->prepareFor(*run.attributes.font, std::string_view(string()).substr(run.start, run.end - run.start));
                fonts->noteLaidOut(*run.attributes.font);
            }
        }
        pango_layout_set_text(layout, string().c_str(), static_cast<int>(string().size()));
        // Relaxed order is enough for a counter that guards no other data.
        textLayoutBytes.fetch_add(string().size(), std::memory_order_relaxed);
        auto* description = static_cast<PangoFontDescription*>(fonts->newDescription(font));
        pango_layout_set_font_description(layout, description);
        // Pango has copied the description, and below it takes its own reference to the attribute
        // list, so both are released here.
        pango_font_description_free(description);
        PangoAttrList* list = makeAttributes();
        pango_layout_set_attributes(layout, list);
        pango_attr_list_unref(list);

        // Word wrapping breaks a run with no word boundary in it between characters, so that
        // no line is wider than the box.
        pango_layout_set_wrap(layout, mode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        // The trailing kern of a line counts towards its width.
        double trailingKern = std::max(0.0, kernAtByte(0));
        // One clipped line must not wrap: it runs on past the box, and draw() cuts it off at the
        // edge.
        bool singleClippedLine = numberOfLines == 1 && mode == LineBreakMode::Clip;
        // At least one unit is passed, since a box narrower than the kern would give a negative
        // width, and Pango reads -1 as no width at all.
        if (isBounded(maxSize.width) && !singleClippedLine)
            pango_layout_set_width(layout, std::max(1, toPango(maxSize.width - trailingKern)));
        else
            pango_layout_set_width(layout, -1);
        switch (style.alignment) {
        case TextAlignment::Center:
            pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
            break;
        case TextAlignment::Right:
            pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
            break;
        // Natural and Justified both start from the left; justification itself is switched on
        // separately below.
        default:
            pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
            break;
        }
        pango_layout_set_justify(layout, style.alignment == TextAlignment::Justified);
        pango_layout_set_indent(layout, toPango(style.firstLineHeadIndent));

        PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
        // Pango needs a width to ellipsize against. The first build passes a limit of 0, so that
        // all lines are there to be counted before any are truncated.
        if (limit > 0 && isBounded(maxSize.width)) {
            if (mode == LineBreakMode::TruncateTail)
                ellipsize = PANGO_ELLIPSIZE_END;
            else if (mode == LineBreakMode::TruncateHead)
                ellipsize = PANGO_ELLIPSIZE_START;
            else if (mode == LineBreakMode::TruncateMiddle)
                ellipsize = PANGO_ELLIPSIZE_MIDDLE;
        }
        pango_layout_set_ellipsize(layout, ellipsize);
        // A negative height is a number of lines to Pango, and it counts them for each paragraph.
        // A limit of 2 on a text of three paragraphs can therefore still give more than two lines;
        // ensure() drops the rest.
        pango_layout_set_height(layout, ellipsize != PANGO_ELLIPSIZE_NONE ? -limit : -1);

        // The old entries point at lines of the previous layout. Asking for the iterator makes
        // Pango lay the text out, so all properties must be set by now.
        lines.clear();
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            PangoRectangle logical;
            // The logical extents are relative to the layout, so `x` already holds the alignment
            // and the indent.
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            Line entry;
            entry.line = line;
            entry.x = static_cast<double>(logical.x) / PANGO_SCALE;
            entry.width = static_cast<double>(logical.width) / PANGO_SCALE;
            // Start and length are in bytes, and the length leaves out the newline that ends a
            // paragraph.
            size_t start = static_cast<size_t>(line->start_index);
            size_t end = start + static_cast<size_t>(line->length);
            if (end > start)
                entry.width += kernAtByte(end - 1);
            entry.metrics = metricsOfBytes(start, end);
            lines.push_back(entry);
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
    }

    // Spacing goes between lines and not after the last: three lines of 20 with a spacing of 4
    // make 68.
    double heightOf(int count) const
    {
        double height = 0;
        for (int i = 0; i < count && i < static_cast<int>(lines.size()); ++i)
            height += lines[i].metrics.lineHeight();
        return count > 1 ? height + (count - 1) * spacing : height;
    }

    // A single clipped line is laid out without a width, so pango cannot align it: the free
    // space of the box is shared out here.
    double alignedShift(double boxWidth) const
    {
        if (numberOfLines != 1 || mode != LineBreakMode::Clip || lines.size() != 1)
            return 0;
        // A line of 60 in a box of 100 moves by 40 when right aligned and by 20 when centred. One
        // wider than the box stays at the left edge, so its start remains visible.
        const double free = boxWidth - lines.front().width;
        if (free > 0 && paragraph().alignment == TextAlignment::Right)
            return free;
        if (free > 0 && paragraph().alignment == TextAlignment::Center)
            return free / 2;
        return 0;
    }

    // The byte offset of UTF-16 `index`, clamped to the text.
    size_t byteOf(size_t index) const
    {
        const std::string& s = string();
        return Fnd::Text16::utf8Offset(s, std::min(index, Fnd::Text16::length(s)));
    }

    // The line holding byte `byte` (a line's end belongs to the next line), or the last line.
    size_t lineOf(size_t byte) const
    {
        // Comparing with the next line's start leaves a newline on the line it ends. In "ab\ncd"
        // the lines start at 0 and 3: bytes 0 to 2 are on the first, 3 and beyond on the second,
        // including the text's end at 5.
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            if (byte < static_cast<size_t>(lines[i + 1].line->start_index))
                return i;
        }
        return lines.empty() ? 0 : lines.size() - 1;
    }

    // The x of byte `byte` on line `index`, from the line's start.
    double xOf(size_t index, size_t byte) const
    {
        // Pango takes the byte's offset in the whole text, not in the line, and FALSE asks for the
        // leading edge of its character.
        int x = 0;
        pango_layout_line_index_to_x(lines[index].line, static_cast<int>(byte), FALSE, &x);
        return static_cast<double>(x) / PANGO_SCALE;
    }

    // Brings `lines` up to date. The first build shows how many lines there are and how tall; a
    // second one, needed only when some must go, lets Pango put the ellipsis on the last line that
    // stays.
    void ensure()
    {
        if (!dirty)
            return;
        dirty = false;
        byteRuns.clear();
        if (attributed) {
            // The byte ranges match runs() by index, so both must come from the same text.
            auto ranges = text.runByteRanges();
            for (size_t i = 0; i < ranges.size(); ++i)
                byteRuns.push_back({ ranges[i].first, ranges[i].second, text.runs()[i].attributes });
        }
        // An empty text has no lines at all, so it measures zero, and callers must check before
        // they index `lines`.
        if (string().empty()) {
            lines.clear();
            totalLines = 0;
            return;
        }
        build(0);
        totalLines = static_cast<int>(lines.size());
        int visible = totalLines;
        if (numberOfLines > 0)
            visible = std::min(visible, numberOfLines);
        if (isBounded(maxSize.height)) {
            // Drops lines from the end until the rest fit: three of 20 without spacing in a height
            // of 50 leave two. The first line stays even in a box too short for it.
            while (visible > 1 && heightOf(visible) > maxSize.height + textLayoutEpsilon)
                --visible;
        }
        if (visible < totalLines) {
            build(visible);
            // The clip and wrap modes pass no limit to Pango, and the truncating ones limit each
            // paragraph only, so the surplus is cut here. `totalLines` keeps the count from the
            // first build.
            if (static_cast<int>(lines.size()) > visible)
                lines.resize(visible);
        }
    }
};

TextLayout::TextLayout(FontConfig* fonts)
    : m_impl(std::make_unique<Impl>())
{
    // A null argument selects the shared fonts; neither kind is owned.
    m_impl->fonts = fonts ? fonts : &FontConfig::shared();
}

// These are defaulted here because a unique_ptr can destroy Impl only where the type is complete.
// A layout that was moved from has no Impl left, so it may only be destroyed or assigned to.
TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

// Setting a value the layout already has keeps the lines built so far.
void TextLayout::setText(std::string text)
{
    if (!m_impl->attributed && m_impl->plain == text)
        return;
    m_impl->attributed = false;
    m_impl->plain = std::move(text);
    // Only one of the two texts is in use at a time, and the other is emptied so that it holds no
    // memory or stale runs.
    m_impl->text = {};
    m_impl->dirty = true;
}

void TextLayout::setAttributedText(const AttributedText& text)
{
    if (m_impl->attributed && m_impl->text == text)
        return;
    m_impl->attributed = true;
    m_impl->plain.clear();
    m_impl->text = text;
    m_impl->dirty = true;
}

void TextLayout::setFont(const Font& font)
{
    if (m_impl->font == font)
        return;
    m_impl->font = font;
    m_impl->dirty = true;
}

// Does not mark the layout dirty: the colour is no attribute of the lines but the cairo source
// draw() sets, so a change costs no new layout. Runs with a colour of their own keep it.
void TextLayout::setColor(const Color& color) { m_impl->color = color; }

void TextLayout::setKern(double kern)
{
    if (m_impl->kern == kern)
        return;
    m_impl->kern = kern;
    m_impl->dirty = true;
}

void TextLayout::setLineSpacing(double spacing)
{
    if (m_impl->lineSpacing == spacing)
        return;
    m_impl->lineSpacing = spacing;
    m_impl->dirty = true;
}

void TextLayout::setAlignment(TextAlignment alignment)
{
    if (m_impl->alignment == alignment)
        return;
    m_impl->alignment = alignment;
    m_impl->dirty = true;
}

void TextLayout::setLineBreakMode(LineBreakMode mode)
{
    if (m_impl->lineBreakMode == mode)
        return;
    m_impl->lineBreakMode = mode;
    m_impl->dirty = true;
}

void TextLayout::setNumberOfLines(int lines)
{
    // A negative count becomes 0, which means no limit.
    lines = std::max(0, lines);
    if (m_impl->numberOfLines == lines)
        return;
    m_impl->numberOfLines = lines;
    m_impl->dirty = true;
}

void TextLayout::setMaxSize(Size size)
{
    // Every query with a rectangle comes through here, so this check is what lets repeated calls
    // for the same size reuse the lines. Alternating between two sizes lays the text out each
    // time.
    if (size == m_impl->maxSize)
        return;
    m_impl->maxSize = size;
    m_impl->dirty = true;
}

Size TextLayout::measure()
{
    m_impl->ensure();
    double width = 0;
    for (auto& line : m_impl->lines)
        width = std::max(width, line.width);
    // The single clipped line is laid out without a width and can be wider than the box, but no
    // more than the box is shown of it.
    if (m_impl->numberOfLines == 1 && m_impl->mode == LineBreakMode::Clip && isBounded(m_impl->maxSize.width))
        width = std::min(width, m_impl->maxSize.width);
    return { width, m_impl->heightOf(static_cast<int>(m_impl->lines.size())) };
}

int TextLayout::lineCount()
{
    m_impl->ensure();
    return static_cast<int>(m_impl->lines.size());
}

// Comparing this with lineCount() tells whether lines were cut.
int TextLayout::totalLineCount()
{
    m_impl->ensure();
    return m_impl->totalLines;
}

std::size_t TextLayout::lineStart(int index)
{
    m_impl->ensure();
    // An index past the last line gives the text's size, so the start of line `index` + 1 can
    // serve as the end of line `index`. Offsets are in UTF-8 bytes, unlike the UTF-16 indexes of
    // the caret methods.
    if (index < 0 || index >= static_cast<int>(m_impl->lines.size()))
        return m_impl->string().size();
    return static_cast<std::size_t>(m_impl->lines[static_cast<std::size_t>(index)].line->start_index);
}

namespace {

    // Counts the run's glyphs new to its font on the device, so that the glyph caches stay bounded.
    void noteGlyphsDrawn(PangoGlyphItem* run, const cairo_matrix_t& device)
    {
        PangoFont* font = run->item->analysis.font;
        if (!font)
            return;
        // The matrix's translation is left out, so text that only moves, as in scrolling, is not
        // taken for a new font, while a new scale or rotation is.
        const FontHoldovers::DrawnFont drawn { font, device.xx, device.yx, device.xy, device.yy };
        // The determinant is the factor for areas: a scale of 2 both ways gives 4.
        const double deviceScale = std::abs(device.xx * device.yy - device.xy * device.yx);
        std::uint32_t number = FontHoldovers::fontNumber(drawn);
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            PangoGlyph glyph = run->glyphs->glyphs[i].glyph;
            // Empty glyphs draw nothing and unknown ones have no shape in the font, so neither is
            // counted; nor is a glyph already seen under this number.
            if (glyph == PANGO_GLYPH_EMPTY || (glyph & PANGO_GLYPH_UNKNOWN_FLAG) || !FontHoldovers::isNewGlyph(number, glyph))
                continue;
            PangoRectangle ink;
            pango_font_get_glyph_extents(font, glyph, &ink, nullptr);
            // Ink extents are in Pango units, hence the division by PANGO_SCALE for each side. An
            // ink box of 10 by 12 points at a scale of 2 counts as 480 device pixels.
            double area = static_cast<double>(ink.width) * ink.height / (PANGO_SCALE * PANGO_SCALE) * deviceScale;
            // When the count answers true, the number is looked up again before the run's
            // remaining glyphs are checked.
            if (FontHoldovers::countNewGlyph(area))
                number = FontHoldovers::fontNumber(drawn);
        }
    }

}

void TextLayout::draw(Painter& painter, const Rect& rect, VerticalPlacement placement)
{
    Size size { rect.width(), rect.height() };
    setMaxSize(size);
    Size measured = measure();
    auto* cr = static_cast<cairo_t*>(painter.nativeContext());
    if (m_impl->lines.empty() || !cr)
        return;

    double top = rect.y();
    // The offset is negative for a text taller than the box, which then sticks out equally above
    // and below: a text of 60 in a box of 40 starts 10 above it.
    if (placement == VerticalPlacement::Center)
        top += (rect.height() - measured.height) / 2;

    // Keeps the clip and the source colour set below from reaching what the caller draws next.
    cairo_save(cr);
    if (m_impl->mode == LineBreakMode::Clip) {
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
        cairo_clip(cr);
    }
    const Color& c = m_impl->color;
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    const double alignedShift = m_impl->alignedShift(rect.width());
    cairo_matrix_t device;
    cairo_get_matrix(cr, &device);
    double lineTop = top;
    for (auto& line : m_impl->lines) {
        // Cairo draws a line from its baseline, and the ascent of the tallest face puts smaller
        // runs on the same baseline as larger ones.
        double baseline = lineTop + line.metrics.ascent;
        double x = rect.x() + line.x + alignedShift;
        cairo_move_to(cr, x, baseline);
        pango_cairo_show_layout_line(cr, line.line);

        // Inline images, where the layout reserved their space.
        double runX = x;
        for (GSList* node = line.line->runs; node; node = node->next) {
            auto* run = static_cast<PangoGlyphItem*>(node->data);
            noteGlyphsDrawn(run, device);
            // An attachment without an image still takes up its reserved space, because `runX`
            // moves on by the run's width in either case.
            if (const TextAttachment* attachment = attachmentOfRun(run); attachment && attachment->image) {
                const Rect& b = attachment->bounds;
                // Turns the bounds over to cairo's downward y: with a baseline at 100, a `y` of -4
                // and a height of 20, the image spans 84 to 104.
                Rect target { runX, baseline - (b.y() + b.height()), b.width(), b.height() };
                painter.drawImage(*attachment->image, target, ContentMode::ScaleToFill);
            }
            runX += static_cast<double>(pango_glyph_string_get_width(run->glyphs)) / PANGO_SCALE;
        }
        lineTop += line.metrics.lineHeight() + m_impl->spacing;
    }
    cairo_restore(cr);
}

// A strict hit test, for what lies under the point: above, below or beside the lines, and in the
// spacing between them, there is no index. closestIndex() is the one that snaps to the nearest
// position.
std::optional<size_t> TextLayout::characterIndexAt(Point point, const Rect& rect, VerticalPlacement placement)
{
    setMaxSize({ rect.width(), rect.height() });
    Size measured = measure();
    double lineTop = rect.y();
    if (placement == VerticalPlacement::Center)
        lineTop += (rect.height() - measured.height) / 2;
    for (auto& line : m_impl->lines) {
        const double lineBottom = lineTop + line.metrics.lineHeight();
        if (point.y >= lineTop && point.y < lineBottom) {
            const double x = point.x - rect.x() - line.x;
            if (x < 0 || x >= line.width)
                return std::nullopt;
            int byte = 0;
            int trailing = 0;
            // `trailing` is not used, since either half of a character means that character here.
            if (!pango_layout_line_x_to_index(line.line, toPango(x), &byte, &trailing))
                return std::nullopt;
            return Fnd::Text16::utf16Index(m_impl->string(), static_cast<size_t>(byte));
        }
        lineTop = lineBottom + m_impl->spacing;
    }
    return std::nullopt;
}

double TextLayout::linesHeight(int count)
{
    m_impl->ensure();
    return m_impl->heightOf(count);
}

Rect TextLayout::caretRect(size_t index, const Rect& rect, VerticalPlacement placement)
{
    setMaxSize({ rect.width(), rect.height() });
    Size measured = measure();
    double top = rect.y() + (placement == VerticalPlacement::Center ? (rect.height() - measured.height) / 2 : 0);
    auto& lines = m_impl->lines;
    if (lines.empty()) {
        double height = FontTable::metricsFor(m_impl->font).lineHeight();
        // An empty text measures 0 high, which would put the caret's top at the middle of the box,
        // so it is centred by the font's line height instead: a line of 20 in a box of 40 starts
        // at 10.
        if (placement == VerticalPlacement::Center)
            top = rect.y() + (rect.height() - height) / 2;
        return { rect.x(), top, 0, height };
    }
    // An index past the end is clamped to the text's end, and one on a line that was cut falls on
    // the last line still there.
    size_t byte = m_impl->byteOf(index);
    size_t line = m_impl->lineOf(byte);
    for (size_t i = 0; i < line; ++i)
        top += lines[i].metrics.lineHeight() + m_impl->spacing;
    double x = rect.x() + lines[line].x + m_impl->alignedShift(rect.width()) + m_impl->xOf(line, byte);
    return { x, top, 0, lines[line].metrics.lineHeight() };
}

// Gives one rectangle for each line the range touches, as tall as the line; the spacing between
// lines stays uncovered.
std::vector<Rect> TextLayout::selectionRects(size_t from, size_t to, const Rect& rect, VerticalPlacement placement)
{
    std::vector<Rect> rects;
    if (to <= from)
        return rects;
    setMaxSize({ rect.width(), rect.height() });
    Size measured = measure();
    double top = rect.y() + (placement == VerticalPlacement::Center ? (rect.height() - measured.height) / 2 : 0);
    const size_t begin = m_impl->byteOf(from);
    const size_t end = m_impl->byteOf(to);
    const double shift = rect.x() + m_impl->alignedShift(rect.width());
    auto& lines = m_impl->lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t lineStart = static_cast<size_t>(lines[i].line->start_index);
        const size_t lineEnd = lineStart + static_cast<size_t>(lines[i].line->length);
        const double height = lines[i].metrics.lineHeight();
        // Units 1 to 4 of "ab\ncd" give a rectangle for "b" and one for "c". The newline adds no
        // width, and an empty line strictly inside the range gets a rectangle of zero width.
        if (begin < lineEnd && end > lineStart) {
            double left = m_impl->xOf(i, std::max(begin, lineStart));
            double right = m_impl->xOf(i, std::min(end, lineEnd));
            rects.push_back({ shift + lines[i].x + left, top, std::max(0.0, right - left), height });
        }
        top += height + m_impl->spacing;
    }
    return rects;
}

size_t TextLayout::closestIndex(Point point, const Rect& rect, VerticalPlacement placement)
{
    setMaxSize({ rect.width(), rect.height() });
    Size measured = measure();
    auto& lines = m_impl->lines;
    if (lines.empty())
        return 0;
    double top = rect.y() + (placement == VerticalPlacement::Center ? (rect.height() - measured.height) / 2 : 0);
    size_t line = 0;
    // Points above the text fall on the first line and points below on the last. `top` already
    // includes the spacing when compared, so the gap under a line counts to that line.
    for (; line + 1 < lines.size(); ++line) {
        top += lines[line].metrics.lineHeight() + m_impl->spacing;
        if (point.y < top)
            break;
    }
    const std::string& text = m_impl->string();
    double x = point.x - rect.x() - lines[line].x - m_impl->alignedShift(rect.width());
    int byte = 0;
    int trailing = 0;
    // The return value can be ignored: for a point beyond the line's end Pango still sets the
    // line's last position. `trailing` is 0 on the leading half of a grapheme, and otherwise its
    // number of characters.
    pango_layout_line_x_to_index(lines[line].line, toPango(std::max(0.0, x)), &byte, &trailing);
    size_t at = static_cast<size_t>(std::max(0, byte));
    // The trailing edge: past the grapheme's characters.
    for (; trailing > 0 && at < text.size(); --trailing)
        at += Fnd::decodeUtf8(text, at).length;
    // Converts bytes to UTF-16 units by measuring the text before the caret. On the right half of
    // an "e" with a combining accent, `trailing` is 2, so `at` moves from 0 to 3 bytes and the
    // index is 2.
    return Fnd::Text16::length(std::string_view(text).substr(0, std::min(at, text.size())));
}

std::size_t TextLayout::laidOutBytes() { return textLayoutBytes.load(std::memory_order_relaxed); }

// The setters only store values, so the text is laid out once, in measure(). No line count is set,
// so lines are cut only by the height of `maxSize`.
Size TextLayout::measure(const std::string& text, const Font& font, Size maxSize, double kern, double lineSpacing, LineBreakMode mode)
{
    TextLayout layout;
    layout.setText(text);
    layout.setFont(font);
    layout.setKern(kern);
    layout.setLineSpacing(lineSpacing);
    layout.setLineBreakMode(mode);
    layout.setMaxSize(maxSize);
    return layout.measure();
}

// `defaultFont` applies to the runs that have no font of their own.
Size TextLayout::measure(const AttributedText& text, Size maxSize, const Font& defaultFont)
{
    TextLayout layout;
    layout.setAttributedText(text);
    layout.setFont(defaultFont);
    layout.setMaxSize(maxSize);
    return layout.measure();
}

}
