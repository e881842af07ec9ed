#include "app/tour/CommunitySteps.h"

#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "community/AskQuestionDetailVC.h"
#include "community/AskQuestionTipView.h"
#include "community/AskQuestionVC.h"
#include "screenparts/comments/CommentCell.h"
#include "community/CommentDetailVC.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/CommentPhotoView.h"
#include "screenparts/comments/CommentRuleView.h"
#include "community/MyAskQuestionVC.h"
#include "community/MyCommentVC.h"
#include "community/UserAskQuestionVC.h"
#include "community/UserHomepageVC.h"
#include "community/WriteCommentVC.h"
#include "community/WriteQuestionVC.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseScrollView.h"
#include "screenparts/pictures/QuillImagesView.h"
#include "gamedetail/BTGameDetailVC.h"
#include "gamedetail/tabs/BTWelfareTableView.h"
#include "platform/services/PhotoBrowserView.h"
#include "platform/services/PhotoPickerStandIn.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ZenthoApp {

namespace {

    // A comment of a game's welfare tab, the page docked and the list scrolled to its row.
    std::shared_ptr<CommentCell> tourGameComment(TourRunner& tour, const char* gameid, const char* cid)
    {
        auto page = tourGameDetail(tour, gameid, 0);
        if (!page || !page->mainScroll || !page->m_welfareTableView || !tour.settle())
            return nullptr;
        auto& tab = *page->m_welfareTableView;
        page->mainScroll->setContentOffset({ 0, page->dockOffset() });
        tab.setVcCanScroll(true);
        // The comments load when the list is pulled up at its end.
        if (tab.commentAry().empty() && tab.loadMore()) {
            tab.loadMore()->beginRefreshing();
            if (!tour.settle())
                return nullptr;
        }
        const auto& comments = tab.commentAry();
        for (std::size_t row = 0; row < comments.size(); ++row) {
            if (comments[row]->cid != cid)
                continue;
            const UI::IndexPath path { 0, static_cast<std::int64_t>(row) };
            tab.tableView()->scrollToRowAtIndexPath(path, UI::TableViewScrollPosition::Top, false);
            if (!tour.settle())
                return nullptr;
            return std::dynamic_pointer_cast<CommentCell>(tab.tableView()->cellForRowAtIndexPath(path));
        }
        return nullptr;
    }

    // The reward rules pop-up over the whole window, from the points label of a rewarded comment
    // (老玩家's on 龙渊剑歌).
    bool tourCommentRules(TourRunner& tour)
    {
        auto cell = tourGameComment(tour, "102", "3201");
        return cell && tour.tap(cell->pointLab) && tour.settle() && tour.find(CommentRuleView::staticClassName());
    }

    // "My questions and answers" of demo002, on the questions (0) or the answers (1).
    bool tourMyQuestions(TourRunner& tour, std::int32_t type)
    {
        auto lists = MyAskQuestionVC::make();
        lists->setUid(10002);
        lists->setType(type);
        return tourPageOf(tour, "demo002", "demo456", lists) && lists->showType == (type ? 1 : 2);
    }

    // The community homepage seen by demo002: its own (0) or another user's.
    bool tourUserHomepage(TourRunner& tour, std::int32_t userId)
    {
        auto home = UserHomepageVC::make();
        home->setUser_id(userId);
        return tourPageOf(tour, "demo002", "demo456", home) && !home->stepAry.empty();
    }

    // 星河战纪's questions and answers with the tip pop-up over them, as demo002.
    bool tourQuestionList(TourRunner& tour)
    {
        if (!tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto list = AskQuestionVC::make();
        list->setGameid("101");
        if (!tourPush(tour, list) || list->dataAry().empty())
            return false;
        list->to_wdTip();
        return tour.settle() && tour.find(AskQuestionTipView::staticClassName());
    }

    // The write-question form with a question typed, the keyboard down again.
    bool tourWriteQuestion(TourRunner& tour)
    {
        while (auto tip = std::dynamic_pointer_cast<AskQuestionTipView>(tour.find(AskQuestionTipView::staticClassName())))
            tip->close();
        if (!tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto page = WriteQuestionVC::make();
        page->setGameid("101");
        if (!tourPush(tour, page))
            return false;
        page->contentText->insertText("新手开荒阶段，金币应该优先用在哪里？");
        return page->contentText->resignFirstResponder() && tour.settle();
    }

    // demo002's question 7103 seen by its asker ("是的") or by demo001 (the visitor's bar).
    bool tourQuestionDetail(TourRunner& tour, bool owner)
    {
        if (!tourLogInAtHome(tour, owner ? "demo002" : "demo001", owner ? "demo456" : "demo123"))
            return false;
        auto page = AskQuestionDetailVC::make();
        page->setQid(7103);
        return tourPush(tour, page) && !page->ansAry.empty() && page->downView;
    }

    // demo002 on the detail of comment 3112 (pictures and replies seeded), its reply bar raised.
    bool tourCommentDetail(TourRunner& tour)
    {
        if (!tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto detail = CommentDetailVC::make();
        detail->setCid(Fnd::Str("3112"));
        if (!tourPush(tour, detail) || !detail->commentNewModel || detail->replyAry.empty())
            return false;
        detail->replyToComment();
        detail->replyText->insertText("说得很详细，谢谢分享");
        return tour.settle() && !detail->downView->isHidden();
    }

    // The write-comment screen of game 102 with two pictures, presented over the tabs.
    bool tourWriteComment(TourRunner& tour)
    {
        if (auto detail = tourTop<CommentDetailVC>(tour))
            detail->fingerTapped();
        if (!tourBackToTabs(tour))
            return false;
        auto write = WriteCommentVC::make();
        write->setGamename(Fnd::Str("侠客行"));
        write->setGameid(Fnd::Str("102"));
        auto navigation = BaseNavVC::make(write);
        navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
        tour.rootTabs()->presentViewController(navigation, true);
        if (!tour.settle())
            return false;
        auto& picker = Svc::PhotoPickerStandIn::shared();
        picker.setLibrary({ { "comment-shot-1", UI::Image::named("bt_place_horizon"), false },
            { "comment-shot-2", UI::Image::named("bt_place_head"), false } });
        picker.setChoice({ "comment-shot-1", "comment-shot-2" });
        write->pickerView->pushImagePickerController();
        if (!tour.settle())
            return false;
        write->contentText->insertText("轻功跑图很流畅，门派任务奖励丰富，适合每天上线玩一会儿。");
        return tour.settle() && write->pickerView->selectedPhotos.size() == 2;
    }

    // demo002's own comments, the refused one among them, pushed over the home tab.
    bool tourMyComments(TourRunner& tour)
    {
        if (auto write = tourTop<WriteCommentVC>(tour)) {
            write->contentText->resignFirstResponder();
            write->dismissViewController(false);
            tour.settle();
        }
        if (!tourBackToTabs(tour) || !tourHome(tour))
            return false;
        auto mine = MyCommentVC::make();
        mine->setUid(10002);
        if (!tourPush(tour, mine))
            return false;
        for (const auto& comment : mine->commentAry)
            if (comment->verify_status == -1)
                return true;
        return false;
    }

    // The picture of 老玩家's comment on 星河战纪 full screen, its full picture loaded.
    bool tourCommentPictureFullScreen(TourRunner& tour)
    {
        auto cell = tourGameComment(tour, "101", "3110");
        if (!cell || !cell->photoView || cell->photoView->subviews().empty())
            return false;
        if (!tour.tap(cell->photoView->subviews().front()) || !tour.settle())
            return false;
        auto browser = std::dynamic_pointer_cast<Svc::PhotoBrowserView>(tour.find(Svc::PhotoBrowserView::staticClassName()));
        return browser && browser->isLoaded(0);
    }

}

std::vector<TourStep> CommunitySteps::gameComments()
{
    return {
        // 星河战纪's comments: one with pictures, three replies and the view-all line.
        { "game-comments", [](TourRunner& tour) { return tourGameComment(tour, "101", "3112") != nullptr; } },
        { "comment-rules", tourCommentRules },
    };
}

std::vector<TourStep> CommunitySteps::profiles()
{
    return {
        // The Q&A profile of demo001 with its invitations, demo002's questions and answers and
        // community homepages.
        { "user-qa-profile", [](TourRunner& tour) {
             return tourPageOf(tour, "demo001", "demo123", UserAskQuestionVC::make()) != nullptr;
         } },
        { "my-questions", [](TourRunner& tour) { return tourMyQuestions(tour, 0); } },
        { "my-answers", [](TourRunner& tour) { return tourMyQuestions(tour, 1); } },
        { "user-homepage-own", [](TourRunner& tour) { return tourUserHomepage(tour, 0); } },
        { "user-homepage-other", [](TourRunner& tour) { return tourUserHomepage(tour, 10003); } },
    };
}

std::vector<TourStep> CommunitySteps::questionsAndComments()
{
    return {
        { "question-list-tip", tourQuestionList },
        { "question-write", tourWriteQuestion },
        { "question-detail-owner", [](TourRunner& tour) { return tourQuestionDetail(tour, true); } },
        { "question-detail-visitor", [](TourRunner& tour) { return tourQuestionDetail(tour, false); } },
        // Comments: the detail with its reply bar raised, the write screen with pictures and
        // demo002's own comments with the refused one, and a comment's picture full screen.
        { "comment-detail-reply-bar", tourCommentDetail },
        { "comment-write-pictures", tourWriteComment },
        { "comment-my-comments", tourMyComments },
        { "comment-picture-full-screen", tourCommentPictureFullScreen },
    };
}

}
