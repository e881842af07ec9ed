#pragma once

#include "kernel/models/BaseModel.h"
#include "home/sections/CommendCollectionViewGameTypeCellDelegate.h"
#include "home/sections/CommendGameTypeView_5Delegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameModel;
namespace UI {
class Button;
class CollectionView;
class Label;
}

// The genre module of the home pages: a titled strip of six games at a time in three columns
// of two, "换一换" to page through them six at a time and "更多 >" to the genre's full list.
// Made from a module record (title, list of games, param with "genre_id") and refilled on
// every reload; `viewH` is the height it takes. The strip's paged layout takes the strip's
// delegate at its first layout pass, so taps reach the module through its cells.
class CommendGameTypeView_5 : public UI::View,
                              public UI::CollectionViewDataSource,
                              public UI::CollectionViewDelegateFlowLayout,
                              public CommendCollectionViewGameTypeCellDelegate {
public:
    UI_OBJECT_IDENTITY(CommendGameTypeView_5, UI::View)

    static constexpr int gamesPerPage = 6;
    static constexpr const char* cellIdentifier = "CommendCollectionViewGameTypeCell";

    // A module record: any model with `title`, `list` and `param` (a record that hands out fresh
    // games with `listCount` and `listGameAt` is read through them); a null record makes a
    // module 0 high.
    template<class Model>
    static std::shared_ptr<CommendGameTypeView_5> initWithGameData(const std::shared_ptr<Model>& model)
    {
        auto view = UI::alloc<CommendGameTypeView_5>();
        if (model)
            view->create(model, model->title, gamesOf(*model), model->param);
        else
            view->create(nullptr, Fnd::Str(), {}, Fnd::Json());
        return view;
    }
    template<class Model>
    void updateDate(const std::shared_ptr<Model>& model)
    {
        if (model)
            refill(model, gamesOf(*model), model->param);
    }

    // "换一换": the next page of six, back to the first after the last.
    void refreshClick();
    // Fills the games on show for the current page.
    void upShowDate();
    // "更多 >": the genre id to the delegate when it passes the visibility test.
    void toMoreGame();
    void toGameDetailVC(const std::shared_ptr<GameModel>& game);
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override;

    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t section) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    std::optional<Gfx::Size> sizeForItemAtIndexPath(UI::CollectionView&, UI::CollectionViewLayout&, const UI::IndexPath&) override;
    std::optional<Gfx::EdgeInsets> insetForSectionAtIndex(UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t) override;
    void didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;

    // The genre id when "更多 >" shows: present, not null, integer value of 1 or more.
    static bool showsMoreLink(const Fnd::Json& param);

    double viewH { 0 };
    std::weak_ptr<CommendGameTypeView_5Delegate> delegate;

    std::shared_ptr<BaseModel> m_manageModel;
    Fnd::Json m_param;
    std::vector<std::shared_ptr<GameModel>> m_discountGameArray;
    std::vector<std::shared_ptr<GameModel>> m_discountGameShowArray;
    std::int32_t m_page { 1 };
    std::shared_ptr<UI::View> m_discountView, m_discountViewBg;
    std::shared_ptr<UI::Label> discountLab;
    std::shared_ptr<UI::Button> discountMoreBtn, m_refreshBtn;
    std::shared_ptr<UI::CollectionView> m_discountCollectView;

private:
    using Games = std::vector<std::shared_ptr<GameModel>>;
    template<class Model>
    static Games gamesOf(const Model& model)
    {
        if constexpr (requires { model.listCount(); model.listGameAt(size_t {}); }) {
            Games games;
            for (size_t i = 0; i < model.listCount(); ++i)
                games.push_back(model.listGameAt(i));
            return games;
        } else {
            return gamesOfList(model.list);
        }
    }
    // A fresh game for each game dictionary of the list.
    static Games gamesOfList(const Fnd::Json& list);
    void create(std::shared_ptr<BaseModel> model, const Fnd::Str& title, Games games, const Fnd::Json& param);
    void refill(std::shared_ptr<BaseModel> model, Games games, const Fnd::Json& param);
    void buildViews(const Fnd::Str& title);
};
