#pragma once

#include "catalogue/search/SearchBadgeCell.h"

#include <cstdint>
#include <memory>
#include <string>

class Search_Cell4CellDelegate;

// The server row of the search results: the game, its type badge, when the server opens
// ("今日 20:30", "明日 09:00" or "03月05日 20:30") and the inert "下载" / "开始" button.
class Search_Cell4 : public SearchBadgeCell {
public:
    UI_OBJECT_IDENTITY(Search_Cell4, SearchBadgeCell)

    static std::shared_ptr<Search_Cell4> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void setGameModel(std::shared_ptr<GameModel> game) override;
    std::shared_ptr<Search_Cell4CellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<Search_Cell4CellDelegate> delegate) { m_delegate = std::move(delegate); }

    // The line for a server whose day is `begin` and whose time is `serverBegin` (Unix seconds),
    // seen at `now`, in the device's time zone.
    static std::string openLine(std::int64_t begin, std::int64_t serverBegin, std::int64_t now);

private:
    std::weak_ptr<Search_Cell4CellDelegate> m_delegate;
};
