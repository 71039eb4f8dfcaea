#pragma once

#include <QString>

#include <memory>

// A shared library opened while the program runs instead of at its start, so that libraries
// only some features need (the player, the media prober) cost nothing until first used.
//
// Once opened, the library's code stays mapped until the program ends, also after this
// object is gone: such libraries start threads and register handlers of their own that must
// not outlive their code, and a second use then costs no second load.
class SharedLibrary {
public:
    // Opens the library by its file name, as the dynamic loader searches for it (for example
    // "libmpv.so.2"), and binds every symbol at once. Null when it cannot be opened.
    static std::unique_ptr<SharedLibrary> open(const QString& fileName);

    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Points function at the library's symbol of that name; false when it has none.
    template <typename Function> bool resolve(const char* symbol, Function*& function) const
    {
        function = reinterpret_cast<Function*>(address(symbol));
        return function != nullptr;
    }

private:
    explicit SharedLibrary(void* handle)
        : handle_(handle)
    {
    }
    void* address(const char* symbol) const;

    void* handle_;
};
