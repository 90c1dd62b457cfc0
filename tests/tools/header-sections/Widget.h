// Two classes split over Widget.cpp and WidgetDraw.cpp: Gadget declares each operation in the section of its file;
// Widget has one declaration of each misplaced kind.
#pragma once

#include <memory>
#include <string>

struct Point {
    int x = 0;
    int y = 0;
};

class Gadget {
public:
    RT_CLASS()
    using Name = std::string;
    struct Part {
        int size() const;
    };

    // ---- statics defined here
    static int twice(int v) { return 2 * v; }

    // ---- Widget.cpp: construction and state
    Gadget();
    explicit Gadget(int size);
    ~Gadget();
    bool operator==(const Gadget& other) const;
    int size() const { return size_; }
    template <class F>
    void each(F&& f);
    virtual void reset() = 0;
    Gadget(const Gadget&) = delete;

private:
    void grow();

public:
    // ---- WidgetDraw.cpp: drawing, two of them made by a macro
    void draw(int layer);
    void draw(const std::string& layer);
    void show();
    void hide();

    // ---- fields
    Point origin{1, 2};
    void (*onDraw)(Gadget&) = nullptr;
    std::shared_ptr<Point> anchor = std::make_shared<Point>();
    int size_ = 0;
};

class Widget {
public:
    Widget();

    // ---- Widget.cpp: construction
    void draw();
    // ---- defined here
    int width() const { return 4; }
    void show();
    // ---- Widget.cpp, WidgetDraw.cpp
    void hide();
    // ---- WidgetDraw.cpp
    void resize();
};
