#pragma once

#include "kernel/base/BaseTableViewCell.h"

#include <array>
#include <cstdint>
#include <memory>

class GameModel;
class UnusedVouchersGameCellDelegate;

namespace UI {
class Button;
class ImageView;
class Label;
}

// A row of the excluded games: three slots of icon, name and genre, each under a clear button
// (tags 1001 to 1003) that hands its game to the delegate. A slot without a game is hidden and
// does nothing.
class UnusedVouchersGameCell : public BaseTableViewCell {
public:
    UI_OBJECT(UnusedVouchersGameCell, BaseTableViewCell)

    static constexpr int slots = 3;

    void initSubview() override;
    void setData(std::shared_ptr<GameModel> model1, std::shared_ptr<GameModel> model2, std::shared_ptr<GameModel> model3);
    void toGameDetailVC(std::int64_t tag);

    std::weak_ptr<UnusedVouchersGameCellDelegate> delegate;

    const std::shared_ptr<GameModel>& game(int slot) const { return m_games[static_cast<std::size_t>(slot)]; }
    const std::shared_ptr<UI::ImageView>& headImg(int slot) const { return m_headImg[static_cast<std::size_t>(slot)]; }
    const std::shared_ptr<UI::Label>& gameLab(int slot) const { return m_gameLab[static_cast<std::size_t>(slot)]; }
    const std::shared_ptr<UI::Label>& typeLab(int slot) const { return m_typeLab[static_cast<std::size_t>(slot)]; }
    const std::shared_ptr<UI::Button>& slotButton(int slot) const { return m_buttons[static_cast<std::size_t>(slot)]; }

private:
    std::array<std::shared_ptr<GameModel>, slots> m_games;
    std::array<std::shared_ptr<UI::ImageView>, slots> m_headImg;
    std::array<std::shared_ptr<UI::Label>, slots> m_gameLab;
    std::array<std::shared_ptr<UI::Label>, slots> m_typeLab;
    std::array<std::shared_ptr<UI::Button>, slots> m_buttons;
};
