#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

class GameModel;

namespace UI {
class ImageView;
class Label;
}

// The top of a game's detail page: icon, name, size and genre line, summary, at most three
// label chips (BT games) and the offer badge (discount, recycle discount or first-recharge
// offer). Built once from the record; the content fills the top 94 design units of the frame.
class GameHeadView : public UI::View {
public:
    UI_OBJECT(GameHeadView, UI::View)

    static std::shared_ptr<GameHeadView> make(const Gfx::Rect& frame, std::shared_ptr<GameModel> gameModel);

    // The badge's texts and arrangement for a record, by the two passes of the offer rules.
    struct Badge {
        bool hidden { true };
        Fnd::Str figure; // nil when no rule sets it
        Fnd::Str upper { "首充" };
        Fnd::Str lower { "优惠" };
        bool figureCentred { false }; // centred over the whole badge, else at its right
        double figureY { 10 };
        double figureSize { 21 };
        bool stripHidden { false };
        Fnd::Str strip; // "续充优惠%@" with the ordinary discount, or "充值优惠"
    };
    static Badge badgeFor(const GameModel& game);
    // "%.0f%%" of 100 - 10 x tenths.
    static Fnd::Str percentOf(const Fnd::Str& tenths);

    // Calls askClick with the header's game; nothing without one.
    void to_ask();

    std::function<void(const std::shared_ptr<GameModel>&)> askClick;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    const std::shared_ptr<UI::ImageView>& headImg() const { return m_headImg; }
    const std::shared_ptr<UI::Label>& nameLab() const { return m_nameLab; }
    const std::shared_ptr<UI::Label>& sizeLab() const { return m_sizeLab; }
    const std::vector<std::shared_ptr<UI::Label>>& chips() const { return m_chips; }
    const std::shared_ptr<UI::View>& chipRow() const { return m_chipRow; }
    const std::shared_ptr<UI::View>& badgeView() const { return m_badgeView; }
    const std::shared_ptr<UI::Label>& upperLab() const { return m_upperLab; }
    const std::shared_ptr<UI::Label>& lowerLab() const { return m_lowerLab; }
    const std::shared_ptr<UI::Label>& figureLab() const { return m_figureLab; }
    const std::shared_ptr<UI::Label>& stripLab() const { return m_stripLab; }

private:
    void initBTView();
    void addChips(double y);
    void addBadge(const std::shared_ptr<UI::View>& content);

    std::shared_ptr<GameModel> m_gameModel;
    std::shared_ptr<UI::ImageView> m_headImg;
    std::shared_ptr<UI::Label> m_nameLab;
    std::shared_ptr<UI::Label> m_sizeLab;
    std::shared_ptr<UI::Label> m_summaryLab;
    std::shared_ptr<UI::View> m_content;
    std::shared_ptr<UI::View> m_chipRow;
    std::vector<std::shared_ptr<UI::Label>> m_chips;
    std::shared_ptr<UI::View> m_badgeView;
    std::shared_ptr<UI::Label> m_upperLab;
    std::shared_ptr<UI::Label> m_lowerLab;
    std::shared_ptr<UI::Label> m_figureLab;
    std::shared_ptr<UI::Label> m_stripLab;
};
