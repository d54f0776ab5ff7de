// Access to style options by their type tag: an option is used only when its type matches and
// its version is at least the one asked for; otherwise the caller's fallback applies.
#pragma once

#include <QtWidgets/QStyleOption>

#include <algorithm>
#include <cstring>

namespace ZOVEKQtManager {

template<class T>
const T *optionCast(const QStyleOption *option, int minVersion = 1)
{
    if (!option || option->version < minVersion)
        return nullptr;
    const int type = int(T::Type);
    const bool complexMatch
        = type == QStyleOption::SO_Complex && option->type > QStyleOption::SO_Complex;
    if (option->type != type && type != QStyleOption::SO_Default && !complexMatch)
        return nullptr;
    return static_cast<const T *>(option);
}

// The frame shape as a number. QFrame passes on any value of its shape bits (0 to 15), also ones
// outside QFrame::Shape, which must not be read as the enum itself.
inline int frameShapeOf(const QStyleOptionFrame *frame)
{
    static_assert(sizeof(frame->frameShape) == sizeof(int), "QFrame::Shape is int-sized");
    int shape = 0;
    std::memcpy(&shape, &frame->frameShape, sizeof shape);
    return shape;
}

// A rectangle whose corners lie within ±2^29: its width, its height and insets of up to 2^29
// fit in int. Nothing beyond that can be painted, so huge rectangles from a caller lose nothing.
inline QRect boundedRect(const QRect &rect)
{
    constexpr int limit = 1 << 29;
    return QRect(
        QPoint(std::clamp(rect.left(), -limit, limit), std::clamp(rect.top(), -limit, limit)),
        QPoint(std::clamp(rect.right(), -limit, limit), std::clamp(rect.bottom(), -limit, limit)));
}

} // namespace ZOVEKQtManager
