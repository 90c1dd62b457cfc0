#error "GLES2/gl2.h belongs to the platform layer: reach it through a platform class"
