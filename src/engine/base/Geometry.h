#pragma once

#include <algorithm>
#include <cmath>

namespace velmora::engine {

/// A point or an offset in design units; y points up.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    /// Takes any numbers, so that `{column * 80, 12.5}` needs no casts.
    template <class X, class Y>
    constexpr Vec2(X x, Y y) : x(float(x)), y(float(y)) {}

    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    float length() const { return std::hypot(x, y); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    template <class W, class H>
    constexpr Size(W width, H height) : width(float(width)), height(float(height)) {}

    constexpr bool operator==(const Size&) const = default;
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
};

/// An upright rectangle given by its lower-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    static constexpr Rect between(Vec2 low, Vec2 high) { return {low, {high.x - low.x, high.y - low.y}}; }

    constexpr bool operator==(const Rect&) const = default;
    constexpr float left() const { return origin.x; }
    constexpr float right() const { return origin.x + size.width; }
    constexpr float bottom() const { return origin.y; }
    constexpr float top() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return origin + size.center(); }
    constexpr bool empty() const { return size.width <= 0 || size.height <= 0; }

    constexpr bool contains(Vec2 point) const {
        return point.x >= left() && point.x <= right() && point.y >= bottom() && point.y <= top();
    }
    constexpr bool intersects(const Rect& other) const {
        return left() <= other.right() && other.left() <= right() && bottom() <= other.top() && other.bottom() <= top();
    }
    /// Empty when the two do not overlap.
    constexpr Rect intersection(const Rect& other) const {
        return between({std::max(left(), other.left()), std::max(bottom(), other.bottom())},
                       {std::min(right(), other.right()), std::min(top(), other.top())});
    }
    constexpr Rect grown(float x, float y) const {
        return between({left() - x, bottom() - y}, {right() + x, top() + y});
    }
};

/// Distances inwards from the four edges of a rectangle.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr bool operator==(const Insets&) const = default;
};

/// An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }

    /// The upright rectangle around the mapped corners.
    Rect apply(const Rect& rect) const {
        const Vec2 half{(std::abs(a) * rect.size.width + std::abs(c) * rect.size.height) / 2,
                        (std::abs(b) * rect.size.width + std::abs(d) * rect.size.height) / 2};
        const Vec2 center = apply(rect.center());
        return Rect::between(center - half, center + half);
    }

    /// The map that applies `inner` first and this one second.
    constexpr Transform operator*(const Transform& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    /// A map that flattens the plane has no inverse; every point then maps far outside any node.
    constexpr Transform inverse() const {
        const float determinant = a * d - b * c;
        if (determinant == 0) return {0, 0, 0, 0, -1e9f, -1e9f};
        const float k = 1 / determinant;
        return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
    }
};

/// The usual anchors, as fractions of a node's size.
namespace anchor {
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5, 0}, BottomRight{1, 0};
inline constexpr Vec2 Left{0, 0.5}, Center{0.5, 0.5}, Right{1, 0.5};
inline constexpr Vec2 TopLeft{0, 1}, Top{0.5, 1}, TopRight{1, 1};
} // namespace anchor

} // namespace velmora::engine
