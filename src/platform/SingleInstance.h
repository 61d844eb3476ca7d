#pragma once

#include <QPointer>

// A window the program uses as one implicit instance: instance() makes it on
// first use, existing() never does. The pointer clears itself when the
// window is deleted, so a closed window is made anew on the next use.
template <typename T>
class SingleInstance {
public:
    static T *instance()
    {
        if (!s_instance)
            s_instance = new T;
        return s_instance;
    }

    static T *existing() { return s_instance; }

private:
    static inline QPointer<T> s_instance;
};
