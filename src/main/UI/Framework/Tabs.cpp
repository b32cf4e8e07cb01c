/*
 * Keeps a row of buttons or check boxes in which one is chosen, numbered from 1. A tap goes
 * through `tapped`, which may refuse it, then `select`, which marks the controls and calls the
 * handler. `mark` alone changes the display without calling it.
 */
#include "main/UI/Framework/Tabs.h"

#include "engine/widgets/Button.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Framework/View.h"

namespace velmora {

using namespace engine;

namespace {

void showChosen(Button& tab, bool chosen) {
    tab.setHighlighted(chosen);
    const Color caption = tab.title().color();
    // A caption in neither of the two tab colours keeps its own.
    if (caption == TabCaptions::Chosen || caption == TabCaptions::Other) tab.title().setColor(TabCaptions::of(chosen));
}

} // namespace

Tabs::Tabs(const View& view, std::string_view prefix, int count, Handler chosen) : _chosen(std::move(chosen)) {
    for (Widget& control : view.bindAll<Widget>(prefix, count))
        add(control);
}

Tabs::Tabs(const View& view, std::initializer_list<std::string_view> names, Handler chosen)
    : _chosen(std::move(chosen)) {
    for (const auto name : names)
        add(view.bind<Widget>(name));
}

void Tabs::add(Widget& control) {
    _controls.push_back(&control);
    // Taken after the push, so the first control is tab 1. The handlers below hold `this`, so the
    // object must stay at its address while they can run.
    const int tab = int(_controls.size());
    if (auto* box = dynamic_cast<CheckBox*>(&control))
        onEvent(*box, [this, tab](bool) { tapped(tab); });
    else
        onTap(control.as<Button>(), [this, tab] { tapped(tab); });
}

Widget& Tabs::operator[](int tab) const {
    if (tab < 1 || tab > std::ssize(_controls)) throw Error("there is no tab {} among {}", tab, _controls.size());
    return *_controls[tab - 1];
}

void Tabs::tapped(int tab) {
    if (tab != _selected && (!_mayChoose || _mayChoose(tab)))
        select(tab);
    else if (auto* box = dynamic_cast<CheckBox*>(&(*this)[tab]))
        box->setChecked(tab == _selected); // it has turned itself over
}

void Tabs::select(int tab) {
    // Marking comes first, so the handler already finds the new selection. Calling this directly
    // does not ask `_mayChoose`.
    mark(tab);
    _chosen(tab);
}

void Tabs::mark(int tab) {
    // The lookup throws for a number out of range before `_selected` or a control has changed.
    const Widget* chosen = &(*this)[tab];
    _selected = tab;
    for (Widget* control : _controls) {
        if (auto* box = dynamic_cast<CheckBox*>(control))
            box->setChecked(control == chosen);
        else
            showChosen(control->as<Button>(), control == chosen);
    }
}

} // namespace velmora
