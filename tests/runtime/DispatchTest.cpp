#include <gtest/gtest.h>

#include "runtime/Array.h"
#include "runtime/Function.h"

namespace {

using rt::Dynamic;
using rt::Function;
using List = rt::Array<Function>;

// The engine's dispatch rule over a listener list: walk by index, pass the event's arguments and then the list,
// advance only if the listener just called is still where it was. A text error skips to the next listener.
void dispatch(const std::shared_ptr<List>& list, Dynamic a) {
    rt::Int r = 0;
    while (r < list->length()) {
        Function f = list->get(r);
        try {
            f(a, list);
        } catch (const rt::TextError&) {
        }
        if (r < list->length() && list->get(r) == f) ++r;
    }
}

struct Listener : rt::Object {
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool removeSelf = false;
    bool fail = false;
    void onEvent(rt::Int value, std::shared_ptr<List> list) {
        log->push_back(name + std::to_string(value));
        if (removeSelf)
            list->remove(rt::bindMethod(std::static_pointer_cast<Listener>(shared_from_this()), &Listener::onEvent));
        if (fail) throw rt::TextError("boom");
    }
};

TEST(Dispatch, ListenerRemovingItselfWhileTheListIsWalked) {
    std::vector<std::string> log;
    auto list = std::make_shared<List>();
    std::vector<std::shared_ptr<Listener>> keep;
    for (auto [name, removeSelf, fail] :
         {std::tuple{"a", false, false}, {"b", true, false}, {"c", false, true}, {"d", true, false}}) {
        auto l = std::make_shared<Listener>();
        l->log = &log;
        l->name = name;
        l->removeSelf = removeSelf;
        l->fail = fail;
        keep.push_back(l);
        list->push(rt::bindMethod(l, &Listener::onEvent));  // a fresh binding, equal to the one removed
    }
    dispatch(list, Dynamic(1));
    dispatch(list, Dynamic(2));
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "d1", "a2", "c2"}));
    EXPECT_EQ(list->length(), 2);
}

}  // namespace
