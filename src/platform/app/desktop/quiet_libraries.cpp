#include "platform/app/desktop/quiet_libraries.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace lr {
namespace {

std::function<void(std::string_view)>& noteSink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

void sdlLine(void*, int, SDL_LogPriority, const char* message) {
    if (noteSink()) noteSink()(std::string("SDL: ") + message);
}

#ifndef __EMSCRIPTEN__
// ALSA's snd_lib_error_handler_t.
void alsaLine(const char*, int, const char*, int, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (noteSink()) noteSink()(std::string("ALSA: ") + text);
}
#endif

// OpenAL Soft opens libasound itself, with dlopen; opening it first here gives both the same
// library, so the handler set now is the one ALSA calls. A machine without ALSA has nothing to say.
void quietAlsa() {
#ifndef __EMSCRIPTEN__ // the page's sound is the browser's: no ALSA, and nothing to load
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(alsaLine);
#endif
}

} // namespace

QuietLibraries::QuietLibraries(std::function<void(std::string_view)> note) {
    noteSink() = std::move(note);
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    setenv("EGL_LOG_LEVEL", "fatal", 0);
    SDL_LogSetOutputFunction(sdlLine, nullptr);
    quietAlsa();
}

// The hooks stay installed (SDL and ALSA may still talk while the process ends) and say nothing.
QuietLibraries::~QuietLibraries() { noteSink() = nullptr; }

} // namespace lr
