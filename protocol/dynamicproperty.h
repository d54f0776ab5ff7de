// Reading the library's widget properties. Their names are declared by no class, so they can only
// be dynamic properties: an object's list of dynamic property names tells first whether it has
// one, as QObject::property would search every class's table of declared properties by name
// before, which costs more than the rest of most paints, and most widgets lack most of them.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QVariant>

#include <cstring>

namespace ZOVEKQtManager {

// Like QObject::property for a name that no class declares: an invalid QVariant when absent.
inline QVariant DynamicProperty(const QObject *object, const char *name)
{
    // Compared in place: a QByteArray made of name would cost an allocation per lookup.
    const int length = int(std::strlen(name));
    const QList<QByteArray> names = object->dynamicPropertyNames();
    for (const QByteArray &candidate : names) {
        if (candidate.size() == length && std::memcmp(candidate.constData(), name, length) == 0)
            return object->property(name);
    }
    return QVariant();
}

} // namespace ZOVEKQtManager
