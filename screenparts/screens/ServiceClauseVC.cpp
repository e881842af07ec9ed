/*
 * Loads an HTML page from the app bundle into a web view placed under the navigation bar. The web
 * view is created and added before the file is read, so a missing page leaves it empty and writes
 * a log line.
 */
#include "screenparts/screens/ServiceClauseVC.h"

#include "kernel/texts/LanguageManage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"

void ServiceClauseVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    const auto& texts = LanguageManage::shared().loginTextData;
    setTitle(texts && texts->size() > 29 ? Fnd::Str(texts->at(29)) : Fnd::Str(""));

    auto& screen = UI::Screen::main();
    double top = screen.statusBarHeight() + 44;
    m_web = UI::WebView::make({ 0, top, screen.width(), screen.height() - top });
    view()->addSubview(m_web);

    auto& bundle = Fnd::Bundle::main();
    Fnd::Str path = bundle.pathForResource("agreement", "html");
    std::optional<std::string> html = path.isNil() ? std::nullopt : bundle.readFile("agreement.html");
    if (!html) {
        Fnd::log("ServiceClauseVC: the agreement file is missing");
        return;
    }
    std::string base = "file://" + bundle.bundlePath().string();
    // The closing slash marks the bundle path as a folder. Without it, relative links in the page
    // would resolve against the parent folder, because URL resolution drops the last path part.
    if (base.empty() || base.back() != '/')
        base += '/';
    m_web->loadHTMLString(std::move(*html), base);
}

void ServiceClauseVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Repeated on each appearance, since another screen may have hidden the bar meanwhile.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
}
