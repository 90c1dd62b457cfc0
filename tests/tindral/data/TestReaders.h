#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tindral/Data.h"
#include "tindral/io/AbstractReader.h"
#include "tindral/io/mbs/MbsResource.h"
#include "tindral/models/Resource.h"

namespace tindral::test {

// A resource that counts what is done to its graphics.
class CountingResource : public models::Resource {
public:
    CountingResource(rt::Int id, std::string name, rt::Int atlasID, std::string kind)
        : Resource(id, std::move(name), atlasID), kind(std::move(kind)) {}

    void loadGraphics() override { ++loads; }
    void unloadGraphics() override { ++unloads; }
    void reloadGraphics(rt::Int part) override {
        reloads.push_back(part);
        Resource::reloadGraphics(part);
    }

    std::string kind;
    int loads = 0;
    int unloads = 0;
    std::vector<rt::Int> reloads;
};

// Reads the resource head of records of one type name into a CountingResource. While reading it may run a
// callback (to look another resource up, as a real reader may).
class HeadReader : public io::AbstractReader {
public:
    explicit HeadReader(std::string typeName) : typeName(std::move(typeName)) {}

    bool accepts(const std::string& name) override { return name == typeName; }
    std::shared_ptr<models::Resource> read(const std::shared_ptr<::tindral::mbs::io::MbsObject>& record) override {
        auto& head = dynamic_cast<io::mbs::MbsResource&>(*record);
        ++reads;
        const rt::Int id = head.getId();
        if (whileReading) whileReading(id);
        // Read after the callback: a nested read must not have moved this record's view.
        return std::make_shared<CountingResource>(id, head.getName(), head.getAtlasID(), typeName);
    }

    std::string typeName;
    int reads = 0;
    std::function<void(rt::Int id)> whileReading;
};

// One HeadReader for each resource kind the registry reads, in the registry's order.
struct TestReaders {
    std::shared_ptr<HeadReader> background = std::make_shared<HeadReader>("MbsBackground");
    std::shared_ptr<HeadReader> sound = std::make_shared<HeadReader>("MbsMusic");
    std::shared_ptr<HeadReader> tileset = std::make_shared<HeadReader>("MbsTileset");
    std::shared_ptr<HeadReader> actorType = std::make_shared<HeadReader>("MbsActorType");
    std::shared_ptr<HeadReader> sprite = std::make_shared<HeadReader>("MbsSprite");
    std::shared_ptr<HeadReader> font = std::make_shared<HeadReader>("MbsFont");

    void install(Data& data) const { data.readers = {background, sound, tileset, actorType, sprite, font}; }
};

}  // namespace tindral::test
