#include <algorithm>

#include "tindral/models/Actor.h"

namespace tindral::models {

void Actor::registerListener(const std::shared_ptr<ListenerList>& list, const rt::Function& func) {
    // A destroyed actor keeps no record: its end has already come.
    if (!list || !allListenerReferences || !allListeners) return;
    auto& refs = allListenerReferences->items();
    const auto at = std::find(refs.begin(), refs.end(), list);
    const rt::Int i = static_cast<rt::Int>(at - refs.begin());
    if (at == refs.end()) {
        refs.push_back(list);
        allListeners->set(i, std::make_shared<ListenerList>());
    }
    auto recorded = allListeners->get(i);
    if (!recorded) {
        recorded = std::make_shared<ListenerList>();
        allListeners->set(i, recorded);
    }
    recorded->push(func);
}

void Actor::removeAllListeners() {
    if (!allListenerReferences) return;
    // Taken out first: a list emptied here can be recorded again by whatever the removal lets run.
    std::vector<std::shared_ptr<ListenerList>> refs;
    refs.swap(allListenerReferences->items());
    for (std::size_t i = 0; i < refs.size(); ++i) {
        const auto& list = refs[i];
        auto recorded = allListeners ? allListeners->get(static_cast<rt::Int>(i)) : nullptr;
        if (!list || !recorded) continue;
        auto& items = list->items();
        for (const rt::Function& f : recorded->items()) {
            for (std::size_t k = items.size(); k-- > 0;) {
                if (items[k] == f) items.erase(items.begin() + static_cast<std::ptrdiff_t>(k));
            }
        }
    }
    // The record's arrays stay, to be overwritten index by index; they no longer name any list.
}

void Actor::resetListeners() {
    if (allListeners) allListeners->clear();
    if (allListenerReferences) allListenerReferences->items().clear();
    for (const auto& list : {whenUpdatedListeners, whenDrawingListeners, whenKilledListeners, mouseOverListeners,
                             positionListeners, collisionListeners}) {
        if (list) list->items().clear();
    }
    collisionListenerCount = 0;
    positionListenerCount = 0;
}

void Actor::clearListenerReferences() {
    removeAllListeners();
    // Emptied before they go: someone else may still hold a list (a dispatch in progress), and its entries hold
    // scripts.
    for (auto* list : {&whenCreatedListeners, &whenUpdatedListeners, &whenDrawingListeners, &whenKilledListeners,
                       &mouseOverListeners, &positionListeners, &collisionListeners}) {
        if (*list) (*list)->items().clear();
        list->reset();
    }
    if (allListeners) allListeners->clear();
    allListeners.reset();
    allListenerReferences.reset();
    positionListenerCount = 0;
    collisionListenerCount = 0;
}

}  // namespace tindral::models
