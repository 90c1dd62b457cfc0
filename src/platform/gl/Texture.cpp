/*
 * Owns a GL texture and fills it from CPU words in one of two ways. upload converts on the CPU
 * through argbToGL, giving upright RGBA, while uploadWords sends the words untouched and leaves
 * the flip and swizzle to a shader. Both check the size against the current context, reuse the
 * storage when the size matches and record the new size when it does not. Uploads and setSmoothing
 * leave the active unit's 2D binding at 0, so bind comes after them.
 */
#include "platform/gl/Texture.h"

#include <GLES2/gl2.h>

#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/gl/Context.h"
#include "platform/gl/Pixels.h"

namespace platform::gl {

namespace {

bool usableSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const Context* context = Context::current();
    // Without a current context the limit is 0, so no size is usable.
    int max = context ? context->maxTextureSize() : 0;
    return width <= max && height <= max;
}

}  // namespace

Texture::Texture(int width, int height) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // GL's default minifying filter expects mipmaps, and none are made here. ES 2 also needs
    // clamped edges for sizes that are not powers of two; otherwise the texture samples as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // An unusable size leaves the texture without storage and its size at 0 by 0, so the first
    // successful upload allocates it.
    if (usableSize(width, height)) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        width_ = width;
        height_ = height;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

Texture::~Texture() {
    // The delete needs a current context and is skipped without one.
    if (id_ && Context::current()) glDeleteTextures(1, &id_);
}

std::unique_ptr<Texture> Texture::fromARGB(const uint32_t* pixels, int width, int height, int stride) {
    // Checked before construction so that no GL texture is made for a size that would be refused.
    if (!usableSize(width, height)) return nullptr;
    auto texture = std::make_unique<Texture>(width, height);
    if (!texture->upload(pixels, width, height, stride)) return nullptr;
    return texture;
}

std::unique_ptr<Texture> Texture::fromBitmapData(const BitmapData& bitmap) {
    if (!bitmap.data()) return nullptr;
    return fromARGB(bitmap.data(), bitmap.width(), bitmap.height(), bitmap.stride());
}

bool Texture::upload(const uint32_t* pixels, int width, int height, int stride) {
    if (!usableSize(width, height)) return false;
    std::vector<uint32_t> rgba = argbToGL(pixels, width, height, stride);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The same size overwrites the existing storage; another size allocates it anew and records
    // it.
    if (width == width_ && height == height_) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        width_ = width;
        height_ = height;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

bool Texture::uploadWords(const uint32_t* words, int width, int height, int stride) {
    if (!words || !usableSize(width, height)) return false;
    // Like argbToGL, a stride of 0 or less means the rows are packed tightly.
    if (stride <= 0) stride = width;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (width != width_ || height != height_) {
        // Tight words go in with the allocation. Padded ones, such as 100 pixels in a stride of
        // 128, would be read askew, so this call just reserves storage and the row loop below
        // fills it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     stride == width ? words : nullptr);
        width_ = width;
        height_ = height;
        // The allocation already carried the words, so a second transfer is not needed.
        if (stride == width) {
            glBindTexture(GL_TEXTURE_2D, 0);
            return true;
        }
    }
    if (stride == width) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, words);
    } else {
        // ES 2 has no row length: padded rows go one by one.
        for (int y = 0; y < height; ++y)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, words + size_t(y) * stride);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void Texture::setSmoothing(bool smooth) {
    // The filter belongs to the texture object, so it lasts through later uploads and binds.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture::bind(int unit) const {
    // The chosen unit stays active afterwards, so later texture calls that do not pick a unit act
    // on it.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id_);
}

void Texture::unbind(int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace platform::gl
