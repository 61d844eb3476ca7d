#pragma once

#include <QAbstractScrollArea>
#include <QWidget>

#include <utility>

// A public setting of a list that is read and assigned like a plain field and
// repaints the list's rows when it changes, so that a holder changing a
// colour or a line setting sees it at once.
template <class T>
class ListSetting {
public:
    ListSetting(QAbstractScrollArea *list, T value) : m_list(list), m_value(std::move(value)) {}
    ListSetting(const ListSetting &) = delete;

    ListSetting &operator=(const T &value)
    {
        if (m_value == value)
            return *this;
        m_value = value;
        if (m_list)
            m_list->viewport()->update();
        return *this;
    }
    ListSetting &operator=(const ListSetting &other) { return *this = other.m_value; }

    operator const T &() const { return m_value; }
    const T &value() const { return m_value; }

private:
    QAbstractScrollArea *m_list;
    T m_value;
};
