#include "payment/PayDoVC.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"

PayDoVC::PayDoVC() = default;
PayDoVC::~PayDoVC() = default;

void PayDoVC::viewDidLoad() { BaseVC::viewDidLoad(); }
void PayDoVC::viewWillAppear(bool animated) { BaseVC::viewWillAppear(animated); }
void PayDoVC::viewWillDisappear(bool animated) { UI::ViewController::viewWillDisappear(animated); }
void PayDoVC::dealloc() { BaseVC::dealloc(); }

void PayDoVC::payCallBack(const Fnd::Json& result)
{
    if (auto receiver = delegate.lock())
        receiver->payData(result);
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void PayDoVC::back()
{
    payCallBack(Fnd::Json::object({ { "state", backState } }));
}

void PayDoVC::reLoadWeb() { }
void PayDoVC::closeVC() { dismissViewController(false); }
void PayDoVC::dismiss() { }
void PayDoVC::addFailedView() { }
void PayDoVC::didReceiveScriptMessage(UI::UserContentController&, const UI::ScriptMessage&) { }
void PayDoVC::decidePolicyForNavigationAction(UI::WebView&, const UI::NavigationAction&, DecisionHandler decisionHandler)
{
    decisionHandler(UI::NavigationActionPolicy::Allow);
}
void PayDoVC::didStartProvisionalNavigation(UI::WebView&) { }
void PayDoVC::didFailProvisionalNavigation(UI::WebView&, const UI::WebError&) { }
void PayDoVC::didCommitNavigation(UI::WebView&) { }
void PayDoVC::didFinishNavigation(UI::WebView&) { }
void PayDoVC::didFailNavigation(UI::WebView&, const UI::WebError&) { }
