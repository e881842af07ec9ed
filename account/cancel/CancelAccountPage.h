#pragma once

class BaseVC;

// What the cancellation screens share: the converted title on the grey 0xF2F2F2 page and
// the page's metrics. Never instantiated.
class CancelAccountPage {
public:
    CancelAccountPage() = delete;

    struct Metrics {
        double top;   // under the bars: status-bar height + 44
        double x;     // design 16
        double width; // screen width - design 32
    };

    // Sets the screen's title (the text converted to the script in use) and its grey
    // background; returns the metrics.
    static Metrics setUp(BaseVC& screen, const char* title);
};
