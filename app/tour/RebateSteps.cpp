#include "app/tour/RebateSteps.h"

#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "kernel/models/MsgModel.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/views/CheckAllBtn.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/desktop/InputRouter.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "rebate/ApplyCheckView.h"
#include "rebate/ApplyCheckedView.h"
#include "rebate/ApplyGameVC.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyMoveSuccessVC.h"
#include "rebate/ApplyMoveVC.h"
#include "rebate/ApplyPrizeVC.h"
#include "rebate/ApplyRecordVC.h"
#include "rebate/ApplySuccessVC.h"
#include "rebate/ApplyTipView.h"
#include "rebate/BTCanApplyGameVC.h"
#include "rebate/BTRebateHelpVC.h"
#include "rebate/CancelApplyView.h"
#include "rebate/CancelReasonView.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "rebate/FLGuideView.h"
#include "rebate/HistoryView.h"
#include "rebate/MoveGameDetailVC.h"
#include "rebate/MoveGameSubAccountView.h"
#include "rebate/MoveGameVC.h"
#include "rebate/MovePointDetailVC.h"
#include "rebate/RebateQuestionView.h"
#include "gamedetail/RebateView.h"
#include "rebate/TrumpetView.h"
#include "rebate/WritePropVC.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ZenthoApp {

namespace {

    // The rebate pages of demo002 (five claimable recharge days in two games).
    bool tourRebateAsDemo002(TourRunner& tour)
    {
        return tourLogInAtHome(tour, "demo002", "demo456");
    }

    bool tourRebateEntry(TourRunner& tour)
    {
        if (!tourRebateAsDemo002(tour))
            return false;
        auto page = ChooseApplyGameTypeVC::make();
        return tourPush(tour, page) && !page->m_frameAryData.empty();
    }

    // The eligible games of BT games (type 1), or of H5 games (3), where demo002 has none.
    std::shared_ptr<BTCanApplyGameVC> tourRebateGames(TourRunner& tour, int gameType)
    {
        if (!tourRebateAsDemo002(tour))
            return nullptr;
        auto page = BTCanApplyGameVC::make();
        page->setGame_type(gameType);
        return tourPush(tour, page) ? page : nullptr;
    }

    bool tourRebateOlderList(TourRunner& tour)
    {
        if (!tourRebateAsDemo002(tour))
            return false;
        auto page = ApplyGameVC::make();
        return tourPush(tour, page) && page->m_my_rebateArray.size() > ApplyGameVC::foldedGames;
    }

    // The form of the second BT day, with the server history picker (one entry chosen), or with
    // its item-reward wish form open.
    bool tourRebateForm(TourRunner& tour, bool wish)
    {
        auto games = tourRebateGames(tour, 1);
        if (!games || games->gameAry.size() < 2)
            return false;
        auto form = ApplyPrizeVC::make();
        form->setApplyModel(games->gameAry[1]);
        if (!tourPush(tour, form))
            return false;
        if (wish) {
            if (!tour.tap(form->propText) || !tour.settle())
                return false;
            auto page = tourTop<WritePropVC>(tour);
            // The keyboard goes down so that no later step starts with it.
            return page && tour.input().insertText("屠龙刀一把") && page->contentText->resignFirstResponder() && tour.settle();
        }
        if (!tour.tap(form->historyBtn) || !tour.settle())
            return false;
        auto picker = std::dynamic_pointer_cast<HistoryView>(tour.find(HistoryView::staticClassName()));
        if (!picker)
            return false;
        picker->btnClick(1000);
        return tour.settle();
    }

    // Game transfer as demo002 (two applications, 1305 points) or demo001 (none).
    template<class Page>
    std::shared_ptr<Page> tourTransfer(TourRunner& tour, std::shared_ptr<Page> page, bool demo002 = true)
    {
        const bool loggedIn = demo002 ? tourLogInAtHome(tour, "demo002", "demo456") : tourLogInAtHome(tour, "demo001", "demo123");
        return loggedIn && tourPush(tour, page) ? page : nullptr;
    }

    bool tourTransferPage(TourRunner& tour, bool demo002)
    {
        auto page = tourTransfer(tour, MoveGameVC::make(), demo002);
        return page && !page->canMoveGameAry.empty() && page->myMoveGameAry.empty() != demo002;
    }

    bool tourTransferDetail(TourRunner& tour)
    {
        auto page = MoveGameDetailVC::make();
        page->setGameid(Fnd::Str("102"));
        return tourTransfer(tour, page) && !page->applyAry.empty();
    }

    // The form of the first level of 龙渊剑歌 with the sub-account chooser open.
    bool tourTransferForm(TourRunner& tour)
    {
        auto form = ApplyMoveVC::make();
        form->setIndex_id(Fnd::Str("1"));
        if (!tourTransfer(tour, form) || !form->moreBtn || !tour.tap(form->moreBtn) || !tour.settle())
            return false;
        return tour.find(MoveGameSubAccountView::staticClassName()) != nullptr;
    }

    // Application 1 rewards a code, application 2 is paid out later.
    bool tourTransferApplication(TourRunner& tour, const char* indexId)
    {
        auto page = ApplyMoveSuccessVC::make();
        page->setIndex_id(Fnd::Str(indexId));
        return tourTransfer(tour, page) && page->headerView;
    }

    bool tourTransferRecord(TourRunner& tour)
    {
        auto page = tourTransfer(tour, MovePointDetailVC::make());
        return page && !page->pointAry.empty();
    }

    // demo004's rebate records (data/83-rebate-samples.sql: one application per state),
    // pushed over the home tab as the rebate lists' records button pushes them.
    std::shared_ptr<ApplyRecordVC> tourRebateRecords(TourRunner& tour)
    {
        if (!tourLogInAtHome(tour, "demo004", "demo246"))
            return nullptr;
        auto records = ApplyRecordVC::make();
        records->setGame_type(1);
        if (!tourPush(tour, records) || records->applyAry.empty())
            return nullptr;
        return records;
    }

    // The detail of demo004's application in `status`, opened from the records.
    std::shared_ptr<ApplySuccessVC> tourRebateDetail(TourRunner& tour, std::int32_t status)
    {
        auto records = tourRebateRecords(tour);
        if (!records)
            return nullptr;
        for (const auto& record : records->applyAry) {
            if (record->status != status)
                continue;
            auto detail = ApplySuccessVC::make();
            detail->setAid(record->apply_id);
            std::weak_ptr<ApplyRecordVC> weak = records;
            detail->setCancelApplyClick([weak] {
                if (auto owner = weak.lock())
                    owner->getDetail();
            });
            if (tourPush(tour, detail) && detail->applyModel)
                return detail;
        }
        return nullptr;
    }

    // The waiting application's withdrawal sheet with its second reason ticked.
    bool tourRebateWithdrawal(TourRunner& tour)
    {
        auto detail = tourRebateDetail(tour, 1);
        if (!detail)
            return false;
        detail->cancelApply();
        if (!tour.settle() || !detail->cancelView || detail->cancelView->rows().size() < 2)
            return false;
        return tour.tap(detail->cancelView->rows()[1]) && tour.settle() && detail->cancelView->rows()[1]->is_choosed() == 1;
    }

    // The sheet confirmed: the records again, the application now withdrawn.
    bool tourRebateWithdrawn(TourRunner& tour)
    {
        auto detail = std::dynamic_pointer_cast<ApplySuccessVC>(tour.topViewController());
        if (!detail || !detail->cancelView)
            return false;
        if (!tour.tap(detail->cancelView->confirmBtn()) || !tour.settle())
            return false;
        auto records = std::dynamic_pointer_cast<ApplyRecordVC>(tour.topViewController());
        if (!records)
            return false;
        for (const auto& record : records->applyAry)
            if (record->status == -1)
                return true;
        return false;
    }

    // The detail's FAQ card over the accepted application.
    bool tourRebateFaq(TourRunner& tour)
    {
        auto detail = tourRebateDetail(tour, 10);
        return detail && RebateQuestionView::showOver(detail->navigationController()) && tour.settle();
    }

    // Its fifth question: the help page on the questions, row 4 at the top.
    bool tourRebateHelp(TourRunner& tour)
    {
        auto card = std::dynamic_pointer_cast<RebateQuestionView>(tour.find(RebateQuestionView::staticClassName()));
        if (!card)
            return false;
        auto row = card->listScroll()->viewWithTag(104);
        if (!row || !tour.tap(row) || !tour.advance(1))
            return false;
        auto help = std::dynamic_pointer_cast<BTRebateHelpVC>(tour.topViewController());
        return help && help->showRow == 4;
    }

    // The rebate block of 星河战纪's detail page scrolled into view, folded or unfolded.
    bool tourRebateBlock(TourRunner& tour, bool unfolded)
    {
        auto page = tourGameDetail(tour, "101", 0);
        if (!page)
            return false;
        std::shared_ptr<RebateView> block;
        std::function<void(const std::shared_ptr<UI::View>&)> look = [&](const std::shared_ptr<UI::View>& view) {
            for (const auto& child : view->subviews()) {
                if (!block)
                    block = std::dynamic_pointer_cast<RebateView>(child);
                if (!block)
                    look(child);
            }
        };
        look(page->view());
        if (!block || block->isHidden())
            return false;
        // A finger drags the page until the block's button is in the middle of the screen.
        const double height = UI::Screen::main().height();
        const Gfx::Point start { UI::Screen::main().width() / 2, height / 2 };
        for (int drag = 0; drag < 12; ++drag) {
            const double y = block->moreBtn()->convertPointTo({ 0, 10 }, nullptr).y;
            if (y > height * 0.35 && y < height * 0.65)
                break;
            const double distance = std::clamp(y - height / 2, -height * 0.3, height * 0.3);
            tour.input().touchDown(start);
            for (int step = 1; step <= 10; ++step) {
                tour.advance(0.05);
                tour.input().touchMove({ start.x, start.y - distance * step / 10 });
            }
            // Held still before lifting: no fling.
            tour.advance(0.5);
            tour.input().touchUp({ start.x, start.y - distance });
            tour.settle();
        }
        if (unfolded && !(tour.tap(block->moreBtn()) && tour.settle()))
            return false;
        return block->moreBtn()->isSelected() == unfolded;
    }

    // A plain page pushed over the home tab of demo004, with `view` laid over it as its owner
    // would lay it (no screen shows these rebate views).
    bool tourRebateSideView(TourRunner& tour, const std::function<std::shared_ptr<UI::View>(const Gfx::Rect&)>& make)
    {
        if (!tourLogInAtHome(tour, "demo004", "demo246"))
            return false;
        auto page = BaseVC::make();
        if (!tourPush(tour, page))
            return false;
        page->setTitle(Fnd::Str("回馈申请"));
        auto view = make(page->view()->bounds());
        page->view()->addSubview(view);
        return tour.settle();
    }

    bool tourRebateChooser(TourRunner& tour)
    {
        return tourRebateSideView(tour, [](const Gfx::Rect& frame) {
            return TrumpetView::initWithFrame(frame,
                Fnd::Json::array({ Fnd::Json::object({ { "username", "zt_demo004_01" } }), Fnd::Json::object({ { "username", "zt_demo004_02" } }),
                    Fnd::Json::object({ { "username", "zt_demo004_03" } }) }));
        });
    }

    bool tourRebateTip(TourRunner& tour)
    {
        return tourRebateSideView(tour, [](const Gfx::Rect& frame) { return ApplyTipView::make(frame); });
    }

    bool tourRebateFeedbackForm(TourRunner& tour)
    {
        return tourRebateSideView(tour, [](const Gfx::Rect& frame) { return ApplyCheckView::initWithFrame(frame, ApplyModel::make(), 1); });
    }

    bool tourRebateFeedbackReadBack(TourRunner& tour)
    {
        return tourRebateSideView(tour, [](const Gfx::Rect& frame) {
            auto model = ApplyModel::make();
            model->fankui_shuoming = Fnd::Str("游戏：星河战纪；区服：江湖2区；角色名：剑影无双；回馈三天未到账，请帮忙核实");
            model->fankui_email = Fnd::Str("demo004@example.com");
            model->fankui_type = Fnd::Str("1");
            return ApplyCheckedView::initWithFrame(frame, model);
        });
    }

    // The FAQ list with its third question open.
    bool tourRebateFaqList(TourRunner& tour)
    {
        std::shared_ptr<FLGuideView> guide;
        const double top = UI::Screen::main().statusBarHeight() + 44;
        if (!tourRebateSideView(tour, [&](const Gfx::Rect& frame) {
                guide = FLGuideView::make({ 0, top, frame.width(), frame.height() - top });
                return guide;
            }))
            return false;
        auto row = guide->guideTable->cellForRowAtIndexPath(UI::IndexPath { 0, 2 });
        return row && tour.tap(row) && tour.settle() && guide->msgAry[2]->isExpand == 1;
    }

}

std::vector<TourStep> RebateSteps::applications()
{
    return {
        // Rebates: the entry, the eligible games (with and without games), the older list, the
        // form with the server history picker and the item-reward wish form.
        { "rebate-entry", tourRebateEntry },
        { "rebate-eligible-games", [](TourRunner& tour) { return tourRebateGames(tour, 1) != nullptr; } },
        { "rebate-eligible-none", [](TourRunner& tour) {
             auto page = tourRebateGames(tour, 3);
             return page && page->noGameView && !page->noGameView->isHidden();
         } },
        { "rebate-older-list", tourRebateOlderList },
        { "rebate-form-picker", [](TourRunner& tour) { return tourRebateForm(tour, false); } },
        { "rebate-wish-form", [](TourRunner& tour) { return tourRebateForm(tour, true); } },
    };
}

std::vector<TourStep> RebateSteps::records()
{
    return {
        // Rebates of demo004: the records, the detail in each state, the withdrawal sheet and the
        // records after it, the FAQ card and the help page; the rebate block of a detail page.
        { "rebate-records", [](TourRunner& tour) { return tourRebateRecords(tour) != nullptr; } },
        { "rebate-detail-accepted", [](TourRunner& tour) { return tourRebateDetail(tour, 10) != nullptr; } },
        { "rebate-detail-handling", [](TourRunner& tour) { return tourRebateDetail(tour, 2) != nullptr; } },
        { "rebate-detail-refused", [](TourRunner& tour) { return tourRebateDetail(tour, -2) != nullptr; } },
        { "rebate-detail-waiting", [](TourRunner& tour) { return tourRebateDetail(tour, 1) != nullptr; } },
        { "rebate-withdrawal-sheet", tourRebateWithdrawal },
        { "rebate-records-withdrawn", tourRebateWithdrawn },
        { "rebate-detail-withdrawn", [](TourRunner& tour) { return tourRebateDetail(tour, -1) != nullptr; } },
        { "rebate-faq-card", tourRebateFaq },
        { "rebate-help", tourRebateHelp },
        { "rebate-block-folded", [](TourRunner& tour) { return tourRebateBlock(tour, false); } },
        { "rebate-block-unfolded", [](TourRunner& tour) { return tourRebateBlock(tour, true); } },
    };
}

std::vector<TourStep> RebateSteps::sideViews()
{
    return {
        // The rebate views that no screen shows, laid over a plain page.
        { "rebate-sub-account-chooser", tourRebateChooser },
        { "rebate-processing-tip", tourRebateTip },
        { "rebate-feedback-form", tourRebateFeedbackForm },
        { "rebate-feedback-read-back", tourRebateFeedbackReadBack },
        { "rebate-faq-list", tourRebateFaqList },
    };
}

std::vector<TourStep> RebateSteps::transfer()
{
    return {
        // Game transfer: the page with and without applications, a game's levels, the form with
        // its sub-account chooser, an application of each reward type, the points record.
        { "transfer-page", [](TourRunner& tour) { return tourTransferPage(tour, true); } },
        { "transfer-page-no-applications", [](TourRunner& tour) { return tourTransferPage(tour, false); } },
        { "transfer-game-detail", tourTransferDetail },
        { "transfer-form-chooser", tourTransferForm },
        { "transfer-application-code", [](TourRunner& tour) { return tourTransferApplication(tour, "1"); } },
        { "transfer-application-later", [](TourRunner& tour) { return tourTransferApplication(tour, "2"); } },
        { "transfer-points-record", tourTransferRecord },
    };
}

}
