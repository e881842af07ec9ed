/*
 * Shows a sheet of withdrawal reasons, lets one be ticked, and passes the current choice to the
 * owner's callback. The rows are built in the order of the reasons, so one index serves both
 * arrays.
 */
#include "rebate/CancelApplyView.h"

#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "rebate/CancelReasonView.h"
#include "rebate/RebateSheetCard.h"

namespace {

constexpr double reasonCardHeight = 320;

}

std::shared_ptr<CancelApplyView> CancelApplyView::withReasons(const Gfx::Rect& frame, std::vector<Fnd::Json> reasons)
{
    auto view = UI::View::makeView<CancelApplyView>(frame);
    view->m_data = std::move(reasons);
    // Marks that nothing is chosen yet; confirming without a tap on a row passes this value on.
    view->m_chosedReason = Fnd::Json::missing();
    // Runs after the reasons are stored, because the list is sized and filled from them.
    view->initSubview();
    return view;
}

void CancelApplyView::initSubview()
{
    std::weak_ptr<CancelApplyView> weak = sharedAs<CancelApplyView>();
    auto sheet = RebateSheetCard::make(*this, reasonCardHeight, Fnd::Str(DetailTexts::converted(DetailTexts::home(182))),
        Fnd::Str(DetailTexts::converted(DetailTexts::home(183))), 22, Fnd::Str(DetailTexts::converted(DetailTexts::home(185))),
        Fnd::Str(DetailTexts::converted(DetailTexts::home(186))), RebateSheetCard::action(weak, &CancelApplyView::close),
        RebateSheetCard::action(weak, &CancelApplyView::containCancel));
    m_confirmBtn = sheet.rightBtn;
    const double w = sheet.card->frame().width();

    sheet.addList(15, 150, m_data.size());
    m_listScroll = sheet.list;
    for (std::size_t n = 0; n < m_data.size(); ++n) {
        auto row = CancelReasonView::make(Gfx::Rect { 0, 0, w - 44, 40 });
        row->desLab->setText(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(m_data[n]["rmk_content"])))));
        sheet.addRow(row, n, 5, weak, &CancelApplyView::btnClick);
        m_rows.push_back(row);
    }

    auto note = UI::Label::make(Gfx::Rect { 22, m_listScroll->frame().maxY() + 10, w, 12 });
    note->setFont(Gfx::Font::system(12));
    note->setTextColor(ToolClass::colorWithHex(0xFF0000));
    note->setText(Fnd::Str(DetailTexts::converted(DetailTexts::home(184))));
    sheet.card->addSubview(note);
}

// Clears each tick, takes the reason at the index whose row tag matches the sender's, then ticks
// the sender. Tapping the ticked row again keeps it chosen, so a choice can be changed but not
// undone.
void CancelApplyView::btnClick(const UI::View& sender)
{
    for (std::size_t n = 0; n < m_rows.size(); ++n) {
        m_rows[n]->setIs_choosed(0);
        if (m_rows[n]->tag() == sender.tag())
            m_chosedReason = m_data[n];
    }
    for (const auto& row : m_rows)
        if (row.get() == &sender)
            row->setIs_choosed(1);
}

void CancelApplyView::close() { removeFromSuperview(); }

void CancelApplyView::containCancel()
{
    // The callback may remove the sheet and with it the last outside reference; this one keeps the
    // object alive until the call returns.
    auto keep = sharedAs<CancelApplyView>();
    if (cantainCancelClick)
        cantainCancelClick(m_chosedReason);
}
