// Reading the library's widget properties. Their names are declared by no class, so they are
// looked up among an object's dynamic properties alone: QObject::property first searches every
// class's table of declared properties by name, which costs more than the rest of most paints.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtCore/private/qobject_p.h>

#include <cstring>

namespace ZOVEKQtManager {

// The value of the dynamic property name on object, or null when it has none.
inline const QVariant *FindDynamicProperty(const QObject *object, const char *name)
{
    const QObjectPrivate::ExtraData *extra = QObjectPrivate::get(object)->extraData;
    if (!extra)
        return nullptr;
    // Compared in place: a QByteArray made of name would cost an allocation per lookup.
    const int length = int(std::strlen(name));
    const QList<QByteArray> &names = extra->propertyNames;
    for (int index = 0; index < names.size(); ++index) {
        const QByteArray &candidate = names.at(index);
        if (candidate.size() == length && std::memcmp(candidate.constData(), name, length) == 0)
            return &extra->propertyValues.at(index);
    }
    return nullptr;
}

// Like QObject::property for a name that no class declares: an invalid QVariant when absent.
inline QVariant DynamicProperty(const QObject *object, const char *name)
{
    const QVariant *value = FindDynamicProperty(object, name);
    return value ? *value : QVariant();
}

} // namespace ZOVEKQtManager
