#pragma once

#include <QPointer>

#include <utility>

// A window the program uses as one implicit instance: instance() makes it on
// first use, existing() never does. The pointer clears itself when the
// window is deleted, so a closed window is made anew on the next use. A
// window built over something (the editor it serves) takes it as
// instance()'s arguments, which count only when it is made. The window is
// the instance only once its constructor has returned.
template <typename T>
class SingleInstance {
public:
    template <typename... Args>
    static T *instance(Args &&...args)
    {
        if (!s_instance)
            s_instance = new T(std::forward<Args>(args)...);
        return s_instance;
    }

    static T *existing() { return s_instance; }

private:
    static inline QPointer<T> s_instance;
};
