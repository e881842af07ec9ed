/*
 * Runs one table that shows either the questions or the answers of the user in uid. A pill tap
 * sets showType, recolours both pills and asks for the first page; send then picks the API call by
 * showType, and applyPage puts the reply into the rows. Both lists share the same rows and paging
 * state, and a ticket ties a reply to its request. uid and type have to be set before viewDidLoad,
 * which reads them and starts the first request.
 */
#include "community/MyAskQuestionVC.h"

#include "api/facades/CommunityApi.h"
#include "api/transport/HTTPError.h"
#include "community/QuestionModel.h"
#include "kernel/models/UserModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/QJGradientButton.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/Font.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

void MyAskQuestionVC::viewDidLoad()
{
    UserQuestionListVC::viewDidLoad();
    showsAnswerBadge = false;
    auto user = TempData::getuserdata();
    // Text 457 is the title when uid is the stored user's own, 458 otherwise. With no user data
    // the comparison is made against 0.
    setTitle(Fnd::Str(DetailTexts::userCenter(uid == (user ? user->uid : 0) ? 457 : 458)));
    initSubview();
}

void MyAskQuestionVC::initSubview()
{
    const double w = UI::Screen::main().width();
    const double h = UI::Screen::main().height();
    const double s = UI::Screen::main().statusBarHeight();
    // Pill width: 60 on both sides and a gap of 15 use up 135 points. At w = 375 this gives p =
    // 120, with pills from 60 to 180 and from 195 to 315.
    const double p = (w - 135) / 2;
    std::weak_ptr<MyAskQuestionVC> weak = sharedAs<MyAskQuestionVC>();
    auto pill = [&](const Gfx::Rect& frame, std::size_t text, void (MyAskQuestionVC::*action)()) {
        auto button = QJGradientButton::make(frame);
        button->titleLab->setFont(Gfx::Font::system(16));
        button->titleLab->setText(Fnd::Str(DetailTexts::userCenter(text)));
        button->layer().setCornerRadius(16);
        button->setClipsToBounds(true);
        button->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
        // The screen owns the button and the button holds this closure, so a strong pointer here
        // would keep the screen alive for good.
        button->addTarget(weak, [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        }, UI::ControlEventTouchUpInside);
        view()->addSubview(button);
        return button;
    };
    quesBtn = pill(Gfx::Rect { 60, s + 56, p, 32 }, 456, &MyAskQuestionVC::to_ques);
    ansBtn = pill(Gfx::Rect { quesBtn->frame().maxX() + 15, s + 56, p, 32 }, 338, &MyAskQuestionVC::to_ans);
    ansBtn->titleLab->setTextColor(ToolClass::colorWithHex(0x9B9B9B));
    ansBtn->gradient->setHidden(true);

    auto& table = tableView();
    // The table starts at s + 100 and its height works out as h - s - 100, so its bottom edge
    // meets the bottom of the screen.
    table->setFrame(Gfx::Rect { 0, s + 100, w, h - (s + 44) - 56 });
    table->setSeparatorStyle(UI::TableViewCellSeparatorStyle::SingleLine);
    table->setSeparatorColor(ToolClass::colorWithHex(0xF2F2F2));
    table->setSeparatorInset(Gfx::EdgeInsets { 0, 15, 0, 15 });
    table->setBackgroundColor(Gfx::Color::whiteColor());
    table->setEstimatedRowHeight(140);
    table->setDataSource(weak);
    table->setDelegate(weak);
    table->setTableFooterView(UI::View::make(Gfx::Rect {}));
    view()->addSubview(table);
    table->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->loadNextPage();
            self->tableView()->refreshFooter()->endRefreshing();
        }
    }));
    table->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->refreshFirstPage();
            self->tableView()->refreshHeader()->endRefreshing();
        }
    }));

    const double picture = w * 260 / 720;
    footView()->setFrame(Gfx::Rect { 0, 100, w, picture + 100 });
    noneImg()->setFrame(Gfx::Rect { 0, 100, w, picture });

    // Has to come last: both calls recolour the pills and send the first request, whose reply
    // works on the table set up above.
    if (type != 0)
        to_ans();
    else
        to_ques();
}

void MyAskQuestionVC::showPills()
{
    const bool questions = showType != 1;
    auto look = [](QJGradientButton& button, bool shown) {
        button.gradient->setHidden(!shown);
        button.titleLab->setTextColor(shown ? Gfx::Color::whiteColor() : ToolClass::colorWithHex(0x9B9B9B));
    };
    look(*quesBtn, questions);
    look(*ansBtn, !questions);
}

void MyAskQuestionVC::to_ques()
{
    showType = 2;
    showPills();
    refreshFirstPage();
}

void MyAskQuestionVC::to_ans()
{
    showType = 1;
    showPills();
    refreshFirstPage();
}

// Which list is asked for depends on showType, not on the method called; getAnswerList does the
// same.
void MyAskQuestionVC::getQuestionList() { send(m_paging.again()); }

void MyAskQuestionVC::getAnswerList() { send(m_paging.again()); }

void MyAskQuestionVC::loginSuccess() { refreshFirstPage(); }

void MyAskQuestionVC::refreshFirstPage() { send(m_paging.first()); }

void MyAskQuestionVC::loadNextPage()
{
    if (auto ticket = m_paging.next())
        send(*ticket);
}

void MyAskQuestionVC::send(const Ticket& ticket)
{
    const bool answers = showType == 1;
    const std::int32_t owner = uid;
    MyListPaging::send(sharedAs<MyAskQuestionVC>(), &MyAskQuestionVC::m_paging, &MyAskQuestionVC::applyPage, ticket,
        [answers, owner](std::int32_t page, auto success, auto login, auto failure) {
            if (answers)
                CommunityApi::getMyAnswerList(owner, page, pageSize, std::move(success), std::move(login), std::move(failure));
            else
                CommunityApi::getMyQuestionList(owner, page, pageSize, std::move(success), std::move(login), std::move(failure));
        });
}

void MyAskQuestionVC::applyPage(const Fnd::Json& reply, const Ticket& ticket)
{
    // A reply can arrive after the other pill was tapped; dropping outdated tickets keeps answers
    // out of the questions list and the reverse.
    if (!m_paging.current(ticket))
        return;
    auto& table = tableView();
    // Done before the state is checked, so a first page that is turned down empties the list as
    // well.
    if (ticket.page == 1)
        dataAry().clear();
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        m_paging.failed(ticket);
        ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        table->reloadData();
        return;
    }
    m_paging.finished(ticket);
    const Fnd::Json& data = reply["data"];
    if (data.isArray()) {
        for (const auto& item : data.items()) {
            auto model = QuestionModel::modelWithDict(item);
            model->question_line = getLine(*model);
            dataAry().emplace_back(std::shared_ptr<BaseModel>(model));
        }
        table->setTableFooterView(UI::View::make(Gfx::Rect {}));
        // A page shorter than 12 is taken as the last one: 11 entries hide the footer, 12 keep it
        // for another pull.
        table->refreshFooter()->setHidden(data.size() < static_cast<std::size_t>(pageSize));
    } else {
        // On page 1 a reply without an array brings up footView; on a later page the rows stay and
        // just the refresh footer goes.
        if (ticket.page == 1)
            table->setTableFooterView(footView());
        table->refreshFooter()->setHidden(true);
    }
    table->reloadData();
}
