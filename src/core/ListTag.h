#pragma once

#include <QVariant>

#include <memory>

// Base class of every object that a list keeps as a row or cell tag (the row
// and cell wrappers of the styled list, the merged blocks of the grid).
// Objects are shared by reference: one merged block is the tag of every cell
// it covers.
class TagObject {
public:
    virtual ~TagObject() = default;
};

// The value of a row or cell tag: nothing (Nil), a plain value, or a shared
// tag object. Copies share the object.
class ListTag {
public:
    ListTag() = default;
    ListTag(const QVariant &value) : m_value(value) {} // NOLINT: a plain value is a tag
    ListTag(const char *text) : m_value(QString::fromUtf8(text)) {}
    ListTag(const QString &text) : m_value(text) {}
    ListTag(int number) : m_value(number) {}
    ListTag(std::shared_ptr<TagObject> object) : m_object(std::move(object)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<TagObject, T>>>
    ListTag(std::shared_ptr<T> object) : m_object(std::move(object)) {}

    bool isNil() const { return !m_object && !m_value.isValid(); }
    bool isObject() const { return m_object != nullptr; }
    const QVariant &value() const { return m_value; }
    const std::shared_ptr<TagObject> &object() const { return m_object; }

    // The object as a T, or null when the tag holds no T.
    template <class T>
    std::shared_ptr<T> as() const
    {
        return std::dynamic_pointer_cast<T>(m_object);
    }
    template <class T>
    bool is() const
    {
        return dynamic_cast<T *>(m_object.get()) != nullptr;
    }

    // Objects compare by identity, plain values by value.
    bool operator==(const ListTag &other) const
    {
        if (m_object || other.m_object)
            return m_object == other.m_object;
        return m_value == other.m_value;
    }

private:
    QVariant m_value;
    std::shared_ptr<TagObject> m_object;
};
