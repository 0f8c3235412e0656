/*
 * Checks textures at the level of single pixels, then the sprites that are drawn in code from
 * them. The texture tests cover storage as bytes, the version counter and painting put off until
 * the first read. The sprite tests sample alpha at chosen points, inside, outside and on the edge
 * of each shape, rather than comparing whole pictures.
 */
#include <gtest/gtest.h>

#include "Engine/Render/Procedural.h"

using namespace Engine;

namespace {

float AlphaAt(const Sprite& s, int x, int y) { return s.texture->GetPixel(x, y).a; }

TEST(TextureTest, PixelsRoundTripClampedToBytesAndEveryChangeBumpsTheVersion) {
    Texture t(4, 2);
    const uint64_t before = t.version;
    t.SetPixel(3, 1, {1.0f, 0.5f, 2.0f, -1.0f});
    EXPECT_GT(t.version, before);
    const Color c = t.GetPixel(3, 1);
    EXPECT_EQ(c.r, 1.0f);
    // 0.5 x 255 is 127.5, which no byte can hold; 127 and 128 both read back within 1/255 of 0.5,
    // so either rounding passes.
    EXPECT_NEAR(c.g, 0.5f, 1.0f / 255);
    EXPECT_EQ(c.b, 1.0f);
    EXPECT_EQ(c.a, 0.0f);
    EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
    EXPECT_EQ(t.GetPixel(4, 0), Color::Clear());  // outside reads as clear
    // Rows run bottom to top.
    EXPECT_EQ(t.rgba[(1 * 4 + 3) * 4], 255);
}

// A painted texture makes its pixels on the first read (or upload), once; until then it holds none.
TEST(TextureTest, PaintedTextureDrawsItsPixelsWhenFirstNeededAndOnlyOnce) {
    // The painter captures this counter by reference, so it is declared before the texture and
    // outlives it.
    int paints = 0;
    auto t = Texture::Painted(8, 4, "stripes", [&paints](Texture& texture) {
        ++paints;
        for (int x = 0; x < texture.width; x += 2) texture.SetPixel(x, 0, Color::White());
    });
    EXPECT_TRUE(t->rgba.empty());
    EXPECT_EQ(paints, 0);
    const uint64_t before = t->version;
    // This read runs the painter, which whitens x = 0, 2, 4 and 6 of row 0; that is why x = 3 is
    // clear below.
    EXPECT_EQ(t->GetPixel(2, 0), Color::White());
    EXPECT_EQ(t->GetPixel(3, 0), Color::Clear());
    EXPECT_EQ(t->rgba.size(), 8u * 4u * 4u);
    EXPECT_EQ(t->version, before) << "the painted picture is the one it always stood for";
    t->Paint();
    EXPECT_EQ(paints, 1);
}

TEST(ProceduralTest, RoundedRectIsSolidInsideClearBeyondItsCornersAndSlicedAtItsRadius) {
    auto rect = Procedural::RoundedRect(64, 32, 10);
    ASSERT_EQ(rect->texture->width, 64);
    ASSERT_EQ(rect->texture->height, 32);
    EXPECT_EQ(AlphaAt(*rect, 32, 16), 1.0f);
    EXPECT_EQ(AlphaAt(*rect, 32, 2), 1.0f);  // straight edge, just inside
    EXPECT_EQ(AlphaAt(*rect, 1, 1), 0.0f);   // cut-away corner
    // One pixel more than the radius of 10 on each side, which keeps the whole corner out of the
    // stretched middle.
    EXPECT_EQ(rect->border, Vec4(11, 11, 11, 11));
    EXPECT_EQ(rect->texture->GetPixel(1, 1).r, 1.0f);  // white even where clear
    // The corners are anti-aliased: some pixels there are partly covered.
    int partial = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const float a = AlphaAt(*rect, x, y);
            // Adds 1 only for alpha strictly between 0 and 1, so fully solid and fully clear
            // pixels do not count.
            partial += a > 0.0f && a < 1.0f;
        }
    EXPECT_GT(partial, 4);
}

TEST(ProceduralTest, DiscRingAndSoftDotHaveTheirShapes) {
    auto disc = Procedural::Circle(32);
    EXPECT_EQ(AlphaAt(*disc, 16, 16), 1.0f);
    EXPECT_EQ(AlphaAt(*disc, 0, 0), 0.0f);

    auto ring = Procedural::Ring(32, 4);
    EXPECT_EQ(AlphaAt(*ring, 16, 16), 0.0f);   // hole
    // The pixel's centre lies about 12.5 from the middle of a picture that reaches 16, so it falls
    // in the band near the rim.
    EXPECT_GT(AlphaAt(*ring, 16, 28), 0.9f);   // band
    EXPECT_EQ(AlphaAt(*ring, 0, 0), 0.0f);

    auto dot = Procedural::SoftDot(32);
    EXPECT_GT(AlphaAt(*dot, 16, 16), 0.95f);
    // Roughly halfway out, where the dot must already have faded but not vanished; a hard-edged
    // disc would still be at 1 here.
    const float middle = AlphaAt(*dot, 16, 24);
    EXPECT_GT(middle, 0.0f);
    EXPECT_LT(middle, 0.9f);
    EXPECT_EQ(AlphaAt(*dot, 16, 31), 0.0f);
    EXPECT_EQ(dot->name, "SoftDot");
}

}  // namespace
