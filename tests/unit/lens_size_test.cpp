#include "deka/lens_size.h"

#include <gtest/gtest.h>

namespace {

TEST(LensSizeForDesktop, ComputesEachAxisWithTruncatingSteps)
{
    const struct {
        int width, height, widthPercent, heightPercent;
        LensSize size;
    } cases[] = {
        {1920, 1080, 50, 50, {600, 337}},   // 202.5 truncated on the height
        {1366, 768, 50, 50, {426, 240}},    // 1366 / 8 truncated to 170 before the rest
        {1920, 1080, 0, 0, {240, 135}},     // exactly an eighth
        {1920, 1080, 100, 100, {960, 540}}, // exactly a half
        {1366, 1367, 0, 100, {170, 683}},   // E / 8 and E / 2 of odd extents
        {1366, 1367, 100, 0, {683, 170}},   // the percentages belong to their own axes
        {1920, 1080, 1, 1, {247, 139}},     // product before the division by 100
        {1920, 1080, -50, -50, {-120, -67}}, // -202.5 truncates toward zero
        {0, 0, 50, 50, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at "
                                        << c.widthPercent << " / " << c.heightPercent);
        const LensSize got =
            LensSizeForDesktop(c.width, c.height, c.widthPercent, c.heightPercent);
        EXPECT_EQ(got.width, c.size.width);
        EXPECT_EQ(got.height, c.size.height);
    }
}

}  // namespace
