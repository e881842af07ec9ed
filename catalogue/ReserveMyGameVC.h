#pragma once

#include "catalogue/ReservePageVC.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>

class ReserveMyGameVCDelegate;

// "我的预约": the games the user reserved ("reserve_gamelist_v2" user_reserve "1"), twelve a
// page with pull-down and load-more. After every change (the row's button, the confirmation,
// a detail page it opened) the list reloads from page 1 and the delegate hears the game id.
//
// A reply is applied only while its page is still the one asked for and no first-page request
// followed it; load-more waits while a page is in flight, and a failed page is asked for again
// by the next load-more.
class ReserveMyGameVC : public ReservePageVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(ReserveMyGameVC, ReservePageVC)

    static constexpr std::size_t pageCount = 12;

    void viewDidLoad() override;
    void loginSuccess() override;

    void setDelegate(std::weak_ptr<ReserveMyGameVCDelegate> delegate) { m_delegate = std::move(delegate); }
    // Asks for `page`; page 1 drops the replies of the requests before it.
    void getNewGameList();
    void refreshFirstPage();
    void loadNextPage();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    // The page last asked for, from 1.
    std::int32_t page { 1 };

protected:
    void reserveSucceeded(const std::string& gameid, const Fnd::Json& data, const Fnd::Json* row) override;

private:
    void applyPage(const Fnd::Json& reply, std::uint64_t generation, std::int32_t asked);
    void pageFailed(std::uint64_t generation, std::int32_t asked);
    void changed(const Fnd::Str& gameid);

    std::weak_ptr<ReserveMyGameVCDelegate> m_delegate;
    std::uint64_t m_generation { 0 };
    bool m_loading { false };
};
