#pragma once

#include "platform/SharedLibrary.h"

#include <QString>

#include <mpv/client.h>
#include <mpv/render.h>

#include <memory>

// The libmpv functions the player calls, found in the library when a player is first made.
// The program does not link libmpv: loading it and the libraries it needs at start would
// cost more than the rest of the window, and without it the program still runs, only
// without a preview.
class MpvLibrary {
public:
    // The libmpv of the client API the program was built against.
    static QString defaultFileName();

    // Opens the library of that file name; null when it is missing or lacks a function.
    static std::unique_ptr<const MpvLibrary> open(const QString& fileName);

    decltype(&::mpv_create) create = nullptr;
    decltype(&::mpv_initialize) initialize = nullptr;
    decltype(&::mpv_terminate_destroy) terminateDestroy = nullptr;
    decltype(&::mpv_set_option_string) setOptionString = nullptr;
    decltype(&::mpv_observe_property) observeProperty = nullptr;
    decltype(&::mpv_set_wakeup_callback) setWakeupCallback = nullptr;
    decltype(&::mpv_command) command = nullptr;
    decltype(&::mpv_set_property) setProperty = nullptr;
    decltype(&::mpv_get_property) getProperty = nullptr;
    decltype(&::mpv_wait_event) waitEvent = nullptr;
    decltype(&::mpv_render_context_create) renderContextCreate = nullptr;
    decltype(&::mpv_render_context_free) renderContextFree = nullptr;
    decltype(&::mpv_render_context_set_update_callback) renderContextSetUpdateCallback = nullptr;
    decltype(&::mpv_render_context_update) renderContextUpdate = nullptr;
    decltype(&::mpv_render_context_render) renderContextRender = nullptr;

private:
    MpvLibrary() = default;
    std::unique_ptr<SharedLibrary> library_;
};
