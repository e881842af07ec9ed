#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Fnd {
class Json;
}

namespace UI {
class ImageView;
class Label;
class View;
}

// One article card of the guide list: picture with its date badge (day, year and the month
// in Chinese), the "推荐" tag, title, summary and the editor.
class GameStrategyCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(GameStrategyCell, UI::TableViewCell)

    static std::shared_ptr<GameStrategyCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    // Fills the card from an article dictionary.
    void setData(const Fnd::Json& article);

    // The month name of a "MM" text and its design font size ("十一月" and "十二月" are
    // smaller); nothing for a text that names no month.
    static std::optional<std::pair<std::string, double>> chineseMonth(const std::string& month);

    std::shared_ptr<UI::View> cardView;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::View> dateView;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> contentLab;
    std::shared_ptr<UI::ImageView> iconImg;
    std::shared_ptr<UI::Label> editorNameLab;
    std::shared_ptr<UI::Label> timeLab1;
    std::shared_ptr<UI::Label> timeLab2;
    std::shared_ptr<UI::Label> timeLab3;

private:
    void initSubview();
};
