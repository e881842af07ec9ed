#pragma once

namespace Web {

// What the engine adds to every frame of a page for its sound. GStreamer's PulseAudio sink makes
// an audio element's stream when the element has loaded, and the first play of a stream that
// never played begins with as much silence as the stream waited (the time the page has been
// open, for a sound loaded with the page); a stream that has played and was paused does not. So
// an element is played muted, as it loads or after a seek before the page first played it, until
// its sound moves, and paused again: nothing is fetched again, and the page does not see the
// events of that start.
class WebKitPageSound {
public:
    // A script for the page's own world, run at each frame's start.
    static const char* userScript();
};

}
