#error "vorbis/vorbisfile.h belongs to the platform layer: reach it through a platform class"
