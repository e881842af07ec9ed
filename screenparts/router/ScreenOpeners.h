#pragma once

#include "kernel/Forward.h"
#include "platform/foundation/Forward.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>

class CommentWriterDelegate;
class SDKPayDoVCDelegate;

// The feature screens that the common screen pieces open (the router, the detail page's parts,
// the SDK hand-off, the floating ball, ...). Each feature fills its screens' slots as the program
// starts, in the screen's own .cpp, so the common folder names no feature. A slot makes the screen
// with what its opener sets on it; `make` answers nullptr, logged, for a slot nobody filled.
class ScreenOpeners {
public:
    using Screen = std::shared_ptr<BaseVC>;
    // The login screens stand outside BaseVC.
    using Controller = std::shared_ptr<UI::ViewController>;

    static ScreenOpeners& shared();

    template<typename Result, typename... Args, typename... Given>
    static Result make(const std::function<Result(Args...)>& slot, const char* name, Given&&... given)
    {
        if (!slot) {
            logEmpty(name);
            return nullptr;
        }
        return slot(std::forward<Given>(given)...);
    }

    // account/
    std::function<Controller(const Fnd::Str& flag)> login;
    std::function<Controller(const Fnd::Str& flag)> mobileRegister;
    std::function<Screen(std::int32_t type, const Fnd::Str& pageId)> verifyRealName;
    // activities/
    std::function<Screen()> share;
    // catalogue/
    std::function<Screen(std::int32_t gameType)> gameTypeClassify;
    // community/
    std::function<Screen(const Fnd::Str& gameid)> askQuestion;
    std::function<Screen(const Fnd::Str& cid, std::int32_t move)> commentDetail;
    std::function<Screen(std::int32_t userId)> userHomepage;
    std::function<Screen(const Fnd::Str& gamename, const Fnd::Str& gameid, const std::shared_ptr<CommentWriterDelegate>&)> writeComment;
    // discover/
    std::function<Screen(const Fnd::Str& gameListId)> gameCollect;
    std::function<Screen(const Fnd::Str& gameListId)> gameCollectDiscountZone;
    std::function<Screen()> strategyList;
    std::function<Screen(const Fnd::Str& newsId)> strategyDetail;
    // gamedetail/
    std::function<Screen(const Fnd::Str& gameid)> gameDetail;
    std::function<Screen(const std::shared_ptr<GiftModel>&)> giftDetail;
    std::function<Screen(const Fnd::Str& gameUrl)> h5Player;
    // messages/
    std::function<Screen()> appSuggest;
    std::function<Screen()> serviceCenter;
    // payment/
    std::function<Screen(const Fnd::Str& webURL, const Fnd::Str& vcType)> wxH5Cashier;
    std::function<Screen(const std::weak_ptr<SDKPayDoVCDelegate>&, const Fnd::Str& webURL, bool useLocalURL)> payDo;
    // rebate/
    std::function<Screen()> chooseRebate;
    std::function<Screen()> moveGame;
    // recharge/
    std::function<Screen()> recharge;
    // trial/
    std::function<Screen(std::int32_t tid)> trialDetail;
    std::function<Screen()> trialList;
    // usercenter/
    std::function<Screen(std::int32_t showType)> myInfoCenter;
    // vip/
    std::function<Screen()> vipCenter;
    std::function<Screen()> steadySign;
    // welfare/
    std::function<Screen(const Fnd::Str& gameid)> coupons;
    std::function<Screen()> myCoupons;

private:
    static void logEmpty(const char* name);
};

// Fills a slot of ScreenOpeners as the program starts: OPEN_SCREEN_WITH(gameDetail, BTGameDetailVC,
// [](const Fnd::Str& gameid) { ... }) in the screen's .cpp.
#define OPEN_SCREEN_WITH(slot, Class, ...)                                                         \
    namespace {                                                                                    \
    [[maybe_unused]] const bool screenOpener_##slot##_##Class                                      \
        = (::ScreenOpeners::shared().slot = __VA_ARGS__, true);                                    \
    }

// Makes the screen of a slot: MAKE_SCREEN(gameDetail, gameid).
#define MAKE_SCREEN(slot, ...) ::ScreenOpeners::make(::ScreenOpeners::shared().slot, #slot __VA_OPT__(, ) __VA_ARGS__)
