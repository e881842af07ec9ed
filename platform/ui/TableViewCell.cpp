/*
 * Builds a table row from a content view, labels made on demand and a thin separator line, and
 * lays them out. Creation goes through initWithStyle into initWithFrame, which makes the subviews
 * that the label getters and layoutSubviews then use without checking. Changes to labels or inset
 * only request layout; the frames are worked out in layoutSubviews.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/foundation/Environment.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace UI {

std::shared_ptr<TableViewCell> TableViewCell::make(TableViewCellStyle style, const std::string& reuseIdentifier)
{
    return makeCell<TableViewCell>(style, reuseIdentifier);
}

void TableViewCell::initWithFrame(const Gfx::Rect& frame)
{
    View::initWithFrame(frame);
    // A second call stops here, so the content view and separator are built once.
    if (m_contentView)
        return;
    setBackgroundColor(Gfx::Color::whiteColor());
    m_contentView = View::make(bounds());
    addSubview(m_contentView);
    m_separator = View::make();
    m_separator->setUserInteractionEnabled(false);
    m_separator->setHidden(true);
    addSubview(m_separator);
}

void TableViewCell::initWithStyle(TableViewCellStyle style, const std::string& reuseIdentifier)
{
    // Stored before initWithFrame runs, so an override of it can already read both.
    m_style = style;
    m_reuseIdentifier = reuseIdentifier;
    initWithFrame({ 0, 0, 320, 44 });
}

std::shared_ptr<Label> TableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = Label::make();
        m_contentView->addSubview(m_textLabel);
        setNeedsLayout();
    }
    return m_textLabel;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel()
{
    if (!m_detailTextLabel) {
        m_detailTextLabel = Label::make();
        m_contentView->addSubview(m_detailTextLabel);
        setNeedsLayout();
    }
    return m_detailTextLabel;
}

void TableViewCell::setSelected(bool selected, bool) { m_selected = selected; }

void TableViewCell::setHighlighted(bool highlighted, bool) { m_highlighted = highlighted; }

// Clears the two flags directly, without calling setSelected or setHighlighted. Label texts and
// the separator inset stay, so whoever fills the cell again must set them.
void TableViewCell::prepareForReuse()
{
    m_selected = false;
    m_highlighted = false;
}

void TableViewCell::setSeparatorInset(const Gfx::EdgeInsets& inset)
{
    m_separatorInset = inset;
    setNeedsLayout();
}

void TableViewCell::layoutSubviews()
{
    View::layoutSubviews();
    Gfx::Rect b = bounds();
    m_contentView->setFrame({ 0, 0, b.width(), b.height() });
    // One device pixel: at scale 2 the line is 0.5 high, at y 43.5 in a 44-high row. Without an
    // environment it stays 1.
    double line = 1.0;
    if (Fnd::Environment::currentOrNull() && Screen::main().scale() > 0)
        line = 1.0 / Screen::main().scale();
    m_separator->setFrame({ m_separatorInset.left, b.height() - line,
        std::max(0.0, b.width() - m_separatorInset.left - m_separatorInset.right), line });
    // Keeps the line above the content view and subviews added later.
    bringSubviewToFront(m_separator);
    double x = 15;
    double width = std::max(0.0, b.width() - x - 15);
    if (m_textLabel && m_detailTextLabel && m_style == TableViewCellStyle::Subtitle) {
        m_textLabel->setFrame({ x, 0, width, b.height() / 2 });
        m_detailTextLabel->setFrame({ x, b.height() / 2, width, b.height() / 2 });
    } else {
        if (m_textLabel)
            m_textLabel->setFrame({ x, 0, width, b.height() });
        if (m_detailTextLabel)
            m_detailTextLabel->setFrame({ x, 0, width, b.height() });
    }
}

}
