/*
 * Declares a screen that acts as its own table source, table delegate, cell delegate and photo
 * source, so row taps, cell buttons and scrolling come back to one object. A page request is tied
 * to a ticket from the page gate, and the ticket comes back with the reply, which lets a late page
 * be told from a current one. The rows are held in one vector of shared comment models.
 */
#pragma once

#include "community/MyCommentCellDelegate.h"
#include "community/PageGate.h"
#include "community/WriteCommentVCDelegate.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

class CommentModel;
class LevelView;
class NavView;

namespace UI {
class ImageView;
class Label;
class RefreshFooter;
class RefreshHeader;
class TableView;
}

// A user's own game comments, 12 a page in server order, under a header with the user's
// avatar, name, level and totals (from the first page). A comment refused in review opens
// nothing; the others open their detail; the game head opens the game.
class MyCommentVC : public BaseVC,
                    public UI::TableViewDataSource,
                    public UI::TableViewDelegate,
                    public MyCommentCellDelegate,
                    public WriteCommentVCDelegate,
                    public Svc::PhotoBrowserDataSource {
public:
    UI_OBJECT(MyCommentVC, BaseVC)

    static constexpr std::int32_t pageSize = 12;

    // Only stores the value: no request or redraw follows, so a change made while the list is
    // showing has no effect by itself.
    void setUid(std::int32_t value) { uid = value; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getCommentIncome();
    void publishSuccess() override;
    void loginSuccess() override;
    void to_head();

    // Rows.
    void commentIncomeCell_zan(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& indexPath) override;
    void to_gameDetail(const std::shared_ptr<CommentModel>& comment) override;
    void to_refuseCommentReason() override;

    // Table.
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void scrollViewDidScroll(UI::ScrollView&) override;

    // Photo browser.
    std::shared_ptr<const Gfx::Image> placeholderImage(int index) override;
    Fnd::Str highQualityImageURL(int index) override;

    std::int32_t uid { 0 };
    // Example: page 3 is in flight under generation 1 and the user pulls to refresh. start() with
    // page 1 moves to generation 2, so finish() turns the ticket of page 3 away.
    PageGate paging;
    std::shared_ptr<UI::TableView> commentTable;
    std::vector<std::shared_ptr<CommentModel>> commentAry;
    // PagingControls::install reaches the header, the footer and `paging` by these names from
    // outside the class, so a screen passed to it must keep them public.
    std::shared_ptr<UI::RefreshHeader> refreshHeader;
    std::shared_ptr<UI::RefreshFooter> loadMore;
    std::shared_ptr<UI::View> headView;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::ImageView> vipIcon;
    std::shared_ptr<LevelView> levelView;
    std::shared_ptr<UI::ImageView> zanImg;
    std::shared_ptr<UI::ImageView> commentImg;
    std::shared_ptr<UI::Label> zanNumLab;
    std::shared_ptr<UI::Label> commentNumLab;
    std::shared_ptr<NavView> navView;

private:
    void initSubview();
    void initBarManager();
    void setViewData(const Fnd::Json& info);
    // The ticket carries the page and generation of the request, because paging.page may have
    // moved on by the time the reply is here.
    void pageArrived(const PageGate::Ticket& ticket, const Fnd::Json& reply);

    std::shared_ptr<UI::View> m_headBg;
    std::shared_ptr<UI::ImageView> m_bgImg;
};
