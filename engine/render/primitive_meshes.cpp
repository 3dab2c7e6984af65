// Built-in shapes; see primitive_meshes.h. Quads are given as bottom left, top
// left, top right, bottom right seen from their front, which winds clockwise.
#include "engine/render/primitive_meshes.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/asset_database.h"
#include "engine/core/mathf.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {

// Builds the built-in meshes corner by corner and hands them to the asset database. Each shape
// function fills a local Builder: Add appends a position, normal and texture coordinate to three
// arrays that grow in step, and Quad and Tri join the indices it returned into triangles. Finish
// then passes the arrays to a new Mesh, which the caller owns. RegisterAssets moves such meshes
// into the database, and Get calls it when a known name is not there yet.
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;

  int Add(const Vector3& p, const Vector3& normal, const Vector2& tex) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(tex);
    return static_cast<int>(v.size()) - 1;
  }
  // Splits along the bottom-left to top-right diagonal, keeping both halves in the same winding:
  // Quad(0, 1, 2, 3) appends 0, 1, 2 and 0, 2, 3.
  void Quad(int bl, int tl, int tr, int br) { t.insert(t.end(), {bl, tl, tr, bl, tr, br}); }
  void Tri(int a, int b, int c) { t.insert(t.end(), {a, b, c}); }

  std::unique_ptr<Mesh> Finish(const char* name) {
    auto m = std::make_unique<Mesh>();
    m->SetName(name);
    m->SetVertices(v);
    m->SetNormals(n);
    m->SetUVs(uv);
    m->SetTriangles(t);
    return m;
  }
};

// RegisterAssets treats whatever is not one of the first four names as the sphere, so a name added
// here needs its own branch there.
const char* const kNames[] = {"Box", "Plane", "Quad", "Cylinder", "Sphere"};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::unique_ptr<Mesh> PrimitiveMeshes::Box() {
  Builder b;
  struct Face { Vector3 n, up; };
  const Face faces[6] = {{{0, 0, 1}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                         {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
  // Faces share no corners, since each needs its own flat normal: 24 vertices and 36 indices in
  // all. For the +z face, right comes out as -x, so its bottom left corner is (0.5, -0.5, 0.5).
  for (const Face& f : faces) {
    // Seen from outside the viewer looks along -n; in a left-handed world right = up x forward.
    Vector3 right = Vector3::Cross(f.up, -f.n);
    Vector3 c = f.n * 0.5f, r = right * 0.5f, u = f.up * 0.5f;
    int bl = b.Add(c - r - u, f.n, {0, 0});
    int tl = b.Add(c - r + u, f.n, {0, 1});
    int tr = b.Add(c + r + u, f.n, {1, 1});
    int br = b.Add(c + r - u, f.n, {1, 0});
    b.Quad(bl, tl, tr, br);
  }
  return b.Finish("Box");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Plane(int divisions) {
  if (divisions < 1) divisions = 1;
  Builder b;
  // A row has one more vertex than it has cells: 10 divisions give 11 x 11 = 121 vertices for 100
  // quads.
  const int row = divisions + 1;
  for (int iz = 0; iz <= divisions; ++iz)
    for (int ix = 0; ix <= divisions; ++ix) {
      float u = static_cast<float>(ix) / divisions, w = static_cast<float>(iz) / divisions;
      b.Add({u * 10.0f - 5.0f, 0.0f, w * 10.0f - 5.0f}, {0, 1, 0}, {u, w});
    }
  // From above: right is +x, up is +z.
  for (int iz = 0; iz < divisions; ++iz)
    for (int ix = 0; ix < divisions; ++ix) {
      // With 10 divisions, cell ix 2, iz 1 starts at 1 * 11 + 2 = 13 and joins 13, 24, 25 and 14.
      int bl = iz * row + ix;
      b.Quad(bl, bl + row, bl + row + 1, bl + 1);
    }
  return b.Finish("Plane");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Quad() {
  Builder b;
  const Vector3 n{0, 0, -1};
  int bl = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
  int tl = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
  int tr = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
  int br = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
  b.Quad(bl, tl, tr, br);
  return b.Finish("Quad");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Cylinder(int segments) {
  if (segments < 3) segments = 3;
  Builder b;
  // Sides: seen from outside, increasing angle runs to the right.
  for (int i = 0; i <= segments; ++i) {
    // The last step repeats the first position with u = 1. Without that extra column the final
    // side would run its texture backwards from near 1 to 0.
    float a = 2.0f * Mathf::PI * i / segments;
    Vector3 n{std::cos(a), 0, std::sin(a)};
    float u = static_cast<float>(i) / segments;
    b.Add({n.x * 0.5f, -1.0f, n.z * 0.5f}, n, {u, 0});
    b.Add({n.x * 0.5f, 1.0f, n.z * 0.5f}, n, {u, 1});
  }
  // Column i holds its bottom vertex at 2i and its top at 2i + 1, so side 0 joins 0, 1, 3 and 2.
  for (int i = 0; i < segments; ++i) b.Quad(2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2);
  // Caps: from above, increasing angle turns counter-clockwise, so the top fan runs backwards.
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap == 0 ? 1.0f : -1.0f;
    Vector3 n{0, y, 0};
    int centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    // Read after the centre is added, so it is the index of the first rim vertex. The rim also
    // repeats its start, which lets first + i + 1 work without wrapping.
    int first = static_cast<int>(b.v.size());
    for (int i = 0; i <= segments; ++i) {
      float a = 2.0f * Mathf::PI * i / segments;
      b.Add({std::cos(a) * 0.5f, y, std::sin(a) * 0.5f}, n, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
      if (cap == 0) b.Tri(centre, first + i + 1, first + i);
      else b.Tri(centre, first + i, first + i + 1);
    }
  }
  return b.Finish("Cylinder");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Sphere(int longitudes, int latitudes) {
  if (longitudes < 3) longitudes = 3;
  if (latitudes < 2) latitudes = 2;
  Builder b;
  const int row = longitudes + 1;
  for (int j = 0; j <= latitudes; ++j) {
    // Latitude runs from the bottom pole to the top: with 16 latitudes, j = 0 gives -90 degrees, j
    // = 8 the equator and j = 16 gives 90.
    float phi = Mathf::PI * (static_cast<float>(j) / latitudes - 0.5f);
    for (int i = 0; i <= longitudes; ++i) {
      float theta = 2.0f * Mathf::PI * i / longitudes;
      Vector3 n{std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
      b.Add(n * 0.5f, n, {static_cast<float>(i) / longitudes, static_cast<float>(j) / latitudes});
    }
  }
  for (int j = 0; j < latitudes; ++j)
    for (int i = 0; i < longitudes; ++i) {
      int bl = j * row + i;
      // All vertices of a pole row lie at practically one point, so one triangle of each quad
      // touching a pole has no real area.
      b.Quad(bl, bl + row, bl + row + 1, bl + 1);
    }
  return b.Finish("Sphere");
}

void PrimitiveMeshes::RegisterAssets() {
  for (const char* name : kNames) {
    if (AssetDatabase::TryLoadAsset(name)) continue;
    std::unique_ptr<Mesh> m;
    std::string_view n = name;
    if (n == "Box") m = Box();
    else if (n == "Plane") m = Plane();
    else if (n == "Quad") m = Quad();
    else if (n == "Cylinder") m = Cylinder();
    else m = Sphere();
    AssetDatabase::Add(name, std::move(m));
  }
}

Mesh* PrimitiveMeshes::Get(std::string_view name) {
  for (const char* n : kNames)
    if (SameName(n, name)) {
      // Looks up the spelling from kNames, so "box" finds "Box". If an asset of another type holds
      // that name, the cast yields null.
      if (Asset* a = AssetDatabase::TryLoadAsset(n)) return dynamic_cast<Mesh*>(a);
      RegisterAssets();
      return dynamic_cast<Mesh*>(AssetDatabase::TryLoadAsset(n));
    }
  return nullptr;
}

}  // namespace engine
