/*
 * Compares rendered frames with stored PNG files and supplies the picture, stage and renderer that
 * the scenes share. A scene is built on a stage, rendered into a Frame and passed to matches(),
 * which either rewrites the stored file or compares pixel by pixel.
 */
#include "Golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/render/Renderer.h"

namespace golden {

using namespace platform;

::testing::AssertionResult matches(const std::string& name, const Frame& frame, int tolerance) {
    std::filesystem::path dir = TINDRAL_GOLDEN_DIR;
    std::filesystem::path expectedPath = dir / (name + ".png");
    std::filesystem::path actualPath = dir / (name + ".actual.png");
    const char* update = std::getenv("TINDRAL_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        frame.writePNG(expectedPath.string());
        // An actual picture left by an earlier mismatch would be stale once the expected one is
        // rewritten.
        std::filesystem::remove(actualPath);
        return ::testing::AssertionSuccess() << "rewritten";
    }
    std::string error;
    auto expected = BitmapData::fromFile(expectedPath.string(), &error);
    // Every failing path goes through here, so each one leaves the actual picture on disk.
    auto fail = [&](const std::string& why) {
        frame.writePNG(actualPath.string());
        return ::testing::AssertionFailure() << name << ": " << why << " (actual written to " << actualPath << ")";
    };
    if (!expected) return fail("no expected picture: " + error);
    if (expected->width() != frame.width() || expected->height() != frame.height())
        return fail("size differs: expected " + std::to_string(expected->width()) + "x" +
                    std::to_string(expected->height()));
    int worst = 0, count = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            // The stride is counted in pixels, since data() is indexed as 32-bit values.
            uint32_t a = frame.pixel(x, y), b = expected->data()[size_t(y) * expected->stride() + x];
            int diff = 0;
            // Takes the largest gap over the four 8-bit channels: 0xFF102030 against 0xFF102233
            // differs by 2 and 3, so diff is 3.
            for (int s = 0; s < 32; s += 8)
                diff = std::max(diff, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
            if (diff > tolerance) {
                if (count++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
            // Updated for pixels within tolerance too, but reported only when some pixel exceeds
            // it.
            worst = std::max(worst, diff);
        }
    }
    if (count > 0)
        return fail(std::to_string(count) + " pixels differ by more than " + std::to_string(tolerance) + " (worst " +
                    std::to_string(worst) + ", first at " + std::to_string(firstX) + "," + std::to_string(firstY) +
                    ")");
    std::filesystem::remove(actualPath);
    return ::testing::AssertionSuccess();
}

std::shared_ptr<BitmapData> sprite16() {
    auto b = std::make_shared<BitmapData>(16, 16, true, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            uint32_t c;
            // The border is tested first and so wins over the quarters.
            if (x == 0 || y == 0 || x == 15 || y == 15)
                c = 0xFFE02020;
            else if (x < 8 && y < 8)
                c = 0xFF20C040;
            else if (y < 8)
                c = 0x802060F0;
            else if (x < 8)
                c = 0xFFF0D020;
            else
                c = ((x + y) % 2) ? 0xFFFFFFFF : 0xFF202020;
            // Applied after the quarters to overwrite them. The diagonal stops at 5, just before
            // the hole begins at 6.
            if (x >= 6 && x <= 9 && y >= 6 && y <= 9) c = 0;
            if (x == y && x > 0 && x < 6) c = 0xFFFFFFFF;
            b->setPixel32(x, y, c);
        }
    }
    return b;
}

std::shared_ptr<Stage> stage(int width, int height, uint32_t color) {
    return std::make_shared<Stage>(width, height, color);
}

void render(Stage& stage, Frame& frame) {
    // One renderer serves all calls, so whatever it keeps carries over between scenes.
    static Renderer renderer;
    renderer.render(stage, frame);
}

}  // namespace golden
