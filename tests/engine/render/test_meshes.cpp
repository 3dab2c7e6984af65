// Built-in shapes, mesh files and mesh checks.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/obj_mesh_loader.h"
#include "tests/engine/render/render_test_fixture.h"

namespace render_test {
namespace {

using namespace engine;

// Checks mesh geometry as data, without drawing: the built-in shapes, validity checks, computed
// normals, the OBJ parser and meshes loaded as assets. The common rule is that triangles wind
// clockwise seen from outside, so the cross product of two edges points the same way as the vertex
// normals. Tests that load files first point the asset root at a temporary folder and write the
// files there. Failures are expected as a false or null result together with an error text that
// says where the fault is.
class MeshTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Install(RenderMode::None);
  }
};

// Every triangle must wind clockwise seen from outside: its face normal (b - a) x (c - a)
// points the way the vertex normals do, or back faces would be culled instead of hidden ones.
TEST_F(MeshTest, BuiltInShapesFaceOutwardWithTheirNormals) {
  struct Case {
    const char* name;
    Vector3 size;
  };
  const Case cases[] = {{"Box", {1, 1, 1}}, {"Plane", {10, 0, 10}}, {"Quad", {1, 1, 0}},
                        {"Cylinder", {1, 2, 1}}, {"Sphere", {1, 1, 1}}};
  for (const Case& c : cases) {
    Mesh* m = PrimitiveMeshes::Get(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_TRUE(m->isValid()) << c.name;
    const auto& v = m->vertices();
    const auto& n = m->normals();
    const auto& t = m->triangles();
    // Stops the test here because the loop indexes normals with vertex indices; a shorter array
    // would be read out of bounds.
    ASSERT_EQ(n.size(), v.size()) << c.name;
    int wrong = 0, degenerate = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      // The threshold applies to the squared length, so it drops faces whose edge product is
      // shorter than 1e-6 and has no usable direction.
      if (face.SqrMagnitude() < 1e-12f) {
        ++degenerate;  // the sphere's poles
        continue;
      }
      // Only the sign matters, so neither the face normal nor the sum of the three corner normals
      // is normalised. A perpendicular result of 0 counts as wrong too.
      if (Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << c.name;
    // If every triangle were degenerate, the count of wrong ones would be 0 without anything
    // having been checked.
    EXPECT_LT(degenerate, static_cast<int>(t.size() / 3)) << c.name;
    Vector3 size = m->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.name;
    EXPECT_NEAR(size.z, c.size.z, 1e-4f) << c.name;
  }
  EXPECT_EQ(PrimitiveMeshes::Get("box"), PrimitiveMeshes::Get("Box")) << "names are not case sensitive";
  EXPECT_EQ(PrimitiveMeshes::Get("Torus"), nullptr);
  EXPECT_EQ(AssetDatabase::Load<Mesh>("Cylinder"), PrimitiveMeshes::Get("Cylinder")) << "in the asset database";
  EXPECT_EQ(PrimitiveMeshes::Get("Quad")->normals()[0], Vector3(0, 0, -1)) << "a quad faces a camera looking along +z";
}

TEST_F(MeshTest, BrokenTrianglesDrawNothingAndSay) {
  Mesh m;
  // The log is searched for this name below, so it is set before the first validity check.
  m.SetName("broken");
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  // With three vertices the highest index is 2, so 3 is out of range. The next case has two
  // indices, which do not make a whole triangle; the last shows that new triangles make the mesh
  // valid again.
  m.SetTriangles({0, 1, 3});
  EXPECT_FALSE(m.isValid());
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "broken"), 1);
  m.SetTriangles({0, 1});
  EXPECT_FALSE(m.isValid());
  m.SetTriangles({0, 1, 2});
  EXPECT_TRUE(m.isValid());
}

TEST_F(MeshTest, RecalculatedNormalsFollowClockwiseWinding) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});  // clockwise seen from above
  m.SetTriangles({0, 1, 2});
  m.RecalculateNormals();
  // The edges are (0, 0, 1) and (1, 0, 0); their cross product is (0, 1, 0), straight up.
  EXPECT_EQ(m.normals()[0], Vector3(0, 1, 0));
}

TEST_F(MeshTest, ObjFilesAreMirroredIntoTheLeftHandedWorld) {
  // A right-handed unit square in x-y facing +z (counter-clockwise), with a quad face.
  const char* text =
      "# square\n"
      "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
      "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
      "vn 0 0 1\n"
      "f 1/1/1 2/2/1 3/3/1 4/4/1\n";
  Mesh m;
  std::string error;
  ASSERT_TRUE(ObjMeshLoader::Parse(text, m, error)) << error;
  EXPECT_EQ(m.vertexCount(), 4);
  // The quad is split into two triangles that share its four vertices, giving six indices and no
  // extra vertices.
  EXPECT_EQ(m.triangles().size(), 6u);
  EXPECT_EQ(m.vertices()[1], Vector3(-1, 0, 0)) << "x is negated";
  const auto& v = m.vertices();
  const auto& t = m.triangles();
  // Negating x alone would turn (1, 0, 0) x (1, 1, 0), which points to +z, into (-1, 0, 0) x (-1,
  // 1, 0), which points to -z. The corner order has to be reversed as well to keep the face on the
  // side of its normal.
  Vector3 face = Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
  EXPECT_GT(Vector3::Dot(face, m.normals()[0]), 0.0f) << "clockwise towards its normal";
  // Texture coordinates are not mirrored along with the positions; a flipped v would give (1, 0).
  EXPECT_EQ(m.uv()[2], Vector2(1, 1));
}

TEST_F(MeshTest, ObjErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // In order: an index past the last vertex, a vertex with two numbers, a face with two corners, a
  // file without faces, and a relative index of -4 that reaches before the first of three
  // vertices.
  const Case cases[] = {{"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3"},
                        {"v 0 0\n", "line 1"},
                        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2\n", "line 4"},
                        {"# nothing\n", "no faces"},
                        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 -4\n", "line 4"}};
  for (const Case& c : cases) {
    Mesh m;
    std::string error;
    EXPECT_FALSE(ObjMeshLoader::Parse(c.text, m, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  Mesh m;
  std::string error;
  // Negative indices count back from the latest vertex: with three read, -3 -2 -1 means 1 2 3.
  EXPECT_TRUE(ObjMeshLoader::Parse("v 0 0 0\nv 1 0 0\nv 1 1 0\nf -3 -2 -1\n", m, error)) << "relative indices";
}

TEST_F(MeshTest, MeshAssetsLoadFromJsonAndObjFiles) {
  testing_support::TempDir dir;
  AssetDatabase::SetRoot(dir.path());
  std::filesystem::create_directories(dir.path() / "models");
  std::ofstream(dir.path() / "models/wedge.json")
      << R"({"type": "Mesh", "vertices": [[0,0,0],[0,0,1],[1,0,0]], "triangles": [0, 1, 2]})";
  std::ofstream(dir.path() / "models/tri.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  // The face asks for vertex 9 of one, so the load must give null and log the file's name.
  std::ofstream(dir.path() / "models/bad.obj") << "v 0 0 0\nf 1 1 9\n";
  auto* wedge = AssetDatabase::Load<Mesh>("models/wedge");
  ASSERT_NE(wedge, nullptr);
  EXPECT_EQ(wedge->normals().size(), 3u) << "normals are made when the file has none";
  EXPECT_EQ(wedge->bounds().size(), Vector3(1, 0, 1));
  auto* tri = AssetDatabase::Load<Mesh>("models/tri");
  ASSERT_NE(tri, nullptr);
  EXPECT_EQ(tri->vertexCount(), 3);
  EXPECT_EQ(AssetDatabase::Load<Mesh>("models/bad"), nullptr);
  EXPECT_GE(log().CountContaining(LogLevel::Error, "bad.obj"), 1);
}

TEST_F(MeshTest, TemplatesComposeBuiltInShapes) {
  testing_support::TempDir dir;
  AssetDatabase::SetRoot(dir.path());
  // The template refers to its meshes by asset name, so the shapes are registered before it loads.
  PrimitiveMeshes::RegisterAssets();
  std::filesystem::create_directories(dir.path() / "templates");
  std::ofstream(dir.path() / "templates/car.json") << R"({"name": "Car", "layer": 8, "children": [
      {"name": "Body", "scale": [1, 0.5, 2],
       "components": [{"type": "MeshFilter", "mesh": "Box"}, {"type": "MeshRenderer", "sortingOrder": 2}]},
      {"name": "Wheel", "position": [0.5, -0.2, 0.6],
       "components": [{"type": "MeshFilter", "mesh": "Cylinder"}, {"type": "MeshRenderer"}]}]})";
  GameObject* t = AssetDatabase::LoadTemplate("templates/car");
  ASSERT_NE(t, nullptr);
  GameObject* car = Object::Instantiate(t);
  std::vector<MeshRenderer*> renderers;
  car->GetComponentsInChildren(renderers);
  // The checks below index both entries and rely on the order of the children in the template:
  // Body, then Wheel.
  ASSERT_EQ(renderers.size(), 2u);
  EXPECT_EQ(renderers[0]->drawMesh(), PrimitiveMeshes::Get("Box"));
  EXPECT_EQ(renderers[0]->sortingOrder, 2);
  EXPECT_EQ(renderers[1]->drawMesh(), PrimitiveMeshes::Get("Cylinder"));
  // The box is 1 deep and Body is scaled by 2 along z, so its world bounds are 2 deep.
  Bounds b = renderers[0]->bounds();
  EXPECT_NEAR(b.size().z, 2.0f, 1e-4f) << "world bounds follow the object's scale";
}

}  // namespace
}  // namespace render_test
