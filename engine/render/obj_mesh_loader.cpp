// Wavefront OBJ parsing; see obj_mesh_loader.h.
#include "engine/render/obj_mesh_loader.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {

// Turns OBJ text into a mesh in one pass over its lines. Parse collects positions, uvs and normals
// in pools, and ParseCorner resolves each face corner to indices into them. Each distinct
// combination of indices becomes one mesh vertex, found again through a map. ParseFloat eats the
// number it reads from the front of the view, so calls in a row read the numbers of a line in
// turn. The mesh is written only after the whole text has parsed, and Load adds the file reading,
// the name and the error log.
bool ParseFloat(std::string_view& s, float& out) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec != std::errc()) return false;
  s.remove_prefix(static_cast<size_t>(p - s.data()));
  return true;
}

// "v", "v/t", "v//n" or "v/t/n"; 1-based, negative counts back from the end; 0 means absent.
bool ParseCorner(std::string_view word, int counts[3], int out[3]) {
  int field = 0;
  out[0] = out[1] = out[2] = 0;
  while (field < 3) {
    size_t slash = word.find('/');
    std::string_view part = word.substr(0, slash);
    if (!part.empty()) {
      int v = 0;
      auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
      // The whole part has to be a number, so "3x" or "1.5" is refused, as is an explicit 0, which
      // is kept to mean absent.
      if (ec != std::errc() || p != part.data() + part.size() || v == 0) return false;
      // With 8 entries read so far, -1 becomes 8 and -8 becomes 1; -9 becomes 0 and fails the
      // range check below.
      int idx = v > 0 ? v : counts[field] + v + 1;
      if (idx < 1 || idx > counts[field]) return false;
      out[field] = idx;
    } else if (field == 0) {
      return false;
    }
    if (slash == std::string_view::npos) break;
    // In "5//2" the second part is empty, so out[1] stays 0 while out[2] still receives the 2.
    word.remove_prefix(slash + 1);
    ++field;
  }
  return true;
}

}  // namespace

bool ObjMeshLoader::Parse(std::string_view text, Mesh& out, std::string& error) {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  std::vector<Vector3> v, n;
  std::vector<Vector2> t;
  std::vector<int> tris;
  // Maps a position, uv and normal triple to its mesh vertex. Corners that agree in all three
  // share a vertex; a different uv or normal at the same position makes a new one.
  std::map<std::tuple<int, int, int>, int> corners;
  bool anyNormals = false;
  int lineNo = 0;
  size_t pos = 0;
  // The last line is read even without a newline. After it pos is text.size() + 1, which ends the
  // loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t sp = line.find_first_of(" \t");
    std::string_view key = line.substr(0, sp);
    std::string_view rest = sp == std::string_view::npos ? std::string_view{} : line.substr(sp);
    auto fail = [&](const char* what) {
      error = "line " + std::to_string(lineNo) + ": " + what;
      return false;
    };
    if (key == "v" || key == "vn") {
      Vector3 p;
      if (!ParseFloat(rest, p.x) || !ParseFloat(rest, p.y) || !ParseFloat(rest, p.z)) return fail("expected three numbers");
      p.x = -p.x;  // right-handed to left-handed
      (key == "v" ? positions : normals).push_back(p);
    } else if (key == "vt") {
      Vector2 p;
      if (!ParseFloat(rest, p.x) || !ParseFloat(rest, p.y)) return fail("expected two numbers");
      uvs.push_back(p);
    } else if (key == "f") {
      // Counts are taken at the face itself, so negative indices count back from what has been
      // read up to this line, and a face cannot refer to entries that come later.
      int counts[3] = {static_cast<int>(positions.size()), static_cast<int>(uvs.size()), static_cast<int>(normals.size())};
      std::vector<int> face;
      std::istringstream words{std::string(rest)};
      std::string word;
      while (words >> word) {
        int idx[3];
        if (!ParseCorner(word, counts, idx)) return fail("bad face corner");
        auto key3 = std::make_tuple(idx[0], idx[1], idx[2]);
        auto it = corners.find(key3);
        if (it == corners.end()) {
          v.push_back(positions[static_cast<size_t>(idx[0] - 1)]);
          t.push_back(idx[1] ? uvs[static_cast<size_t>(idx[1] - 1)] : Vector2{});
          n.push_back(idx[2] ? normals[static_cast<size_t>(idx[2] - 1)] : Vector3{});
          anyNormals = anyNormals || idx[2] != 0;
          it = corners.emplace(key3, static_cast<int>(v.size()) - 1).first;
        }
        face.push_back(it->second);
      }
      // The fan below needs at least one triangle. A quad with corners 0, 1, 2, 3 becomes (0, 2,
      // 1) and (0, 3, 2).
      if (face.size() < 3) return fail("a face needs three corners");
      // Reversed fan: counter-clockwise faces become clockwise.
      for (size_t i = 1; i + 1 < face.size(); ++i) tris.insert(tris.end(), {face[0], face[i + 1], face[i]});
    }
    // Other statements (o, g, s, usemtl, mtllib, comments) do not change the geometry.
  }
  if (v.empty() || tris.empty()) {
    error = "no faces";
    return false;
  }
  // Checked here because SetVertices would refuse the list and leave the triangles pointing into
  // an empty mesh.
  if (static_cast<int>(v.size()) > Mesh::kMaxVertexCount) {
    error = "too many vertices";
    return false;
  }
  // Vertices go in before triangles, since each setter checks the indices against the vertices
  // present. RecalculateNormals comes last because it needs both.
  out.SetVertices(v);
  out.SetUVs(t);
  out.SetTriangles(tris);
  if (anyNormals) out.SetNormals(n);
  else out.RecalculateNormals();
  return true;
}

std::unique_ptr<Asset> ObjMeshLoader::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  auto mesh = std::make_unique<Mesh>();
  mesh->SetName(file.stem().string());
  std::string error;
  // The stream tests false when the file could not be opened; Parse is then skipped and the log
  // says "unreadable". An empty file does reach Parse and fails with "no faces".
  if (!in || !Parse(buffer.str(), *mesh, error)) {
    Log::Error("Could not read the mesh " + file.string() + ": " + (in ? error : "unreadable"));
    return nullptr;
  }
  return mesh;
}

}  // namespace engine
