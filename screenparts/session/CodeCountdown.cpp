/*
 * Requests a verification code and runs the wait before the next one. An "ok" reply makes request
 * start a repeating one-second timer and block the button; the timer's tick leads back through the
 * screen to step, which lowers the counter, rewrites the title and finally restores the button.
 * Counters are kept by name in the Environment rather than in a screen, so a new screen with the
 * same name carries on from the current number.
 */
#include "screenparts/session/CodeCountdown.h"

#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Timer.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"

#include <map>

namespace {

// The count-down counters of the screen classes, one per class name, for the Environment's life.
class CodeCountdownCounters {
public:
    explicit CodeCountdownCounters(Fnd::Environment&) { }
    // The transparent comparator lets a string_view be looked up without first building a
    // std::string.
    std::map<std::string, int, std::less<>> counters;
    // Weak, so this table never keeps a finished timer alive.
    std::map<std::string, std::weak_ptr<Fnd::Timer>, std::less<>> running;
};

std::string codeCountdownText(std::size_t index)
{
    auto& table = LanguageManage::shared().loginTextData;
    if (!table || index >= table->size())
        return {};
    return (*table)[index];
}

}

// The first use of a name creates its counter at 59. The returned reference stays valid when other
// names are added, because std::map does not move its elements.
int& CodeCountdown::counter(std::string_view counterName)
{
    auto& counters = Fnd::Environment::current().get<CodeCountdownCounters>().counters;
    auto it = counters.find(counterName);
    if (it == counters.end())
        it = counters.emplace(std::string(counterName), initialCount).first;
    return it->second;
}

void CodeCountdown::takeOver(std::string_view counterName, const std::shared_ptr<Fnd::Timer>& timer)
{
    auto& running = Fnd::Environment::current().get<CodeCountdownCounters>().running;
    auto it = running.find(counterName);
    if (it == running.end())
        it = running.emplace(std::string(counterName), std::weak_ptr<Fnd::Timer>()).first;
    // A timer that has already gone gives null and is skipped; passing the same timer again does
    // not stop it.
    if (auto before = it->second.lock(); before && before != timer)
        before->invalidate();
    it->second = timer;
}

void CodeCountdown::showCounting(UI::Button& button, Colours colours)
{
    button.setUserInteractionEnabled(false);
    if (colours == Colours::Yellow) {
        button.setBackgroundColor(Gfx::Color::rgb(0xEAEAEA));
        button.setTitleColor(Gfx::Color::rgb(0xFFD000));
    } else if (colours == Colours::Grey) {
        button.setBackgroundColor(Gfx::Color::rgb(0xC1C1C1));
    }
}

void CodeCountdown::applyLook(UI::Button& button, Look look, const Fnd::Str& title)
{
    const auto blue = Gfx::Color::rgb(0x288DFF);
    const auto white = Gfx::Color::whiteColor();
    // Half the height makes the ends round: a button 30 high gets radius 15. A later change of
    // frame does not update it.
    const double pill = button.frame().height() / 2;
    button.setTitle(title);
    switch (look) {
    case Look::Outlined:
        button.setBackgroundColor(white);
        button.setTitleColor(blue);
        button.layer().setBorderWidth(0.5);
        button.layer().setBorderColor(blue);
        button.layer().setCornerRadius(pill);
        break;
    case Look::BlueBox:
        button.setBackgroundColor(blue);
        button.setTitleColor(white);
        button.layer().setCornerRadius(13);
        break;
    case Look::BluePill:
        button.setBackgroundColor(blue);
        button.setTitleColor(white);
        button.layer().setCornerRadius(pill);
        break;
    case Look::RedTitle:
        button.setTitleColor(Gfx::Color::rgb(0xFF0000));
        break;
    case Look::BlueTitle:
        button.setTitleColor(blue);
        break;
    }
}

void CodeCountdown::request(const Fnd::Str& mobile, const Options& options, const std::shared_ptr<UI::Button>& codeBtn,
    std::function<void(const std::shared_ptr<Fnd::Timer>&)> started, std::function<void()> tick)
{
    UserApi::getMobCode(mobile, Fnd::Str(options.isCheck),
        [options, codeBtn, started = std::move(started), tick = std::move(tick)](const Fnd::Json& reply) {
            // Any other state returns before a timer exists, so the button and counter stay as
            // they were and the user can ask again. A "msg" that is not text gives an empty toast.
            if (ToolClass::dataChangeString(reply["state"]) != "ok") {
                const auto& msg = reply["msg"];
                ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(msg.isText() ? Fnd::Str(msg.text()) : Fnd::Str()));
                return;
            }
            auto timer = Fnd::Timer::scheduled(1.0, true, tick);
            // The timer is handed over before the button is blocked, so the screen can already
            // hold it when the first tick arrives.
            if (started)
                started(timer);
            if (codeBtn)
                showCounting(*codeBtn, options.colours);
            ToolClass::showMessage(codeCountdownText(21));
        },
        [](const HTTPError& error) { Fnd::log(Fnd::format("error %@", error.message)); });
}

// Starting from 59, the first call shows 58 and the 59th reaches 0, so a full wait takes 59
// seconds. A null button skips the display work, but the counter still falls.
bool CodeCountdown::step(UI::Button* button, const std::shared_ptr<Fnd::Timer>& timer, const Options& options)
{
    int& count = counter(options.counterName);
    count -= 1;
    if (button)
        button->setTitle(Fnd::format(options.titleFormat, codeCountdownText(22), std::to_string(count)));
    if (count > 0)
        return false;
    // Refilled for the next request. The timer must stop as well, or its next tick would start
    // lowering the new count.
    count = initialCount;
    if (timer)
        timer->invalidate();
    if (button) {
        button->setUserInteractionEnabled(true);
        button->setTitle(codeCountdownText(23));
        // Undoes the colours set by showCounting; Plain never changed them, so it needs nothing
        // here.
        if (options.colours == Colours::Yellow) {
            button->setTitleColor(Gfx::Color::whiteColor());
            button->setBackgroundColor(Gfx::Color::rgb(0xFFD000));
        } else if (options.colours == Colours::Grey) {
            button->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
        }
    }
    return true;
}
