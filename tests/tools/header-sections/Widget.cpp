/*
 * Defines Gadget's construction, equality and growth, which share the single counter size_, beside
 * a few trivial Widget members.
 */
#include "Widget.h"

Gadget::Gadget() = default;
Gadget::Gadget(int size) : size_(size) {}
Gadget::~Gadget() = default;
bool Gadget::operator==(const Gadget& other) const {
    return size_ == other.size_;
}
template <class F>
void Gadget::each(F&& f) {
    f(size_);
}
void Gadget::grow() {
    ++size_;
}
int Gadget::Part::size() const {
    return 0;
}

Widget::Widget() = default;
void Widget::resize() {}
