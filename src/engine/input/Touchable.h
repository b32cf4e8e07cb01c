#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

#include <string_view>

namespace velmora::engine {

class TextField;
class Widget;

/// What the input asks of a node that touches reach; every widget answers it. The input knows the widgets by these
/// three alone.
class Touchable {
public:
    virtual Widget& widget() = 0;
    virtual bool touchable() const = 0;
    /// A disabled one lets touches through to what lies beneath, with all its children.
    virtual bool enabled() const = 0;
    virtual bool hits(Vec2 world) const = 0;
    virtual bool swallowsTouches() const = 0;
    virtual bool dragsScrollViews() const = 0;

protected:
    ~Touchable() = default;

private:
    friend class Input;
    virtual void receiveTouch(Touch touch) = 0;
};

/// A scroll view: it also moves with a touch that a widget inside it takes, and with the wheel.
class Scrollable {
protected:
    ~Scrollable() = default;

private:
    friend class Input;
    virtual void dragAlong(const Touch& touch) = 0;
    virtual void turnWheel(float notches) = 0;
};

/// A text field, which takes the keys and the text while it has the focus.
class Typable {
public:
    virtual TextField& field() = 0;

protected:
    ~Typable() = default;

private:
    friend class Input;
    virtual void setFocused(bool focused) = 0;
    virtual void insert(std::string_view text) = 0;
    virtual void compose(std::string_view text) = 0;
    virtual void press(Key key) = 0;
};

} // namespace velmora::engine
