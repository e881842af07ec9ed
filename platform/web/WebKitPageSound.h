#pragma once

namespace Web {

// What the engine adds to every frame of a page for its sound. GStreamer's PulseAudio sink makes
// an audio element's stream when the element has loaded, and the first play of that stream
// begins with as much silence as the stream waited (the time the page has been open, for a
// sound loaded with the page). So the first play of an element loaded before makes its stream
// again (a load, with the element's position, rate and events kept from the page), and the
// sound starts at once.
class WebKitPageSound {
public:
    // A script for the page's own world, run at each frame's start.
    static const char* userScript();
};

}
