#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <optional>
#include <vector>

// The customer-service centre: the contact lines of "kefu_info" under its title in the
// navigation controller's bar. Pushed, opened by the router, or presented in its own
// navigation controller with back flag "1", when its back button dismisses it.
class ServiceVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(ServiceVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getServiceData();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    // Each a dictionary with "title", "content" and the measured "rowH".
    std::vector<Fnd::Json> serviceAry;
};
