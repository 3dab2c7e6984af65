// LevelWriter: JSON text, written by hand so that the files keep their
// one-record-per-line layout and stay easy to read in a diff.
#include "tools/levels/level_writer.h"

#include <cstdio>
#include <fstream>

#include "tools/levels/type_catalogue.h"

namespace levels {
namespace {

// Turns generated levels into JSON text and puts it on disk. Small helpers format numbers, pairs
// and strings, the record helpers build one line per obstacle or car, and List joins those lines
// into an array. Write saves the level files first and the two databases last, stopping at the
// first failure. LevelName ties the output together: the same string names a level in both
// databases and, with .json added, its file under the asset root.
std::string Number(float v) {
  if (v == 1.0f) return "1";
  if (v == 0.0f) return "0";
  char buf[32];
  // Other values keep two decimals: 0.5 becomes 0.50 and 0.256 becomes 0.26.
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

std::string Pair(int a, int b) { return "[" + std::to_string(a) + ", " + std::to_string(b) + "]"; }

// Adds the quotes only, so the string must hold nothing that JSON needs escaped.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string ObstacleRecord(const Board::Obstacle& o) {
  const auto& all = TypeCatalogue::Obstacles();
  // An index inside the catalogue decides the type; any other value, such as -1, falls back to a
  // lookup by kind and size. If that gives no type either, the record is written as null.
  const TypeCatalogue::ObstacleType* type = o.type >= 0 && o.type < static_cast<int>(all.size())
                                                ? &all[static_cast<size_t>(o.type)]
                                                : TypeCatalogue::ObstacleOf(o.kind, o.width, o.length);
  return "{\"obstacle\": " + (type ? Quoted(type->record) : std::string("null")) +
         ", \"position\": " + Pair(o.anchorColumn, o.anchorRow) + ", \"angle\": " + std::to_string(o.angle) + "}";
}

std::string CarRecord(const Board::Car& c, const GeneratedLevel::Colour& colour) {
  const TypeCatalogue::CarType* type = TypeCatalogue::CarOfSize(c.width, c.length);
  return "{\"movableObject\": " + (type ? Quoted(type->record) : std::string("null")) +
         ", \"position\": " + Pair(c.anchorColumn, c.anchorRow) + ", \"angle\": " + std::to_string(c.angle) +
         ", \"finish\": " + (c.goal ? "true" : "false") + ", \"color\": [" + Number(colour.r) + ", " +
         Number(colour.g) + ", " + Number(colour.b) + ", " + Number(colour.a) + "]}";
}

// Hands `record` the index rather than the item, so that the car list can pick the colour stored
// at the same index.
template <class T, class F>
std::string List(const std::vector<T>& items, F&& record) {
  if (items.empty()) return "[]";
  std::string out = "[\n";
  // The last record gets no comma, since JSON allows none before the closing bracket.
  for (size_t i = 0; i < items.size(); ++i) out += "   " + record(i) + (i + 1 < items.size() ? ",\n" : "\n");
  return out + " ]";
}

// Writes to a neighbouring .tmp file and renames it over the target, so a write that is seen to
// fail leaves the existing file as it was.
bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::error_code ec;
  // The result is not looked at here: if the folder is still missing, opening the stream fails and
  // the check below reports it.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.good()) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  // The inner block has ended by now, so the stream is closed before its file is renamed.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

std::string LevelWriter::LevelName(int index) { return "levels/level_" + std::to_string(index); }

std::string LevelWriter::LevelJson(const GeneratedLevel& level) {
  const Board& b = level.board;
  std::string out = "{\"type\": \"Level\", \"size\": " + Pair(b.columns, b.rows) +
                    ", \"swipe\": " + std::to_string(level.stars.swipe) +
                    ", \"swipe2\": " + std::to_string(level.stars.swipe2) +
                    ", \"swipe3\": " + std::to_string(level.stars.swipe3) + ",\n";
  out += " \"obstacles\": " + List(b.obstacles, [&](size_t i) { return ObstacleRecord(b.obstacles[i]); }) + ",\n";
  out += " \"movableObjects\": " +
         List(b.cars, [&](size_t i) {
           // A car beyond the end of the colour list gets the default colour instead of reading
           // past it.
           GeneratedLevel::Colour colour = i < level.colours.size() ? level.colours[i] : GeneratedLevel::Colour{};
           return CarRecord(b.cars[i], colour);
         }) +
         "}\n";
  return out;
}

std::string LevelWriter::DatabaseJson(int count) {
  std::string out = "{\"type\": \"LevelDatabase\",\n \"levels\": [";
  for (int i = 0; i < count; ++i) {
    // Breaks the line before every eighth name: levels 8, 16, 24 and so on start a new one.
    if (i > 0) out += i % 8 == 0 ? ",\n   " : ", ";
    out += Quoted(LevelName(i));
  }
  out += "],\n \"obstacles\": [";
  const auto& obstacles = TypeCatalogue::Obstacles();
  for (size_t i = 0; i < obstacles.size(); ++i) out += (i ? ", " : "") + Quoted(obstacles[i].record);
  out += "],\n \"movableObjects\": [";
  const auto& cars = TypeCatalogue::Cars();
  for (size_t i = 0; i < cars.size(); ++i) out += (i ? ", " : "") + Quoted(cars[i].record);
  out += "],\n \"placeholderTexture\": \"\", \"greenTexture\": \"\", \"redTexture\": \"\", \"itemBackgroundTexture\": \"\"}\n";
  return out;
}

std::string LevelWriter::TutorialDatabaseJson(const std::vector<GeneratedLevel>& levels) {
  // Filtered first so that the comma test below knows which entry is last. The pointers refer into
  // `levels`, which must stay unchanged meanwhile.
  std::vector<const GeneratedLevel*> with;
  for (const GeneratedLevel& l : levels)
    if (!l.tutorial.empty()) with.push_back(&l);
  std::string out = "{\"type\": \"TutorialDatabase\",\n \"tutorials\": [\n";
  for (size_t i = 0; i < with.size(); ++i) {
    const GeneratedLevel& l = *with[i];
    out += "   {\"level\": " + Quoted(LevelName(l.index)) + ", \"steps\": [";
    for (size_t k = 0; k < l.tutorial.size(); ++k) {
      // A swipe holds only a car and a sense; the board is needed to turn them into a named
      // direction.
      const Swipe& s = l.tutorial[k];
      out += std::string(k ? ", " : "") + "{\"carId\": " + std::to_string(s.car) + ", \"direction\": " +
             Quoted(Swipe::DirectionName(s.Direction(l.board))) + "}";
    }
    out += std::string("]}") + (i + 1 < with.size() ? ",\n" : "\n");
  }
  return out + " ]}\n";
}

bool LevelWriter::Write(const std::filesystem::path& assetRoot, const std::vector<GeneratedLevel>& levels,
                        bool withIndexes, int databaseLevels, std::string& error) {
  // Files written before a failure stay in place.
  for (const GeneratedLevel& l : levels)
    if (!WriteFile(assetRoot / (LevelName(l.index) + ".json"), LevelJson(l), error)) return false;
  if (!withIndexes) return true;
  // The tutorial database is tried only once the level database is written.
  return WriteFile(assetRoot / "levels/level_database.json", DatabaseJson(databaseLevels), error) &&
         WriteFile(assetRoot / "levels/tutorial_database.json", TutorialDatabaseJson(levels), error);
}

}  // namespace levels
