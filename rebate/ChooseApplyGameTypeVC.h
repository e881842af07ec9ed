#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

// The rebate entry "自助申请": one picture row per game kind of the home page's channel codes
// (the recommend page "1234" left out), the login gate before the kind's eligible games, and
// the customer-service button below the rows.
class ChooseApplyGameTypeVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(ChooseApplyGameTypeVC, BaseVC)

    // The game type a code opens: 1 BT, 2 discount, anything else (a non-numeric code too) 3.
    static std::int32_t gameTypeOfCode(const Fnd::Str& code);
    // The row's picture name for a code.
    static const char* pictureOfCode(const Fnd::Str& code);
    // The row height: the picture's (W - 30) x 293 / 1144 plus 10.
    static double rowHeight();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void to_service();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::vector<Fnd::Str> m_frameAryData;
    std::shared_ptr<UI::TableView> chooseTable;

private:
    void initSubview();
};
