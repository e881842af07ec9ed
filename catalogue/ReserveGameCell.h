#pragma once

#include "catalogue/ReserveRowParts.h"
#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Json.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/ui/IndexPath.h"

#include <array>
#include <functional>
#include <memory>

namespace UI {
class ImageView;
class ScrollView;
}

// A coming game of the reservation list on its timeline: the card with the icon, name, genre,
// reservation count, eight tags and the round reservation button, and a strip of up to five
// screenshots that open the photo browser. The button's meaning is the list's (`attendClick`).
// The strip is filled again only when the cell shows another game.
class ReserveGameCell : public BaseTableViewCell, public Svc::PhotoBrowserDataSource {
public:
    UI_OBJECT_IDENTITY(ReserveGameCell, BaseTableViewCell)

    static constexpr std::size_t thumbnailCount = 5;

    // (W/375 − 1)·169 + 283: the row height the list must give.
    static double rowHeight();

    void initSubview() override;

    const Fnd::Json& gameModel() const { return m_gameModel; }
    void setGameModel(const Fnd::Json& game);
    void setIndexPath(const UI::IndexPath& indexPath) { m_indexPath = indexPath; }
    void setAttendClick(std::function<void(const Fnd::Json&, const UI::IndexPath&)> block) { m_attendClick = std::move(block); }

    void addAttend();
    // Opens the photo browser on the thumbnail with that tag.
    void tapHandle(std::int64_t tag);

    std::shared_ptr<const Gfx::Image> placeholderImage(int index) override;
    Fnd::Str highQualityImageURL(int) override { return Fnd::Str(); }

    ReserveRowParts::Parts parts;
    std::shared_ptr<UI::ScrollView> imgView;
    std::array<std::shared_ptr<UI::ImageView>, thumbnailCount> imgAry;

private:
    void showPictures(const Fnd::Json& pictures);

    Fnd::Json m_gameModel;
    bool m_showsGame { false };
    UI::IndexPath m_indexPath;
    std::function<void(const Fnd::Json&, const UI::IndexPath&)> m_attendClick;
    std::size_t m_pictureCount { 0 };
    double m_rowHeight { 0 };
    double m_imgw { 0 };
    double m_imgh { 0 };
};
