// The floor of the client's web pictures: a plain WebKitGTK view in an offscreen GTK window, as a
// minimal embedder has it, showing one page at 2 pixels per point. The window's pixels live in
// memory (its "create-surface"), and each time the window reports damage the embedder takes the
// picture: one copy into a buffer it keeps. From `warm-up` seconds after the page's first picture
// (the first damage after its commit) it counts the pictures and this process's CPU time for
// `measure` seconds and prints
//   "pictures N cpu_ms C copy_ms K"
// (K: the main thread's CPU time in the copies) then exits.
//
// Usage: plain_web_view_floor WIDTH HEIGHT WARMUP MEASURE [sound]; stdin gives three lines: the
// page's address, the proxy's address (it may carry credentials, so it never goes on the command
// line) and the PEM file of the one CA whose certificates the page's host may use.
//
// With "sound" the view is in a plain GTK window (WebKit loads no media in an offscreen one): once
// the page has loaded and set `soundReady`, it waits WARMUP seconds, sends the view Return, prints
//   "key_ns K"
// (the steady clock when the key was sent) and runs MEASURE seconds more for the sound to play.

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>

namespace {

struct FloorView {
    WebKitWebContext* context { nullptr };
    WebKitWebView* view { nullptr };
    GtkWidget* window { nullptr };
    GTlsCertificate* authority { nullptr };
    std::string host;
    guint16 port { 443 };
    int scale { 2 };
    bool damaged { false };
    bool committed { false };
    // When the window first took damage after the page's commit.
    std::optional<std::chrono::steady_clock::time_point> firstPicture;
    bool finished { false };
    bool failed { false };
};

cairo_surface_t* floorCreateSurface(GdkWindow*, gint width, gint height, FloorView* floor)
{
    cairo_surface_t* surface
        = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * floor->scale, height * floor->scale);
    cairo_surface_set_device_scale(surface, floor->scale, floor->scale);
    return surface;
}

gboolean floorDamage(GtkWidget*, GdkEvent*, FloorView* floor)
{
    floor->damaged = true;
    if (floor->committed && !floor->firstPicture)
        floor->firstPicture = std::chrono::steady_clock::now();
    return FALSE;
}

void floorLoadChanged(WebKitWebView*, WebKitLoadEvent event, FloorView* floor)
{
    if (event == WEBKIT_LOAD_COMMITTED)
        floor->committed = true;
    if (event == WEBKIT_LOAD_FINISHED)
        floor->finished = true;
}

gboolean floorLoadFailed(WebKitWebView*, WebKitLoadEvent, char*, GError*, FloorView* floor)
{
    floor->failed = true;
    return FALSE;
}

// The page's host is trusted only with a certificate the given CA signed for it.
gboolean floorTlsErrors(
    WebKitWebView* view, char* uri, GTlsCertificate* certificate, GTlsCertificateFlags, FloorView* floor)
{
    GSocketConnectable* identity = g_network_address_new(floor->host.c_str(), floor->port);
    GTlsCertificateFlags problems = g_tls_certificate_verify(certificate, identity, floor->authority);
    g_object_unref(identity);
    if (problems != 0) {
        floor->failed = true;
        return FALSE;
    }
    webkit_web_context_allow_tls_certificate_for_host(floor->context, certificate, floor->host.c_str());
    webkit_web_view_load_uri(view, uri);
    return TRUE;
}

double floorThreadCpuSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double floorCpuSeconds()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

gboolean floorExpire(gpointer expired)
{
    *static_cast<bool*>(expired) = true;
    return G_SOURCE_REMOVE;
}

// Turns GLib's loop (waiting in it, as an embedder's loop does) until `done` or `seconds` pass;
// the pictures taken meanwhile, and the CPU time of their copies added to `copying`.
template <class Done> int floorRun(FloorView& floor, cairo_surface_t* picture, double seconds, Done done, double* copying = nullptr)
{
    bool expired = false;
    guint timeout = g_timeout_add(static_cast<guint>(seconds * 1000), &floorExpire, &expired);
    int pictures = 0;
    while (!done() && !expired) {
        g_main_context_iteration(nullptr, TRUE);
        if (!floor.damaged)
            continue;
        floor.damaged = false;
        cairo_surface_t* surface = gtk_offscreen_window_get_surface(GTK_OFFSCREEN_WINDOW(floor.window));
        if (!surface)
            continue;
        double before = floorThreadCpuSeconds();
        cairo_t* cr = cairo_create(picture);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(picture);
        if (copying)
            *copying += floorThreadCpuSeconds() - before;
        ++pictures;
    }
    if (!expired)
        g_source_remove(timeout);
    return pictures;
}

// Turns GLib's loop for `seconds`.
void floorWait(double seconds)
{
    bool expired = false;
    g_timeout_add(static_cast<guint>(seconds * 1000), &floorExpire, &expired);
    while (!expired)
        g_main_context_iteration(nullptr, TRUE);
}

void floorAnswer(GObject* view, GAsyncResult* result, gpointer answer)
{
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
    *static_cast<int*>(answer) = value && jsc_value_to_boolean(value) ? 1 : 0;
    if (value)
        g_object_unref(value);
}

// Whether the page set `soundReady` within 30 s.
bool floorSoundReady(FloorView& floor)
{
    for (int tries = 0; tries < 300; ++tries) {
        int answer = -1;
        webkit_web_view_evaluate_javascript(floor.view, "window.soundReady === true", -1, nullptr, nullptr, nullptr, &floorAnswer, &answer);
        while (answer < 0)
            g_main_context_iteration(nullptr, TRUE);
        if (answer)
            return true;
        floorWait(0.1);
    }
    return false;
}

// Return, pressed and released, as the window would hand it to the view.
void floorSendReturn(GtkWidget* widget)
{
    for (GdkEventType type : { GDK_KEY_PRESS, GDK_KEY_RELEASE }) {
        GdkEvent* event = gdk_event_new(type);
        event->any.window = static_cast<GdkWindow*>(g_object_ref(gtk_widget_get_window(widget)));
        gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        event->key.keyval = GDK_KEY_Return;
        GdkKeymapKey* keys = nullptr;
        gint count = 0;
        if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), GDK_KEY_Return, &keys, &count)
            && count > 0)
            event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
        g_free(keys);
        event->key.string = static_cast<char*>(g_malloc0(1));
        gtk_widget_event(widget, event);
        gdk_event_free(event);
    }
}

}

int main(int argc, char** argv)
{
    bool sound = argc == 6 && std::strcmp(argv[5], "sound") == 0;
    if (argc != 5 && !sound) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT WARMUP MEASURE [sound] < page, proxy and CA lines\n", argv[0]);
        return 2;
    }
    int width = std::atoi(argv[1]);
    int height = std::atoi(argv[2]);
    double warmUp = std::atof(argv[3]);
    double measure = std::atof(argv[4]);
    std::string page, proxy, authority;
    if (!std::getline(std::cin, page) || !std::getline(std::cin, proxy) || !std::getline(std::cin, authority))
        return 2;
    if (!gtk_init_check(nullptr, nullptr))
        return 3;

    FloorView floor;
    GUri* address = g_uri_parse(page.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!address)
        return 2;
    floor.host = g_uri_get_host(address);
    floor.port = static_cast<guint16>(g_uri_get_port(address) > 0 ? g_uri_get_port(address) : 443);
    g_uri_unref(address);
    floor.authority = g_tls_certificate_new_from_file(authority.c_str(), nullptr);
    if (!floor.authority)
        return 2;

    GdkDisplay* display = gdk_display_get_default();
    if (GDK_IS_X11_DISPLAY(display))
        gdk_x11_display_set_window_scale(display, floor.scale);
    else
        floor.scale = gdk_window_get_scale_factor(gdk_get_default_root_window());

    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new_ephemeral();
    WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy.c_str(), nullptr);
    webkit_website_data_manager_set_network_proxy_settings(manager, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
    webkit_network_proxy_settings_free(settings);
    floor.context = webkit_web_context_new_with_website_data_manager(manager);
    WebKitSettings* viewSettings = webkit_settings_new();
    webkit_settings_set_hardware_acceleration_policy(viewSettings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    floor.view = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", floor.context, "settings", viewSettings, nullptr));
    g_object_unref(viewSettings);

    floor.window = sound ? gtk_window_new(GTK_WINDOW_TOPLEVEL) : gtk_offscreen_window_new();
    gtk_container_add(GTK_CONTAINER(floor.window), GTK_WIDGET(floor.view));
    gtk_widget_set_size_request(GTK_WIDGET(floor.view), width, height);
    gtk_widget_show_all(floor.window);
    if (sound) {
        g_signal_connect(floor.view, "load-failed-with-tls-errors", G_CALLBACK(floorTlsErrors), &floor);
        webkit_web_view_load_uri(floor.view, page.c_str());
        int status = 1;
        if (floorSoundReady(floor)) {
            floorWait(warmUp);
            gtk_widget_grab_focus(GTK_WIDGET(floor.view));
            auto key = std::chrono::steady_clock::now();
            floorSendReturn(GTK_WIDGET(floor.view));
            std::printf("key_ns %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(key.time_since_epoch()).count()));
            std::fflush(stdout);
            floorWait(measure);
            status = 0;
        }
        gtk_widget_destroy(floor.window);
        g_object_unref(floor.context);
        g_object_unref(manager);
        g_object_unref(floor.authority);
        return status;
    }
    g_signal_connect(gtk_widget_get_window(floor.window), "create-surface", G_CALLBACK(floorCreateSurface), &floor);
    g_signal_connect(floor.window, "damage-event", G_CALLBACK(floorDamage), &floor);
    g_signal_connect(floor.view, "load-changed", G_CALLBACK(floorLoadChanged), &floor);
    g_signal_connect(floor.view, "load-failed", G_CALLBACK(floorLoadFailed), &floor);
    g_signal_connect(floor.view, "load-failed-with-tls-errors", G_CALLBACK(floorTlsErrors), &floor);
    webkit_web_view_load_uri(floor.view, page.c_str());

    cairo_surface_t* picture
        = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * floor.scale, height * floor.scale);
    cairo_surface_set_device_scale(picture, floor.scale, floor.scale);
    floorRun(floor, picture, 30, [&] { return floor.finished || floor.failed; });
    int status = 1;
    if (floor.finished && !floor.failed) {
        double since = floor.firstPicture
            ? std::chrono::duration<double>(std::chrono::steady_clock::now() - *floor.firstPicture).count()
            : 0;
        if (warmUp > since)
            floorRun(floor, picture, warmUp - since, [] { return false; });
        double cpu = floorCpuSeconds();
        double copying = 0;
        int pictures = floorRun(floor, picture, measure, [] { return false; }, &copying);
        cpu = floorCpuSeconds() - cpu;
        std::printf("pictures %d cpu_ms %.3f copy_ms %.3f\n", pictures, cpu * 1000, copying * 1000);
        std::fflush(stdout);
        status = pictures > 0 ? 0 : 1;
    }
    cairo_surface_destroy(picture);
    gtk_widget_destroy(floor.window);
    g_object_unref(floor.context);
    g_object_unref(manager);
    g_object_unref(floor.authority);
    return status;
}
