#include "platform/services/MpvLibrary.h"

#include "platform/foundation/SharedLibrary.h"

#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/stream_cb.h>

#include <malloc.h>

// Every mpv function the player calls: its return type, name, parameters and arguments.
#define SVC_MPV_FUNCTIONS(F)                                                                                           \
    F(mpv_handle*, mpv_create, (void), ())                                                                             \
    F(int, mpv_initialize, (mpv_handle * handle), (handle))                                                            \
    F(void, mpv_terminate_destroy, (mpv_handle * handle), (handle))                                                    \
    F(const char*, mpv_error_string, (int error), (error))                                                             \
    F(int, mpv_set_option_string, (mpv_handle * handle, const char* name, const char* value), (handle, name, value))   \
    F(int, mpv_command_async, (mpv_handle * handle, uint64_t reply, const char** arguments),                           \
        (handle, reply, arguments))                                                                                    \
    F(int, mpv_set_property_async,                                                                                     \
        (mpv_handle * handle, uint64_t reply, const char* name, mpv_format format, void* data),                        \
        (handle, reply, name, format, data))                                                                           \
    F(int, mpv_observe_property, (mpv_handle * handle, uint64_t reply, const char* name, mpv_format format),           \
        (handle, reply, name, format))                                                                                 \
    F(mpv_event*, mpv_wait_event, (mpv_handle * handle, double timeout), (handle, timeout))                            \
    F(void, mpv_set_wakeup_callback, (mpv_handle * handle, void (*callback)(void*), void* data),                       \
        (handle, callback, data))                                                                                      \
    F(int, mpv_stream_cb_add_ro,                                                                                       \
        (mpv_handle * handle, const char* protocol, void* data, mpv_stream_cb_open_ro_fn open),                        \
        (handle, protocol, data, open))                                                                                \
    F(int, mpv_render_context_create, (mpv_render_context * *context, mpv_handle * handle, mpv_render_param * params), \
        (context, handle, params))                                                                                     \
    F(void, mpv_render_context_set_update_callback,                                                                    \
        (mpv_render_context * context, mpv_render_update_fn callback, void* data), (context, callback, data))          \
    F(uint64_t, mpv_render_context_update, (mpv_render_context * context), (context))                                  \
    F(int, mpv_render_context_render, (mpv_render_context * context, mpv_render_param * params), (context, params))    \
    F(void, mpv_render_context_free, (mpv_render_context * context), (context))

namespace {

// The loaded library's functions, in the order of the list.
enum SvcMpvIndex {
#define SVC_MPV_INDEX(type, name, parameters, arguments) name##Index,
    SVC_MPV_FUNCTIONS(SVC_MPV_INDEX)
#undef SVC_MPV_INDEX
        svcMpvCount
};
const char* const svcMpvNames[] = {
#define SVC_MPV_NAME(type, name, parameters, arguments) #name,
    SVC_MPV_FUNCTIONS(SVC_MPV_NAME)
#undef SVC_MPV_NAME
};
void* svcMpv[svcMpvCount];

}

// The forwarders: the definitions of the functions mpv's headers declare, so the linker needs
// no mpv.
#define SVC_MPV_FORWARDER(type, name, parameters, arguments)                                                           \
    extern "C" type name parameters { return reinterpret_cast<decltype(&::name)>(svcMpv[name##Index]) arguments; }
SVC_MPV_FUNCTIONS(SVC_MPV_FORWARDER)
#undef SVC_MPV_FORWARDER

namespace Svc {

bool MpvLibrary::load(std::string* error)
{
    // The library's run-time name, as the package libmpv2 installs it.
    static const std::string failure = [] {
        // mpv starts and ends a dozen threads per clip; with an allocator arena each, the memory
        // they freed stays held (about 10 MB a clip, measured by VideoBench). Two arenas are
        // shared by every thread from here on.
        ::mallopt(M_ARENA_MAX, 2);
        return Fnd::SharedLibrary::load("libmpv.so.2", svcMpvNames, svcMpv);
    }();
    if (!failure.empty() && error)
        *error = failure;
    return failure.empty();
}

}
