#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace UI {

class Label;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };

// A row of a table view. Subclasses build their subviews in initWithStyle (base first) inside
// contentView(). A cell taken again from the reuse pool gets prepareForReuse first.
class TableViewCell : public View {
public:
    UI_OBJECT_IDENTITY(TableViewCell, View, "UITableViewCell")

    static std::shared_ptr<TableViewCell> make(TableViewCellStyle style = TableViewCellStyle::Default,
        const std::string& reuseIdentifier = {});
    // Makes any cell class: alloc, then initWithStyle.
    template<class T>
    static std::shared_ptr<T> makeCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    {
        auto cell = alloc<T>();
        cell->initWithStyle(style, reuseIdentifier);
        return cell;
    }

    void initWithFrame(const Gfx::Rect& frame) override;
    // The init step of cells: a 320 × 44 frame, the style and the reuse identifier.
    virtual void initWithStyle(TableViewCellStyle style, const std::string& reuseIdentifier);

    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    TableViewCellStyle style() const { return m_style; }

    const std::shared_ptr<View>& contentView() const { return m_contentView; }
    // Made on first use inside contentView.
    std::shared_ptr<Label> textLabel();
    std::shared_ptr<Label> detailTextLabel();

    void setSelectionStyle(TableViewCellSelectionStyle style) { m_selectionStyle = style; }
    void setAccessoryType(TableViewCellAccessoryType type) { m_accessoryType = type; }

    virtual void setSelected(bool selected, bool animated = false);
    virtual void setHighlighted(bool highlighted, bool animated = false);

    // Before the table hands out this cell again.
    virtual void prepareForReuse();

    // The line under the row (the table sets its colour, inset and visibility).
    const std::shared_ptr<View>& separatorView() const { return m_separator; }
    void setSeparatorInset(const Gfx::EdgeInsets& inset);

    void layoutSubviews() override;

private:
    std::string m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
    std::shared_ptr<View> m_separator;
    std::shared_ptr<Label> m_textLabel;
    std::shared_ptr<Label> m_detailTextLabel;
    Gfx::EdgeInsets m_separatorInset { 0, 15, 0, 0 };
    TableViewCellStyle m_style { TableViewCellStyle::Default };
    TableViewCellSelectionStyle m_selectionStyle { TableViewCellSelectionStyle::Default };
    TableViewCellAccessoryType m_accessoryType { TableViewCellAccessoryType::None };
    bool m_selected { false };
    bool m_highlighted { false };
};

}
