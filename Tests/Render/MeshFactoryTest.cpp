/*
 * Checks generated meshes by their geometric properties instead of against stored vertex lists.
 * Shared helpers test one mesh each: that its arrays, normals and winding agree, that its surface
 * has no gaps, and that it fills the expected extents. A test builds its shape, passes it to the
 * helpers that suit it and adds checks of its own; flat shapes skip the closed-surface check
 * because their rims are open. ExpectWellFormed runs before ExpectClosed, which looks up positions
 * by index without a range check of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Render/MeshFactory.h"

using namespace Engine;

namespace {

using Point = std::tuple<long, long, long>;

// Rounds to thousandths of a unit, so that vertices which share a place but differ in normal or
// uv, as along a hard edge, compare as one point. Corners nearer than that can fall together, so
// test shapes need features well above 0.001.
Point Key(Vec3 p) { return {std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000)}; }

// Every triangle must turn its front (counter-clockwise side) the way its corners' normals
// point, every normal must be a unit vector, and the arrays must line up.
void ExpectWellFormed(const Mesh& m, const std::string& shape) {
    ASSERT_EQ(m.normals.size(), m.positions.size()) << shape;
    ASSERT_EQ(m.uvs.size(), m.positions.size()) << shape;
    ASSERT_EQ(m.indices.size() % 3, 0u) << shape;
    ASSERT_FALSE(m.indices.empty()) << shape;
    // The indices are checked before the triangle loop below uses them to read positions and
    // normals.
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << shape;
    for (const Vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << shape;
    for (const Vec2& uv : m.uvs) {
        EXPECT_GE(uv.x, -1e-4f) << shape;
        EXPECT_LE(uv.y, 1.0f + 1e-4f) << shape;
    }
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // The cross product points to the side from which a, b, c run counter-clockwise, and its
        // length is twice the triangle's area. A triangle with no area gives zero and so fails the
        // strict comparison below too.
        const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        const Vec3 normal = m.normals[a] + m.normals[b] + m.normals[c];
        EXPECT_GT(glm::dot(face, normal), 0.0f) << shape << " triangle " << t / 3;
    }
}

// A closed surface: every edge is walked once each way by the triangles on its two sides.
void ExpectClosed(const Mesh& m, const std::string& shape) {
    // Counts how often each edge is walked in each direction. Two neighbours with the same winding
    // walk their common edge in opposite directions, so each direction should have a count of one.
    std::map<std::pair<Point, Point>, int> directed;
    for (size_t t = 0; t < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const Point from = Key(m.positions[m.indices[t + k]]);
            const Point to = Key(m.positions[m.indices[t + (k + 1) % 3]]);
            ++directed[{from, to}];
        }
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1) << shape << ": an edge is walked twice the same way";
        // Uses find because operator[] would insert a missing reverse edge with a count of zero
        // while the loop is still walking the map.
        auto reverse = directed.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != directed.end() && reverse->second == 1) << shape << ": an open edge";
    }
}

void ExpectBounds(const Mesh& m, Vec3 min, Vec3 max, const std::string& shape) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(m.BoundsMin()[i], min[i], 1e-4f) << shape << " axis " << i;
        EXPECT_NEAR(m.BoundsMax()[i], max[i], 1e-4f) << shape << " axis " << i;
    }
}

TEST(MeshFactoryTest, SolidShapesAreClosedFaceOutwardsAndFillTheirSize) {
    struct Case {
        std::string shape;
        std::shared_ptr<Mesh> mesh;
        Vec3 min, max;
    };
    // Sizes are full extents centred on the origin: a Box of {1, 2, 3} ends at 0.5, 1 and 1.5, and
    // the Torus reaches 1 + 0.25 = 1.25. Segment counts are multiples of four, so a ring with a
    // corner on one axis has corners on both. With 10 segments of radius 0.5 the other axis would
    // stop at about 0.476 and miss its bound.
    const Case cases[] = {
        {"Box", MeshFactory::Box({1, 2, 3}), {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
        {"RoundedBox", MeshFactory::RoundedBox({1, 0.3f, 1}, 0.08f, 3), {-0.5f, -0.15f, -0.5f}, {0.5f, 0.15f, 0.5f}},
        {"RoundedBox (radius of the thin side)", MeshFactory::RoundedBox({1, 0.3f, 1}, 0.5f, 4),
         {-0.5f, -0.15f, -0.5f}, {0.5f, 0.15f, 0.5f}},
        {"Cylinder", MeshFactory::Cylinder(0.5f, 2, 12), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"Tube", MeshFactory::Tube(0.3f, 0.5f, 0.2f, 16), {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}},
        {"Torus", MeshFactory::Torus(1, 0.25f, 16, 8), {-1.25f, -0.25f, -1.25f}, {1.25f, 0.25f, 1.25f}},
        {"Cone", MeshFactory::Cone(0.5f, 1, 8), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Sphere", MeshFactory::Sphere(2, 12), {-2, -2, -2}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        ExpectWellFormed(*c.mesh, c.shape);
        ExpectClosed(*c.mesh, c.shape);
        ExpectBounds(*c.mesh, c.min, c.max, c.shape);
    }
}

TEST(MeshFactoryTest, RoundedBoxEdgesCurveAndItsFacesStayFlat) {
    auto mesh = MeshFactory::RoundedBox({2, 2, 2}, 0.5f, 4);
    int curved = 0;
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vec3 p = mesh->positions[i];
        // The core is the box left after taking the radius off each side, 1 - 0.5 = 0.5, and
        // clamping finds its point nearest to p. A face point (1, 0.2, 0) gives (0.5, 0.2, 0),
        // half a unit away, while a sharp corner (1, 1, 1) would be about 0.87 away.
        const Vec3 core = glm::clamp(p, Vec3(-0.5f), Vec3(0.5f));
        EXPECT_NEAR(glm::distance(p, core), 0.5f, 1e-4f);  // on the surface, half a unit off the core
        // A vertex with no coordinate at 1 or -1 lies on none of the six flat faces, so it must
        // belong to a rounded edge or corner. Without this count, edges cut straight from face to
        // face would pass the distance check.
        if (std::abs(p.x) < 1.0f - 1e-4f && std::abs(p.y) < 1.0f - 1e-4f && std::abs(p.z) < 1.0f - 1e-4f) ++curved;
    }
    EXPECT_GT(curved, 0);
}

TEST(MeshFactoryTest, FlatShapesFaceTheirDocumentedWay) {
    auto quad = MeshFactory::Quad(2, 1);
    ExpectWellFormed(*quad, "Quad");
    for (const Vec3& n : quad->normals) EXPECT_EQ(n, Vec3(0, 0, -1));
    ExpectBounds(*quad, {-1, -0.5f, 0}, {1, 0.5f, 0}, "Quad");
    // u runs along +x.
    EXPECT_LT(quad->uvs[0].x, quad->uvs[1].x);
    EXPECT_LT(quad->positions[0].x, quad->positions[1].x);

    auto plane = MeshFactory::Plane(3, 4);
    ExpectWellFormed(*plane, "Plane");
    for (const Vec3& n : plane->normals) EXPECT_EQ(n, Vec3(0, 1, 0));
    ExpectBounds(*plane, {-1.5f, 0, -2}, {1.5f, 0, 2}, "Plane");
}

TEST(MeshFactoryTest, MergeMovesPartsIntoTheirSlotsAndKeepsMirroredPartsFacingOut) {
    auto box = MeshFactory::Box({1, 1, 1});
    auto twoSlots = MeshFactory::Merge({{box, Mat4(1.0f), 0}, {box, Mat4(1.0f), 1}}, "Two");
    Mat4 moved = glm::translate(Mat4(1.0f), Vec3(3, 0, 0));
    // The scale applies first, then the move. The negative x scale mirrors the box, which reverses
    // its winding, so the merge has to turn the triangles back for ExpectWellFormed to pass. The
    // uneven scale also means that normals must come out at unit length again.
    Mat4 mirrored = glm::scale(glm::translate(Mat4(1.0f), Vec3(-3, 0, 0)), Vec3(-1, 2, 1));
    // A part's slot is added to its own submesh numbers: the box fills slot 0, and the two
    // submeshes of twoSlots, starting at 1, fill slots 1 and 2.
    auto merged = MeshFactory::Merge({{box, moved, 0}, {twoSlots, mirrored, 1}}, "Safe");

    EXPECT_EQ(merged->name, "Safe");
    ASSERT_EQ(merged->SubmeshCount(), 3);
    EXPECT_EQ(merged->GetSubmesh(0).indexCount, box->indices.size());
    EXPECT_EQ(merged->GetSubmesh(1).indexCount, box->indices.size());
    EXPECT_EQ(merged->GetSubmesh(2).indexCount, box->indices.size());
    EXPECT_EQ(merged->positions.size(), 3 * box->positions.size());
    ExpectWellFormed(*merged, "Merged");
    ExpectBounds(*merged, {-3.5f, -1, -0.5f}, {3.5f, 1, 0.5f}, "Merged");
}

TEST(MeshFactoryTest, FacetedGivesEveryTriangleItsFaceNormal) {
    auto faceted = MeshFactory::Faceted(*MeshFactory::Sphere(1, 8));
    ExpectWellFormed(*faceted, "Faceted sphere");
    ExpectClosed(*faceted, "Faceted sphere");
    // The helpers have already tied the normals to the winding; equality across the three corners
    // is what makes the shading flat.
    for (size_t t = 0; t < faceted->indices.size(); t += 3) {
        const Vec3 n = faceted->normals[faceted->indices[t]];
        EXPECT_EQ(n, faceted->normals[faceted->indices[t + 1]]);
        EXPECT_EQ(n, faceted->normals[faceted->indices[t + 2]]);
    }
}

TEST(MeshTest, RecalculatedNormalsAreAreaWeightedFaceNormalsAndBumpTheVersion) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    m.indices = {0, 1, 2, 0, 3, 1};  // one face facing +z, one facing +y, sharing an edge
    const uint64_t before = m.version;
    m.RecalculateNormals();
    EXPECT_GT(m.version, before);
    EXPECT_EQ(m.normals[2], Vec3(0, 0, 1));
    EXPECT_EQ(m.normals[3], Vec3(0, 1, 0));
    // Vertex 0 belongs to both triangles, whose equal areas give equal weights: (0, 0, 1) + (0, 1,
    // 0) normalised is about 0.707 on each axis. Vertices 2 and 3 belong to one triangle each and
    // take its normal unchanged.
    EXPECT_NEAR(m.normals[0].y, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(m.normals[0].z, std::sqrt(0.5f), 1e-5f);
    EXPECT_EQ(m.BoundsMin(), Vec3(0.0f));
    EXPECT_EQ(m.BoundsMax(), Vec3(1.0f));
    // A mesh without positions reports zero bounds.
    EXPECT_EQ(Mesh{}.BoundsMax(), Vec3(0.0f));
}

}  // namespace
