#include "platform/MpvLibrary.h"

// The major version sits above the low 16 bits of MPV_CLIENT_API_VERSION, so a client API version
// made from 2 and 1 gives "libmpv.so.2".
QString MpvLibrary::defaultFileName()
{
    // libmpv's file name carries the major version of its client API.
    return QStringLiteral("libmpv.so.%1").arg(MPV_CLIENT_API_VERSION >> 16);
}

std::unique_ptr<const MpvLibrary> MpvLibrary::open(const QString& fileName)
{
    // Made with new because the constructor is private to the class.
    std::unique_ptr<MpvLibrary> mpv(new MpvLibrary);
    mpv->library_ = SharedLibrary::open(fileName);
    const SharedLibrary* library = mpv->library_.get();
    if (!library)
        return nullptr;
    // The chain stops at the first function not found, and the partly filled object is then
    // dropped with the library it loaded.
    const bool complete = library->resolve("mpv_create", mpv->create)
        && library->resolve("mpv_initialize", mpv->initialize)
        && library->resolve("mpv_terminate_destroy", mpv->terminateDestroy)
        && library->resolve("mpv_set_option_string", mpv->setOptionString)
        && library->resolve("mpv_observe_property", mpv->observeProperty)
        && library->resolve("mpv_set_wakeup_callback", mpv->setWakeupCallback)
        && library->resolve("mpv_command", mpv->command)
        && library->resolve("mpv_set_property", mpv->setProperty)
        && library->resolve("mpv_get_property", mpv->getProperty)
        && library->resolve("mpv_wait_event", mpv->waitEvent)
        && library->resolve("mpv_render_context_create", mpv->renderContextCreate)
        && library->resolve("mpv_render_context_free", mpv->renderContextFree)
        && library->resolve(
            "mpv_render_context_set_update_callback", mpv->renderContextSetUpdateCallback)
        && library->resolve("mpv_render_context_update", mpv->renderContextUpdate)
        && library->resolve("mpv_render_context_render", mpv->renderContextRender);
    if (!complete)
        return nullptr;
    return mpv;
}
