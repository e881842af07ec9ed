#pragma once

#include "platform/render/Geometry.h"
#include "platform/ui/ScrollView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GenreModel;

namespace UI {
class Button;
}

// The sideways genre bar of the older classify page: one button per entry, the selected one
// blue inside a rounded outline that slides to it, the bar scrolling it into view. A tap reports
// the entry behind the button. Entries are found by name: an entry's position is that of the
// first entry of the same name, or 0. The bar edits its owner's list itself (kinds 1 to 4).
class ClassifyBar : public UI::ScrollView {
public:
    UI_OBJECT(ClassifyBar, UI::ScrollView)

    using List = std::vector<std::shared_ptr<GenreModel>>;
    using ItemClick = std::function<void(const std::shared_ptr<GenreModel>&, std::int32_t)>;

    // Stores the owner's list; the first call builds the bar, later calls only store.
    void setVisibleItemList(std::shared_ptr<List> list);
    void setListBarItemClickBlock(ItemClick block) { listBarItemClickBlock = std::move(block); }
    void setArrowChange(std::function<void()> block) { arrowChange = std::move(block); }

    // 0 selects the entry (then arrowChange); 1 moves it to the position; 2 moves it to the end;
    // 3 removes it (the first button selected first when it was the selected one); 4 appends
    // it and moves it to position 2. A move to a position past the end does nothing.
    void operationFromBlock(std::int32_t kind, const std::shared_ptr<GenreModel>& entry, std::int32_t index);
    void itemClick(UI::Button& button);
    void itemClickByScrollerWithIndex(std::int32_t index);
    void makeItemWithTitle(const std::shared_ptr<GenreModel>& entry);
    void switchPositionWithItemName(const std::shared_ptr<GenreModel>& entry, std::int32_t index);
    void removeItemWithTitle(const std::shared_ptr<GenreModel>& entry);
    void resetFrame();
    // The position of the first entry named like this one; 0 when none is.
    std::int32_t findIndexOfListWithTitle(const std::shared_ptr<GenreModel>& entry) const;
    // The one-line size of the entry's name in the system font of that size, within the bar's height.
    Gfx::Size calculateSizeWithFont(double fontSize, const std::shared_ptr<GenreModel>& entry) const;

    std::function<void()> arrowChange;
    ItemClick listBarItemClickBlock;
    std::shared_ptr<List> visibleItemList;
    double maxWidth { 20 };
    std::shared_ptr<UI::View> btnBackView;
    std::shared_ptr<UI::Button> btnSelect;
    std::vector<std::shared_ptr<UI::Button>> btnLists;

private:
    void moveItem(std::size_t from, std::size_t to);
};
