#error "SDL2/SDL.h belongs to the platform layer: reach it through a platform class"
