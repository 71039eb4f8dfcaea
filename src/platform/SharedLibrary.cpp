/*
 * Loads a shared library through the dynamic loader and looks up its symbols by name.
 */
#include "platform/SharedLibrary.h"

#include <QFile>

#include <dlfcn.h>

std::unique_ptr<SharedLibrary> SharedLibrary::open(const QString& fileName)
{
    // RTLD_NODELETE keeps the code mapped after dlclose; RTLD_NOW makes the open fail when any
    // symbol cannot be bound.
    void* handle
        = ::dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle)
        return nullptr;
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary()
{
    ::dlclose(handle_);
}

void* SharedLibrary::address(const char* symbol) const
{
    return ::dlsym(handle_, symbol);
}
