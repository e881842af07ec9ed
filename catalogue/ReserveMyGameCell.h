#pragma once

#include "catalogue/ReserveRowParts.h"
#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Json.h"
#include "platform/ui/IndexPath.h"

#include <functional>
#include <memory>

// A reserved game of "我的预约": a rounded card with the icon, name, genre, reservation count,
// eight tags and the reservation button, whose meaning is the list's (`attendClick`).
class ReserveMyGameCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(ReserveMyGameCell, BaseTableViewCell)

    static constexpr double rowHeight = 116;

    void initSubview() override;

    const Fnd::Json& gameData() const { return m_gameData; }
    void setGameData(const Fnd::Json& game);
    void setIndexPath(const UI::IndexPath& indexPath) { m_indexPath = indexPath; }
    void setAttendClick(std::function<void(const Fnd::Json&, const UI::IndexPath&)> block) { m_attendClick = std::move(block); }

    void addAttend();

    ReserveRowParts::Parts parts;

private:
    Fnd::Json m_gameData;
    UI::IndexPath m_indexPath;
    std::function<void(const Fnd::Json&, const UI::IndexPath&)> m_attendClick;
};
