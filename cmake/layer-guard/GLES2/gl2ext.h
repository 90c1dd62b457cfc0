#error "GLES2/gl2ext.h belongs to the platform layer: reach it through a platform class"
