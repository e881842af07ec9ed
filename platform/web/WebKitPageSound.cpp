#include "platform/web/WebKitPageSound.h"

namespace Web {

const char* WebKitPageSound::userScript()
{
    // `starting`: elements playing muted for their stream's start, each with the events of that
    // start not yet dispatched; until they have been, the start's events are the script's and the
    // page does not see them. `begun`: elements the script started, with the time the page had
    // them at; their playback events are the script's until the page asks them to play (`asked`):
    // the engine may still tell of a start once it is over, such as the end a short sound reached
    // while it played.
    return R"JS((function () {
if (!window.HTMLMediaElement) return;
var proto = HTMLMediaElement.prototype, play = proto.play, pause = proto.pause, load = proto.load;
var starting = new WeakMap(), played = new WeakSet(), streamed = new Set();
var begun = new WeakMap(), asked = new WeakMap(), cut = new WeakMap();
var quiet = { volumechange: 1, play: 1, playing: 1, waiting: 1, timeupdate: 1, pause: 1, ended: 1 };
// `moved`: elements the page set a time of. `seeks`: each element's seek under way, the page's or
// not; one the page did not ask for of an element the script started (the engine's, or the
// script's before the page's first play) is the script's, and the page sees only its own seek's
// events and the first timeupdate after its seeking.
var moved = new WeakSet(), seeks = new WeakMap();
function hear(event) {
    var element = event.target, start = starting.get(element), type = event.type, seek = seeks.get(element);
    if (!event.isTrusted || !(element instanceof HTMLMediaElement)) return;
    if (type === 'seeking' && (!seek || seek.event !== event)) {
        seek = { event: event, page: moved.has(element) || !begun.has(element), update: null };
        seeks.set(element, seek);
        moved.delete(element);
    }
    if (seek && (type === 'seeking' || type === 'seeked' || type === 'timeupdate')) {
        if (type === 'timeupdate' && seek.page && !seek.update) seek.update = event;
        if (type === 'seeked') seeks.delete(element);
        if (seek.page && type !== 'timeupdate' || seek.update === event) return;
        if (!seek.page) {
            event.stopImmediatePropagation();
            // A play the engine refused leaves the element where the page had it, as after its seek.
            if (type === 'seeked') loaded(event);
            return;
        }
    }
    if (type === 'seeking' || type === 'seeked') return;
    if (!quiet[type]) return;
    // After the pause of a play the page cut short (before it began), what the engine still tells
    // of the start (its time's move, its end) is the script's, until the page's next play begins.
    var late = cut.get(element);
    if (late && !start) {
        if (type === 'pause') late.told = true;
        else if (type === 'play' && late.told) cut.delete(element);
        else if (late.told && (type === 'timeupdate' || type === 'ended')) {
            event.stopImmediatePropagation();
            return;
        }
    }
    // Once the page saw the element end, its seeks are the page's.
    if (type === 'ended' && asked.has(element) && !start) {
        begun.delete(element);
        return;
    }
    if (!start) {
        // A volume is the page's to change.
        if (type !== 'volumechange' && begun.has(element) && !asked.has(element)) event.stopImmediatePropagation();
        return;
    }
    event.stopImmediatePropagation();
    if (start.owed[type] > 0) --start.owed[type];
    settle(element, start);
}
function settle(element, start) {
    if (start.done && !start.owed.volumechange && !start.owed.pause) starting.delete(element);
}
// A stream made (the element loaded) or flushed (a seek) before the page played it starts now.
function loaded(event) {
    var element = event.target;
    if (!(element instanceof HTMLMediaElement)) return;
    if (event.type === 'loadstart') {
        played.delete(element);
        starting.delete(element);
        begun.delete(element);
        seeks.delete(element);
        moved.delete(element);
        cut.delete(element);
        return;
    }
    // A video's poster would give way to its picture: it is left as it is, as are elements that
    // play by themselves, MediaSource streams and elements at their end (a play seeks them first).
    if (!element.paused || element.ended || element.autoplay || element.poster || element.srcObject || played.has(element)
        || streamed.has(element.currentSrc) || starting.has(element)) return;
    var start = { muted: element.muted, at: element.currentTime, since: 0, done: false, owed: { volumechange: 0, pause: 0 }, waiting: [] };
    starting.set(element, start);
    begun.set(element, start.at);
    asked.delete(element);
    if (!start.muted) {
        element.muted = true;
        ++start.owed.volumechange;
    }
    // The engine may keep the play's promise once a short sound reached its end: such a start
    // ends there.
    play.call(element).then(function () { start.since = Date.now(); }, function () { finish(element, start); });
    (function wait() {
        if (start.done || starting.get(element) !== start) return;
        if ((start.since && (element.currentTime > start.at || Date.now() - start.since > 1000)) || element.ended)
            finish(element, start);
        else
            setTimeout(wait, 10);
    })();
}
// Ends a start: the element paused, its volume as the page left it.
function finish(element, start) {
    if (start.done) return;
    start.done = true;
    if (!element.paused) {
        pause.call(element);
        ++start.owed.pause;
    }
    if (!start.muted) {
        element.muted = false;
        ++start.owed.volumechange;
    }
    settle(element, start);
    start.waiting.forEach(function (call) { call(); });
}
function watch(target) {
    Object.keys(quiet).concat(['seeking', 'seeked']).forEach(function (name) { target.addEventListener(name, hear, true); });
    ['loadstart', 'loadeddata', 'seeked'].forEach(function (name) { target.addEventListener(name, loaded, true); });
}
watch(window);
// Elements made by script may never be in the document: they are watched from the start.
function watched(element) { if (element instanceof HTMLMediaElement) watch(element); return element; }
var createElement = Document.prototype.createElement;
Document.prototype.createElement = function () { return watched(createElement.apply(this, arguments)); };
if (window.Audio) {
    var NativeAudio = window.Audio;
    var Audio = function Audio(src) { return watched(arguments.length ? new NativeAudio(src) : new NativeAudio()); };
    Audio.prototype = NativeAudio.prototype;
    window.Audio = Audio;
}
// A MediaSource's element is left as it is.
if (window.MediaSource && window.URL && URL.createObjectURL) {
    var createObjectURL = URL.createObjectURL;
    URL.createObjectURL = function (object) {
        var url = createObjectURL.apply(this, arguments);
        if (object instanceof MediaSource) streamed.add(url);
        return url;
    };
}
// The page's play waits for a start to end (its gesture is the document's by then); its pause
// or load ends a start first. A new load drops some of the events still to come: a start's last
// events are those before the load's own. An element the engine played is the page's from then
// on.
// A play the engine refuses asks nothing of the element; one the page's pause or load cut short
// still did.
proto.play = function () {
    var element = this, start = starting.get(element), args = arguments, ask = {};
    asked.set(element, ask);
    // A start whose own play has not begun (its download stalled) would hold the page's for good.
    if (start && !start.done && !start.since)
        finish(element, start);
    if (!start || start.done)
        return playing(element, ask, args);
    return new Promise(function (resolve, reject) {
        start.waiting.push(function () { playing(element, ask, args).then(resolve, reject); });
    });
};
// An element whose start reached its end is first brought back to where the page had it (the
// engine would seek it to its beginning).
function playing(element, ask, args) {
    if (begun.has(element) && element.ended) time.set.call(element, begun.get(element));
    var result = play.apply(element, args);
    result.then(function () { played.add(element); }, function (error) {
        if (error && error.name === 'NotAllowedError' && asked.get(element) === ask) asked.delete(element);
    });
    return result;
}
var time = Object.getOwnPropertyDescriptor(proto, 'currentTime');
Object.defineProperty(proto, 'currentTime', { configurable: true, enumerable: time.enumerable, get: time.get,
    set: function (value) {
        moved.add(this);
        time.set.call(this, value);
        if (begun.has(this)) begun.set(this, time.get.call(this));
    } });
if (proto.fastSeek) {
    var fastSeek = proto.fastSeek;
    proto.fastSeek = function () { moved.add(this); return fastSeek.apply(this, arguments); };
}
[['pause', pause], ['load', load]].forEach(function (method) {
    proto[method[0]] = function () {
        var start = starting.get(this);
        if (start) finish(this, start);
        if (method[1] === pause && begun.has(this) && asked.has(this) && !played.has(this) && !this.paused)
            cut.set(this, { told: false });
        return method[1].apply(this, arguments);
    };
});
})();)JS";
}

}
