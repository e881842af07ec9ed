#include "core/screens/StandInScreens.h"

namespace {

const StandInScreens::Screen standIns[] = {
    { "H5PlayyingVC", "game detail pages (the H5 player)" },
    { "CommentDetailVC", "community" },
    { "UserHomepageVC", "community" },
    { "AskQuestionVC", "community" },
    { "WriteCommentVC", "community" },
    { "CommentCell", "community" },
    { "SendReplyView", "community" },
    { "DownView", "signed installs" },
    { "DownPersonalView", "signed installs" },
    { "DownloadTipView", "signed installs" },
    { "BindUDIDView", "signed installs" },
    { "ZRVipDownLoadTipView", "signed installs" },
    { "RechargeVC", "recharge" },
    { "RechargeSuccessBannerView", "recharge" },
    { "GameTypeClassifyVC", "catalogue" },
    { "ReserveGameVC", "catalogue" },
    { "GenreView", "catalogue" },
    { "ZKLimitTimeVC", "game channel pages" },
    { "DiscoverVC", "discover and collections" },
    { "GameCollectVC", "discover and collections" },
    { "GameCollectDiscountZoneVC", "discover and collections" },
    { "GameStrategyVC", "discover and collections" },
    { "GameStrategyDetailVC", "discover and collections" },
    { "GameCollectNewGameVC", "discover and collections" },
    { "VipSystemVC", "VIP membership" },
    { "SignAppUserGetCouponView", "vouchers and coupons" },
    { "ZRPopCouponView_2", "vouchers and coupons" },
    { "UserCenterVC", "user centre" },
    { "MyInfoCenterVC", "user centre" },
    { "ChooseApplyGameTypeVC", "rebates and game transfer" },
    { "MoveGameVC", "rebates and game transfer" },
    { "ApplyGameVC", "rebates and game transfer" },
    { "BTCanApplyGameVC", "rebates and game transfer" },
    { "RebateView", "rebates and game transfer" },
    { "TradeGoodsDetailVC", "account trading" },
    { "TradeTableView", "account trading" },
    { "ShortVideoVC", "short video" },
    { "PlayFullVideoVC", "short video" },
    { "ServiceVC", "messages and customer service" },
    { "GameReplyVC", "messages and customer service" },
    { "AppSuggestVC", "messages and customer service" },
    { "ShareVC", "activities, sharing and invitations" },
    { "Give648VC", "activities, sharing and invitations" },
    { "InviteVC", "activities, sharing and invitations" },
    { "ZRView", "activities, sharing and invitations" },
    { "TrailPlayVC", "trial play" },
    { "TrailPlayDetailVC", "trial play" },
    { "TrailPlayView", "trial play" },
    { "CommendGameVC", "home and recommend page" },
    { "BTGameVC", "game channel pages" },
    { "ZKGameVC", "game channel pages" },
    { "H5GameVC", "game channel pages" },
    { "SearchVC", "catalogue" },
    { "MessageVC", "messages and customer service" },
    { "MyCouponVC", "vouchers and coupons" },
    { "CouponVC", "vouchers and coupons" },
};

}

std::span<const StandInScreens::Screen> StandInScreens::all() { return standIns; }

std::string StandInScreens::summary()
{
    std::string line = "stand-in screens:";
    for (const auto& screen : standIns)
        line += std::string(&screen == standIns ? " " : ", ") + screen.className;
    return line;
}
