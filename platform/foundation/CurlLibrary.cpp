#include "platform/foundation/CurlLibrary.h"

#include "platform/foundation/SharedLibrary.h"

#include <curl/curl.h>

#include <cstdarg>

// The forwarders below define these functions; curl.h may make them type-checking macros.
#undef curl_easy_setopt
#undef curl_easy_getinfo
#undef curl_share_setopt

// Every curl function the client calls with fixed parameters: its return type, name, parameters
// and arguments.
#define FND_CURL_FUNCTIONS(F)                                                                                          \
    F(CURLcode, curl_global_init, (long flags), (flags))                                                               \
    F(CURL*, curl_easy_init, (void), ())                                                                               \
    F(void, curl_easy_cleanup, (CURL * easy), (easy))                                                                  \
    F(const char*, curl_easy_strerror, (CURLcode code), (code))                                                        \
    F(curl_slist*, curl_slist_append, (curl_slist * list, const char* text), (list, text))                             \
    F(void, curl_slist_free_all, (curl_slist * list), (list))                                                          \
    F(CURLSH*, curl_share_init, (void), ())                                                                            \
    F(CURLSHcode, curl_share_cleanup, (CURLSH * share), (share))                                                       \
    F(CURLM*, curl_multi_init, (void), ())                                                                             \
    F(CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi))                                                         \
    F(CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL * easy), (multi, easy))                                   \
    F(CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL * easy), (multi, easy))                                \
    F(CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running))                                  \
    F(CURLMsg*, curl_multi_info_read, (CURLM * multi, int* queued), (multi, queued))                                   \
    F(CURLMcode, curl_multi_poll, (CURLM * multi, curl_waitfd * fds, unsigned count, int milliseconds, int* ready),    \
        (multi, fds, count, milliseconds, ready))                                                                      \
    F(CURLMcode, curl_multi_wakeup, (CURLM * multi), (multi))                                                          \
    F(const char*, curl_multi_strerror, (CURLMcode code), (code))
// And those with a variable argument, forwarded by hand below.
#define FND_CURL_VARIADIC_FUNCTIONS(F)                                                                                 \
    F(curl_easy_setopt)                                                                                                \
    F(curl_easy_getinfo)                                                                                               \
    F(curl_share_setopt)

namespace {

// The loaded library's functions, in the order of the list.
enum FndCurlIndex {
#define FND_CURL_INDEX(name) name##Index,
#define FND_CURL_FIXED_INDEX(type, name, parameters, arguments) FND_CURL_INDEX(name)
    FND_CURL_FUNCTIONS(FND_CURL_FIXED_INDEX) FND_CURL_VARIADIC_FUNCTIONS(FND_CURL_INDEX)
#undef FND_CURL_FIXED_INDEX
#undef FND_CURL_INDEX
        fndCurlCount
};
const char* const fndCurlNames[] = {
#define FND_CURL_NAME(name) #name,
#define FND_CURL_FIXED_NAME(type, name, parameters, arguments) FND_CURL_NAME(name)
    FND_CURL_FUNCTIONS(FND_CURL_FIXED_NAME) FND_CURL_VARIADIC_FUNCTIONS(FND_CURL_NAME)
#undef FND_CURL_FIXED_NAME
#undef FND_CURL_NAME
};
void* fndCurl[fndCurlCount];

template <auto Index, typename Function> Function* fndCurlFunction()
{
    return reinterpret_cast<Function*>(fndCurl[Index]);
}

}

// The forwarders: the definitions of the functions curl.h declares, so the linker needs no curl.
#define FND_CURL_FORWARDER(type, name, parameters, arguments)                                                          \
    extern "C" type name parameters { return fndCurlFunction<name##Index, decltype(::name)>() arguments; }
FND_CURL_FUNCTIONS(FND_CURL_FORWARDER)
#undef FND_CURL_FORWARDER

// The variable argument is one value whose type the option's number tells, as libcurl reads it.
// va_start after an enumeration parameter, as libcurl's own definitions do (clang warns that
// the standard leaves it undefined; every ABI this builds for passes it as an int).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
extern "C" CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...)
{
    auto* forward = fndCurlFunction<curl_easy_setoptIndex, decltype(::curl_easy_setopt)>();
    va_list list;
    va_start(list, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = forward(easy, option, va_arg(list, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = forward(easy, option, va_arg(list, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = forward(easy, option, va_arg(list, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = forward(easy, option, va_arg(list, curl_off_t));
    else
        result = forward(easy, option, va_arg(list, void*));
    va_end(list);
    return result;
}

extern "C" CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...)
{
    va_list list;
    va_start(list, info);
    void* out = va_arg(list, void*); // always where the answer goes
    va_end(list);
    return fndCurlFunction<curl_easy_getinfoIndex, decltype(::curl_easy_getinfo)>()(easy, info, out);
}

extern "C" CURLSHcode curl_share_setopt(CURLSH* share, CURLSHoption option, ...)
{
    auto* forward = fndCurlFunction<curl_share_setoptIndex, decltype(::curl_share_setopt)>();
    va_list list;
    va_start(list, option);
    CURLSHcode result;
    if (option == CURLSHOPT_LOCKFUNC || option == CURLSHOPT_UNLOCKFUNC)
        result = forward(share, option, va_arg(list, void (*)()));
    else if (option == CURLSHOPT_USERDATA)
        result = forward(share, option, va_arg(list, void*));
    else
        result = forward(share, option, va_arg(list, int)); // a curl_lock_data
    va_end(list);
    return result;
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

namespace Fnd {

bool CurlLibrary::load(std::string* error)
{
    // The library's run-time name, as the package libcurl4 installs it.
    static const std::string failure = SharedLibrary::load("libcurl.so.4", fndCurlNames, fndCurl);
    if (!failure.empty() && error)
        *error = failure;
    return failure.empty();
}

}
