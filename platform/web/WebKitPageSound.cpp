#include "platform/web/WebKitPageSound.h"

namespace Web {

const char* WebKitPageSound::userScript()
{
    // `started`: elements whose stream has played; `fresh`: elements loading again by the script,
    // whose load's events the page does not see until that load is done.
    return R"JS((function () {
if (!window.HTMLMediaElement) return;
var proto = HTMLMediaElement.prototype, play = proto.play, load = proto.load;
var started = new WeakSet(), fresh = new WeakSet();
var hidden = ['emptied', 'abort', 'loadstart', 'progress', 'suspend', 'stalled', 'waiting', 'durationchange',
    'loadedmetadata', 'loadeddata', 'canplay', 'canplaythrough', 'timeupdate', 'seeking', 'seeked', 'ratechange'];
function watch(target) {
    hidden.concat(['playing']).forEach(function (name) {
        target.addEventListener(name, function (event) {
            var element = event.target;
            if (!(element instanceof HTMLMediaElement)) return;
            if (name === 'playing') { started.add(element); return; }
            if (!fresh.has(element)) return;
            event.stopImmediatePropagation();
            if (name === 'canplaythrough') fresh.delete(element);
        }, true);
    });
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
proto.play = function () {
    var element = this;
    if (!started.has(element) && element.paused && !element.srcObject && element.readyState !== element.HAVE_NOTHING) {
        started.add(element);
        var at = element.currentTime, rate = element.playbackRate;
        fresh.add(element);
        setTimeout(function () { fresh.delete(element); }, 10000);
        load.call(element);
        if (at) element.currentTime = at;
        element.playbackRate = rate;
    }
    var result = play.apply(element, arguments);
    result.catch(function () { if (element.paused) started.delete(element); });
    return result;
};
})();)JS";
}

}
