#error "EGL/egl.h belongs to the platform layer: reach it through a platform class"
