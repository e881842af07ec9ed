#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UI {
struct IndexPath;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
class View;
}

// The currency sheet of the pay pages (Razer Gold, UniPin): a dimmed layer the size of the
// screen, hidden, whose tap closes it; on it the white panel, below the screen, with the title
// "选择货币类型", the list between two hairlines and "关闭". Never instantiated.
class CurrencyCodeSheet {
public:
    CurrencyCodeSheet() = delete;

    static constexpr double height = 520;

    struct Views {
        std::shared_ptr<UI::View> layer;
        std::shared_ptr<UI::View> panel;
        std::shared_ptr<UI::TableView> table;
    };

    // The sheet on `host`; the list asks `rows`; `close` runs on the dimmed area and "关闭"
    // while `owner` lives.
    template<class Rows>
    static Views build(UI::View& host, const std::shared_ptr<Rows>& rows, std::function<void()> close)
    {
        return build(host, std::weak_ptr<UI::TableViewDataSource>(rows), std::weak_ptr<UI::TableViewDelegate>(rows),
            std::weak_ptr<const void>(rows), std::move(close));
    }
    static Views build(UI::View& host, std::weak_ptr<UI::TableViewDataSource> dataSource, std::weak_ptr<UI::TableViewDelegate> delegate,
        std::weak_ptr<const void> owner, std::function<void()> close);
    // A row of the list of `currencies` of the channel `code` ("7" Razer Gold, else UniPin).
    static std::shared_ptr<UI::TableViewCell> cell(
        UI::TableView& table, const UI::IndexPath& indexPath, const std::string& code, const std::vector<std::string>& currencies);
    // The list the sheet shows for the channel `code`: Razer Gold's for "7", UniPin's for "51",
    // none for any other.
    static const std::vector<std::string>& currenciesFor(
        const std::string& code, const std::vector<std::string>& razerGold, const std::vector<std::string>& uniPin);
    // Slides the panel below the screen in 0.25 s, then hides the layer.
    static void close(const Views& views);
};
