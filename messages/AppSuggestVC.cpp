/*
 * Shows a suggestion form and sends it to the server. viewDidLoad lays out the text, QQ number and
 * submit button, then asks for the categories; their reply fills cateAry, from which
 * showCategories builds one button each. A tap leads to selectCategory, which keeps the picked id
 * in cateId, and submit sends that id with the two texts. cateAry and cateBtns run in parallel, so
 * an index means the same category in both.
 */
#include "messages/AppSuggestVC.h"

#include "api/facades/MsgApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace {

std::string suggestConverted(const std::string& text) { return ZMChineseConvert::languageAutoConvert(Fnd::Str(text)); }

// Gap between the navigation bar and the category buttons. The buttons are 34 high, so they end 49
// below the bar, and the text view at categoryTop + 50 starts 16 under them.
constexpr double categoryTop = 15;

}

void AppSuggestVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(suggestConverted("意见反馈")));
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    const double w = UI::Screen::main().width();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    // The button's handler holds the screen weakly: the screen owns submitBtn, so a strong
    // reference would keep both alive for good.
    std::weak_ptr<AppSuggestVC> weak = sharedAs<AppSuggestVC>();

    contentView = UI::TextView::make(Gfx::Rect { 15, top + categoryTop + 50, w - 30, 160 });
    contentView->setFont(Gfx::Font::system(14));
    contentView->setBackgroundColor(Gfx::Color::whiteColor());
    contentView->layer().setCornerRadius(5);
    view()->addSubview(contentView);

    qqField = UI::TextField::make(Gfx::Rect { 15, contentView->frame().maxY() + 15, w - 30, 44 });
    qqField->setFont(Gfx::Font::system(14));
    qqField->setBackgroundColor(Gfx::Color::whiteColor());
    qqField->setPlaceholder(Fnd::Str(suggestConverted("QQ号（选填）")));
    view()->addSubview(qqField);

    submitBtn = DetailViews::button(view().get(), { 15, qqField->frame().maxY() + 30, w - 30, 44 }, Fnd::Str(suggestConverted("提交")),
        Gfx::Font::system(16), 0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->submit();
        });
    submitBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    DetailViews::round(*submitBtn, 22);
    getQuestionType();
}

// Runs after the form is laid out, so the form can be used while the request is under way or when
// it fails. The reply may outlive the screen, hence the weak reference.
void AppSuggestVC::getQuestionType()
{
    std::weak_ptr<AppSuggestVC> weak = sharedAs<AppSuggestVC>();
    MsgApi::getSuggestQuestionType(
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (ToolClass::dataChangeString(reply["state"]) != "ok") {
                ToolClass::showMessage(Fnd::Str(suggestConverted(ToolClass::dataChangeString(reply["msg"]))));
                return;
            }
            // Replaces the earlier categories, so a second call doesn't double them. Data that is
            // not an array leaves the list empty, and entries that are not objects are dropped.
            self->cateAry.clear();
            if (reply["data"].isArray())
                for (const auto& entry : reply["data"].items())
                    if (entry.isObject())
                        self->cateAry.push_back(entry);
            self->showCategories();
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void AppSuggestVC::showCategories()
{
    // The old buttons leave the view before the vector lets go of them; otherwise they would stay
    // visible under the new row.
    for (const auto& button : cateBtns)
        button->removeFromSuperview();
    cateBtns.clear();
    // The width below divides by the number of categories and subtracts one from an unsigned size,
    // so an empty list must stop here.
    if (cateAry.empty())
        return;
    const double w = UI::Screen::main().width();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    // The buttons share the width between 15-point margins with gaps of 10. On a screen 375 wide,
    // four categories get (375 - 30 - 30) / 4 = 78.75 each.
    const double width = (w - 30 - 10 * static_cast<double>(cateAry.size() - 1)) / static_cast<double>(cateAry.size());
    std::weak_ptr<AppSuggestVC> weak = sharedAs<AppSuggestVC>();
    for (std::size_t i = 0; i < cateAry.size(); ++i) {
        auto button = DetailViews::button(view().get(), { 15 + static_cast<double>(i) * (width + 10), top + categoryTop, width, 34 },
            Fnd::Str(suggestConverted(ToolClass::dataChangeString(cateAry[i]["name"]))), Gfx::Font::system(13), 0x232323, [weak, i] {
                if (auto self = weak.lock())
                    self->selectCategory(i);
            });
        button->setBackgroundColor(Gfx::Color::whiteColor());
        DetailViews::round(*button, 17);
        cateBtns.push_back(button);
    }
}

void AppSuggestVC::selectCategory(std::size_t index)
{
    if (index >= cateAry.size())
        return;
    // Only the id is kept for submit; the loop then repaints every button, which also clears the
    // highlight of an earlier pick.
    cateId = Fnd::Str(ToolClass::dataChangeString(cateAry[index]["id"]));
    for (std::size_t i = 0; i < cateBtns.size(); ++i) {
        cateBtns[i]->setBackgroundColor(i == index ? ToolClass::colorWithHex(0x288DFF) : Gfx::Color::whiteColor());
        cateBtns[i]->setTitleColor(i == index ? Gfx::Color::whiteColor() : ToolClass::colorWithHex(0x232323));
    }
}

// The form checks nothing itself: cateId is still nil if no category was picked, and it goes out
// like that.
void AppSuggestVC::submit()
{
    std::weak_ptr<AppSuggestVC> weak = sharedAs<AppSuggestVC>();
    MsgApi::submitSuggest(contentView->text(), qqField->text(), cateId,
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // The server's message is shown for acceptance and refusal alike; only "ok" closes the
            // form, so a refused text stays there to be edited.
            ToolClass::showMessage(Fnd::Str(suggestConverted(ToolClass::dataChangeString(reply["msg"]))));
            if (ToolClass::dataChangeString(reply["state"]) == "ok")
                self->back();
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

OPEN_SCREEN_WITH(appSuggest, AppSuggestVC, []() -> std::shared_ptr<BaseVC> { return AppSuggestVC::make(); })
