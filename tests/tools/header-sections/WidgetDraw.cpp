/*
 * Both draw overloads end in the int one, and one macro generates show and hide, which set size_
 * to 1 or 0.
 */
#include "Widget.h"

void Gadget::draw(int layer) {
    (void)layer;
}
void Gadget::draw(const std::string& layer) {
    draw(static_cast<int>(layer.size()));
}

#define VISIBILITY(operation, value) \
    void Gadget::operation() {       \
        size_ = value;               \
    }
VISIBILITY(show, 1)
VISIBILITY(hide, 0)
#undef VISIBILITY

void Widget::draw() {
    Gadget::twice(1);
}
void Widget::show() {}
void Widget::hide() {}
