#error "cairo/cairo.h belongs to the platform layer: reach it through a platform class"
