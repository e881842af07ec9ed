#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class GenreModel;

namespace UI {
class Label;
class View;
}

// A row of the classify page's genre column: the genre's name, as the server gives it, centred.
// The selected row shows a bold blue name on grey with a blue marker at its left edge; the others
// a plain dark name on white.
class GameClassifyTypeCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(GameClassifyTypeCell, UI::TableViewCell)

    static std::shared_ptr<GameClassifyTypeCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    void setData(std::shared_ptr<GenreModel> genre, bool seleteState);
    void setCellBgColor(bool) { }

    std::shared_ptr<UI::View> m_bgView;
    std::shared_ptr<UI::View> m_redView;
    std::shared_ptr<UI::Label> m_typeNameLab;
    std::shared_ptr<GenreModel> typeModel;
};
