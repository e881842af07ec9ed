// The coupon centre's sections: kinds, rows, heights, headers and footers of its two tables.
#include "welfare/GoodVoucherVC.h"

#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "welfare/GoodVoucherBannerCell.h"
#include "welfare/GoodVoucherCell.h"
#include "welfare/GoodVoucherIntegralCell.h"
#include "welfare/GoodVoucherVipCell.h"
#include "welfare/VoucherTicket.h"

namespace {

// Header, footer and banner sizes are written for a width of 375 and multiplied by this.
double sectionScale() { return UI::Screen::main().width() / 375; }

const char* const quotaTip = "温馨提示：会员专属区中月月领栏目中的代金券，360天会员每月可任意领4张代金券；30天会员每月可任意领2张代金券；7天会员每月"
                             "可任意领1张代金券。（代金券每月会定时更新哟）";

// Takes a cell from the table's reuse pool or makes one. The cast gives null both for an empty
// pool and for a cell of another class, so either case builds a new cell. A reused cell still
// carries its last voucher, which is why the callers fill it each time.
template <class Cell>
std::shared_ptr<Cell> sectionCell(UI::TableView& table, const char* identifier)
{
    auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<Cell>(identifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    return cell;
}

}

// The pointer leads to the member itself, not to a copy, so it follows each load and must not be
// kept beyond the page's life.
const std::vector<Fnd::Json>* GoodVoucherVC::listOf(const std::string& kind) const
{
    if (kind == "1")
        return &m_couponVipData;
    if (kind == "3")
        return &m_couponVipMonthData;
    if (kind == "0")
        return &m_couponData;
    if (kind == "2")
        return &m_couponMallData;
    return nullptr;
}

std::string GoodVoucherVC::getDataType(std::int64_t section, const UI::TableView& table) const
{
    // Tables are told apart by address, so the two members must be set before a table asks for its
    // sections.
    const bool members = &table == m_vipTable.get();
    if (!members && &table != m_voucherTable.get())
        return {};
    const char* first = members ? "1" : "0";
    const char* second = members ? "3" : "2";
    // Collects the kinds that have content, in display order, and the section number is an index
    // into them. Numbers therefore shift with the data: without weekly vouchers the banner is
    // section 0 and the monthly list section 1. The other table methods ask here as well, which
    // keeps counts, heights, cells and taps in agreement.
    std::vector<std::string> kinds;
    if (!listOf(first)->empty())
        kinds.push_back(first);
    // The same text stands in `bannerKind` and in the comparisons below; they must change
    // together.
    if (m_bannerListData.isObject() && m_bannerListData.size() > 0)
        kinds.push_back("bannerType");
    if (!listOf(second)->empty())
        kinds.push_back(second);
    if (section < 0 || static_cast<size_t>(section) >= kinds.size())
        return {};
    return kinds[static_cast<size_t>(section)];
}

std::optional<std::int64_t> GoodVoucherVC::numberOfSectionsInTableView(UI::TableView& table)
{
    std::int64_t count = 0;
    // A zone has at most three kinds and no gaps between them, so counting stops at the first
    // empty answer: two lists without a banner give 2.
    while (count < 3 && !getDataType(count, table).empty())
        ++count;
    return count;
}

std::int64_t GoodVoucherVC::numberOfRowsInSection(UI::TableView& table, std::int64_t section)
{
    const std::string kind = getDataType(section, table);
    if (kind == "bannerType")
        return 1;
    const auto* list = listOf(kind);
    // A section past the end has the kind "", hence no list and 0 rows.
    return list ? static_cast<std::int64_t>(list->size()) : 0;
}

std::shared_ptr<UI::TableViewCell> GoodVoucherVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    const std::string kind = getDataType(indexPath.section, table);
    if (kind == "bannerType") {
        auto cell = sectionCell<GoodVoucherBannerCell>(table, "GoodVoucherBannerCell");
        cell->setDict(m_bannerListData);
        return cell;
    }
    const auto* list = listOf(kind);
    // A row outside the list gets an empty dictionary, so the table still receives a cell.
    const Fnd::Json voucher = list && indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < list->size()
        ? (*list)[static_cast<size_t>(indexPath.row)]
        : Fnd::Json::object();
    if (kind == "0") {
        auto cell = sectionCell<GoodVoucherCell>(table, "GoodVoucherCell");
        // Set before `setDict`, which can start the count-down that reports to this delegate.
        cell->delegate = std::static_pointer_cast<GoodVoucherCellDelegate>(sharedAs<GoodVoucherVC>());
        cell->setDict(voucher);
        return cell;
    }
    if (kind == "2") {
        auto cell = sectionCell<GoodVoucherIntegralCell>(table, "GoodVoucherIntegralCell");
        cell->setDict(voucher);
        return cell;
    }
    // Kinds "1" and "3" share this cell, and an unknown kind ends here too.
    auto cell = sectionCell<GoodVoucherVipCell>(table, "GoodVoucherVipCell");
    cell->setDict(voucher);
    return cell;
}

std::optional<double> GoodVoucherVC::heightForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    if (getDataType(indexPath.section, table) == "bannerType")
        return 105 * sectionScale();
    return VoucherTicket::rowHeight();
}

std::optional<double> GoodVoucherVC::heightForHeaderInSection(UI::TableView& table, std::int64_t section)
{
    // The banner has no heading: the 0 goes with the null view from `viewForHeaderInSection`.
    return getDataType(section, table) == "bannerType" ? 0 : 26 * sectionScale();
}

std::optional<double> GoodVoucherVC::heightForFooterInSection(UI::TableView& table, std::int64_t section)
{
    // The monthly section needs the extra height for the quota text; 140 must match the footer
    // view built below.
    return (getDataType(section, table) == "3" ? 140 : 10) * sectionScale();
}

std::shared_ptr<UI::View> GoodVoucherVC::viewForHeaderInSection(UI::TableView& table, std::int64_t section)
{
    const std::string kind = getDataType(section, table);
    if (kind == "bannerType" || kind.empty())
        return nullptr;
    const double W = UI::Screen::main().width();
    const double s = sectionScale();
    auto header = UI::View::make({ 0, 0, W, 24 * s });
    header->setBackgroundColor(Gfx::Color::clear());
    auto bar = UI::View::make({ 15, 4 * s, 3 * s, 16 * s });
    bar->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    bar->layer().setCornerRadius(1.5 * s);
    header->addSubview(bar);
    // One entry for each voucher kind of `getDataType`; a kind not listed here would get an empty
    // heading.
    static const std::pair<const char*, const char*> titles[] = { { "1", "周周领" }, { "3", "月月领" }, { "0", "限时抢券" }, { "2", "商城兑换" } };
    const char* title = "";
    for (const auto& [key, text] : titles)
        if (kind == key)
            title = text;
    auto label = VoucherTicket::label({ bar->frame().maxX() + 5 * s, 0, 120 * s, 24 * s }, Gfx::Font::boldSystem(16 * s), 0x232323, "");
    label->setText(VoucherTicket::converted(title));
    header->addSubview(label);
    // The limited-time section has a heading but no link.
    if (kind == "0")
        return header;
    auto link = UI::Button::make({ W - 130 * s, 0, 130 * s, 24 * s });
    link->setBackgroundColor(Gfx::Color::clear());
    link->setTitle(VoucherTicket::converted(kind == "2" ? "商城券推荐 >" : "     开通会员 >"));
    link->setTitleColor(ToolClass::colorWithHex(0x288DFF));
    link->titleLabel()->setFont(Gfx::Font::boldSystem(14 * s));
    link->setTitleEdgeInsets({ 0, 10, 0, 0 });
    std::weak_ptr<GoodVoucherVC> weak = sharedAs<GoodVoucherVC>();
    // Decided now and captured as a flag, because section numbers can shift with the next load
    // while this header's button still exists.
    const bool mall = kind == "2";
    link->addAction(
        [weak, mall] {
            if (auto self = weak.lock()) {
                if (mall)
                    self->to_integralVC();
                else
                    self->to_vipVC();
            }
        },
        UI::ControlEventTouchUpInside);
    header->addSubview(link);
    return header;
}

std::shared_ptr<UI::View> GoodVoucherVC::viewForFooterInSection(UI::TableView& table, std::int64_t section)
{
    // The other sections get their 10s gap from the height alone, without a view.
    if (getDataType(section, table) != "3")
        return nullptr;
    const double W = UI::Screen::main().width();
    const double s = sectionScale();
    auto footer = UI::View::make({ 0, 0, W, 140 * s });
    footer->setBackgroundColor(Gfx::Color::clear());
    auto tip = VoucherTicket::label({ 15 * s, 0, W - 30 * s, 74 * s }, Gfx::Font::boldSystem(12 * s), 0x888888, "");
    // 0 lifts the line limit, so the long text wraps within its 74s high frame.
    tip->setNumberOfLines(0);
    tip->setText(VoucherTicket::converted(quotaTip));
    footer->addSubview(tip);
    return footer;
}
