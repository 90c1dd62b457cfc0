#error "GLES3/gl3.h belongs to the platform layer: reach it through a platform class"
