/*
 * Declares a table of function pointers through which the engine calls WebKitGTK and its companion
 * libraries, so that the program need not link against them for these calls. One macro list names
 * the functions and is expanded twice: here into the struct's members, and in WebKitLibrary.cpp
 * into the strings to look up. The two meet by position, as load copies the addresses found over
 * the whole struct. The headers included here supply the types, enums and signatures at compile
 * time; the addresses come only at run time, so load must have succeeded before a call goes
 * through the table.
 */
#pragma once

// Only the .cpp files of platform/web include this: it brings WebKitGTK's and GTK's headers.
#define G_DISABLE_CAST_CHECKS 1
// gtk_widget_set_double_buffered is deprecated, not gone: GTK 3 keeps it for toplevel windows.
#define GDK_DISABLE_DEPRECATION_WARNINGS 1
#include <webkit2/webkit2.h>

#include <string>

// From <gdk/gdkx.h>, which brings X11's macros.
extern "C" void gdk_x11_display_set_window_scale(GdkDisplay* display, gint scale);

namespace Web {

// The WebKitGTK, GTK, GDK and GObject functions the engine calls, loaded (dlopen of
// libwebkit2gtk-4.1.so.0, which brings GTK and GLib) when the first page is shown, so the
// client starts without them. Called as `lib.webkit_web_view_load_uri(...)`.
struct WebKitLibrary {
// The single list of functions: adding F(name) here gives both the member and the name that load
// looks up, with nothing else to edit. Each name must be declared by the headers above, or by hand
// as gdk_x11_display_set_window_scale is, and may stand here once, since a second entry would
// declare the same member twice. The order of the entries is free. Every line but the last ends in
// a backslash. GLib also defines g_object_ref as a function-like macro, so callers write
// (lib.g_object_ref)(object): the parentheses keep the macro from expanding in place of the
// member.
#define WEB_WEBKIT_FUNCTIONS(F)                                                                                        \
    F(gtk_init_check) F(gtk_container_add)                                                                          \
    F(gtk_widget_show_all) F(gtk_widget_set_size_request) F(gtk_window_resize) F(gtk_widget_destroy)                  \
    F(gtk_widget_get_window) F(gtk_widget_event) F(gtk_widget_grab_focus) F(gtk_widget_queue_draw)                     \
    F(gdk_event_new) F(gdk_event_free) F(gdk_event_set_device) F(gdk_display_get_default)                              \
    F(gdk_display_get_default_seat) F(gdk_seat_get_pointer) F(gdk_seat_get_keyboard) F(gdk_unicode_to_keyval)         \
    F(gdk_keymap_get_for_display) F(gdk_keymap_get_entries_for_keyval)                                                \
    F(g_signal_connect_data) F(g_signal_handlers_disconnect_matched) F(g_object_ref) F(g_object_unref) F(g_object_get) \
    F(g_object_new) F(g_free) F(g_error_free) F(g_list_free) F(g_bytes_new) F(g_bytes_unref)                          \
    F(webkit_web_context_new_with_website_data_manager) F(webkit_website_data_manager_get_type)                        \
    F(webkit_website_data_manager_set_network_proxy_settings) F(webkit_network_proxy_settings_new)                     \
    F(webkit_network_proxy_settings_free) F(webkit_network_proxy_settings_add_proxy_for_scheme)                        \
    F(webkit_web_context_set_sandbox_enabled)                                                                          \
    F(webkit_web_context_allow_tls_certificate_for_host) F(webkit_website_data_manager_get_cookie_manager)             \
    F(webkit_cookie_manager_set_persistent_storage) F(webkit_web_context_set_cache_model)                             \
    F(webkit_settings_new) F(webkit_settings_set_hardware_acceleration_policy)                                         \
    F(webkit_settings_set_minimum_font_size) F(webkit_settings_set_javascript_can_open_windows_automatically)          \
    F(webkit_settings_set_enable_javascript) F(webkit_settings_set_enable_page_cache) F(webkit_web_view_get_type)      \
    F(webkit_settings_get_all_features) F(webkit_feature_list_get_length) F(webkit_feature_list_get)                 \
    F(webkit_feature_get_identifier) F(webkit_feature_list_unref) F(webkit_settings_set_feature_enabled)           \
    F(webkit_web_view_get_settings)                                                                                   \
    F(webkit_web_view_load_request)                                                                                    \
    F(webkit_uri_request_new) F(webkit_uri_request_get_uri) F(webkit_uri_request_get_http_headers)                     \
    F(webkit_uri_request_get_http_method) F(soup_message_headers_replace) F(soup_message_headers_get_one)              \
    F(webkit_web_view_load_html) F(webkit_web_view_reload) F(webkit_web_view_stop_loading) F(webkit_web_view_go_back) \
    F(webkit_web_view_go_forward) F(webkit_web_view_get_back_forward_list) F(webkit_back_forward_list_get_back_list)  \
    F(webkit_back_forward_list_get_forward_list) F(webkit_back_forward_list_get_current_item)                        \
    F(webkit_back_forward_list_item_get_uri) F(webkit_back_forward_list_item_get_original_uri)                        \
    F(webkit_back_forward_list_item_get_title) F(webkit_web_view_evaluate_javascript)                                 \
    F(webkit_web_view_evaluate_javascript_finish) F(jsc_value_to_json) F(jsc_value_to_string)                         \
    F(jsc_value_is_undefined) F(webkit_web_view_get_uri) F(webkit_web_view_get_title)                                 \
    F(webkit_web_view_get_estimated_load_progress) F(webkit_web_view_terminate_web_process)                                 \
    F(webkit_web_view_get_user_content_manager) F(webkit_web_view_get_context) F(webkit_policy_decision_use)          \
    F(webkit_policy_decision_ignore) F(webkit_navigation_policy_decision_get_navigation_action)                       \
    F(webkit_navigation_action_get_request) F(webkit_navigation_action_get_navigation_type)                           \
    F(webkit_navigation_action_is_redirect) F(webkit_response_policy_decision_is_main_frame_main_resource)            \
    F(webkit_policy_decision_use_with_policies) F(webkit_website_policies_get_type)                                   \
    F(webkit_script_dialog_get_dialog_type)                                                                           \
    F(webkit_script_dialog_get_message) F(webkit_script_dialog_ref) F(webkit_script_dialog_unref)                     \
    F(webkit_script_dialog_close) F(webkit_script_dialog_confirm_set_confirmed) F(webkit_user_content_manager_new)    \
    F(webkit_user_content_manager_register_script_message_handler_in_world) F(webkit_user_content_manager_add_script) \
    F(webkit_user_content_manager_remove_all_scripts) F(webkit_user_script_new) F(webkit_user_script_new_for_world)   \
    F(webkit_user_script_unref) F(webkit_javascript_result_get_js_value) F(g_quark_to_string) F(g_malloc0) F(webkit_web_view_load_uri)     \
    F(g_type_register_static_simple) F(g_signal_emit_by_name) F(g_strdup) F(webkit_input_method_context_get_type)   \
    F(webkit_web_view_set_input_method_context) F(gdk_window_get_cursor) F(gdk_cursor_new_from_name)   \
    F(webkit_web_resource_get_uri) F(g_type_name) F(gdk_x11_display_set_window_scale) F(gtk_container_remove) F(g_object_notify) F(webkit_web_view_get_main_resource) F(gdk_window_get_scale_factor)   \
    F(gdk_get_default_root_window) F(webkit_download_cancel) F(webkit_download_get_request)                          \
    F(g_type_class_peek) F(gtk_widget_get_type) F(gtk_window_get_type) F(gtk_bin_get_child) F(gtk_widget_get_visible) \
    F(gtk_widget_get_preferred_width) F(gtk_widget_get_preferred_height) F(gtk_widget_get_preferred_size)             \
    F(gtk_widget_size_allocate) F(gtk_widget_set_allocation) F(gtk_widget_get_allocation) F(gtk_widget_get_realized)  \
    F(gtk_widget_set_realized) F(gtk_widget_get_events) F(gtk_widget_get_visual) F(gtk_widget_set_window)             \
    F(gtk_widget_register_window) F(gtk_widget_set_parent_window) F(gtk_widget_map) F(gdk_window_new)                \
    F(gdk_window_move_resize) F(gtk_widget_set_double_buffered) F(gtk_widget_draw)

// Gives each member the exact type of the function it is named after. F(gtk_widget_show_all)
// becomes a member gtk_widget_show_all of type void (*)(GtkWidget*), so a call with wrong
// arguments fails to compile, and a variadic function such as g_object_new stays variadic. The
// leading :: names the global function, not the member being declared. decltype does not evaluate
// its operand, so no reference to the library's symbol is left for the linker to resolve. The null
// default is what a member holds until load has filled the table.
#define WEB_WEBKIT_MEMBER(name) decltype(&::name) name = nullptr;
    // Members stand in list order, which is what lets load copy the addresses as one block:
    // gtk_init_check is name 0, address 0 and the first member, gtk_container_add is number 1 and
    // the second. Keep the struct to these pointers alone. Another data member or a virtual
    // function would change its size and stop the build at load's static_assert, while a static
    // function such as load takes no room in it.
    WEB_WEBKIT_FUNCTIONS(WEB_WEBKIT_MEMBER)
#undef WEB_WEBKIT_MEMBER

    // The loaded library, or null with the reason in `error`. Loads once; main thread.
    static const WebKitLibrary* load(std::string* error);
};

}
