#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "screenparts/lists/MyListPaging.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class MsgModel;

namespace UI {
class View;
}

// The message centre: the four kinds of messages, each with its unread dot, over the list of
// the kind opened last. Kinds 1 to 3 come from the local message table (opening one marks the
// rows its dot counted read); kind 4 is the user's comment interactions, twelve a page from the
// server, whose entries with a question open it. Game-change messages are fetched on opening.
class MessageVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(MessageVC, BaseVC)

    static constexpr std::int32_t pageSize = 12;
    static constexpr const char* messageType2Key = "message_type2";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Shows the dots of the four kinds again.
    void refreshDots();
    // Whether kind (1 to 4) shows its unread dot.
    bool hasDot(int kind) const;
    // Opens a kind: its rows are read from now on, and the list shows them.
    void openKind(int kind);
    void refreshFirstPage();
    void loadNextPage();

    std::optional<std::int64_t> numberOfSectionsInTableView(UI::TableView&) override;
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    // The kind on screen, 0 before one is opened.
    int shownKind { 0 };
    std::vector<std::shared_ptr<MsgModel>> msgAry;

private:
    using Ticket = MyListPaging::Ticket;

    void send(const Ticket& ticket);
    void applyPage(const Fnd::Json& reply, const Ticket& ticket);
    std::int32_t currentUid() const;

    std::array<bool, 4> m_dots {};
    MyListPaging m_paging;
};
