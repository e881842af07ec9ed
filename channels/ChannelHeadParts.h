#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <vector>

class ChannelPageVC;
class CommendGameInsertADView;
class CommendGameTypeView_3;
class CommendGameTypeView_4;
class GameManage1234Model;
class GameModel;

namespace UI {
class View;
}

// What the discount and H5 pages do alike with a first page: the lists of the reply, the shared
// settings, and the parts of the head view they stack from a running bottom edge (each placed
// part moves the edge down by its height; a hidden part takes none).
class ChannelHeadParts {
public:
    ChannelHeadParts() = delete;

    // Takes newest_list (its first ten into gameNewAry), hot_list (its first ten into hotAry,
    // the rest into gameAry_hot, which becomes the list) and slider_list (the banner's entries,
    // reloaded) out of data, and reads user_today_signed (the application delegate's text).
    static void readLists(ChannelPageVC& page, Fnd::Json& data);
    // The notices when they are a non-empty array; an empty array otherwise.
    static Fnd::Json notices(const Fnd::Json& data);
    // The trial strip at `edge`: an array of trials gives it to the strip, 182 high for exactly
    // one trial, else 202; anything else hides it with height 0. Returns its bottom edge.
    static double layoutTrials(ChannelPageVC& page, const Fnd::Json& trials, double edge);
    // A grid module of these games titled `title` at `edge`: refilled (or made the first time)
    // and shown when there are games, else hidden without height. Returns the new edge.
    static double layoutGridModule(ChannelPageVC& page, std::shared_ptr<CommendGameTypeView_4>& slot,
        const std::vector<std::shared_ptr<GameModel>>& games, const Fnd::Str& title, double edge);
    // A limited-discount module at `edge`: refilled (or made the first time) when its record
    // has games, else an existing one stays with height 0. Returns the new edge.
    static double layoutFlashModule(ChannelPageVC& page, std::shared_ptr<CommendGameTypeView_3>& slot,
        const std::shared_ptr<GameManage1234Model>& model, double edge);
    // An inserted ad made anew at `edge` when there is a record (the old one removed). Returns
    // the new edge.
    static double layoutInsertAD(ChannelPageVC& page, std::shared_ptr<CommendGameInsertADView>& slot,
        const std::shared_ptr<GameModel>& record, double edge);

    // The white band behind the head view's content, from s(210) above the list's top.
    static std::shared_ptr<UI::View> addBackBand(UI::View& headView);
    static void layoutBackBand(UI::View& band, double headHeight);
};
