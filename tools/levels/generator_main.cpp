// level_generator: makes the shipped level data from a seed.
//
//   level_generator                 all 160 levels into the tree's assets/
//                                   (levels/level_N.json and both databases)
//   options:
//     --out DIR      the asset folder to write into (default: the tree's assets/)
//     --seed N       the seed (default: the shipped seed)
//     --from A --to B  only levels A … B; the databases are written only by a full run
//     --jobs N       threads (default: every core)
//     --check        write nothing: make the levels and compare them, byte for
//                    byte, with the files already in the asset folder
//
// One line per level: lot, mode, cars and obstacles, the optimum and star
// limits, the traps along the shortest route, the share of dead-end states
// and the layouts tried. Exits with 1 when a level fails its checks, a file
// cannot be written, or (with --check) a file differs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tools/levels/curriculum.h"
#include "tools/levels/level_generator.h"
#include "tools/levels/level_writer.h"

namespace {

struct Options {
  std::filesystem::path out = CARPARK_ASSET_DIR;
  uint64_t seed = levels::LevelGenerator::kShippedSeed;
  int from = 0;
  int to = levels::Curriculum::kLevels - 1;
  int jobs = static_cast<int>(std::thread::hardware_concurrency());
  bool check = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    auto next = [&] { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* a = argv[i];
    const char* v = nullptr;
    if (std::strcmp(a, "--check") == 0) o.check = true;
    else if (std::strcmp(a, "--out") == 0 && (v = next())) o.out = v;
    else if (std::strcmp(a, "--seed") == 0 && (v = next())) o.seed = std::strtoull(v, nullptr, 10);
    else if (std::strcmp(a, "--from") == 0 && (v = next())) o.from = std::atoi(v);
    else if (std::strcmp(a, "--to") == 0 && (v = next())) o.to = std::atoi(v);
    else if (std::strcmp(a, "--jobs") == 0 && (v = next())) o.jobs = std::atoi(v);
    else return false;
  }
  if (o.jobs < 1) o.jobs = 1;
  return o.from >= 0 && o.from <= o.to && o.to < levels::Curriculum::kLevels;
}

void PrintLine(const levels::GeneratedLevel& l) {
  const levels::Board& b = l.board;
  int kinds[3] = {};
  for (const levels::Board::Obstacle& o : b.obstacles) ++kinds[static_cast<int>(o.kind)];
  int goals = 0;
  for (const levels::Board::Car& c : b.cars) goals += c.goal ? 1 : 0;
  levels::LevelPlan plan = levels::Curriculum::For(l.index);
  std::printf("level %3d: %dx%-2d %-9s %2zu cars %d/%d/%d obst  opt %2d (%2d)  stars %2d/%2d/%2d  traps %2d (%2d)  "
              "dead %5.1f%%  %7llu states  %s%d tried, %.1f s\n",
              l.index, b.columns, b.rows, b.AllCarsMode() ? "all-cars" : (std::to_string(goals) + " goal").c_str(),
              b.cars.size(), kinds[0], kinds[1], kinds[2], l.analysis.optimal, l.handMade ? 0 : plan.idealOptimal,
              l.stars.swipe, l.stars.swipe2, l.stars.swipe3, l.analysis.routeTraps, l.handMade ? 0 : plan.idealTraps,
              100.0 * l.analysis.DeadEndShare(),
              static_cast<unsigned long long>(l.analysis.reachable), l.handMade ? "hand-made, " : "",
              l.candidatesTried, l.seconds);
  std::fflush(stdout);
}

bool SameFile(const std::filesystem::path& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  return s.str() == text;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: level_generator [--out DIR] [--seed N] [--from A --to B] [--jobs N] [--check]\n");
    return 2;
  }
  bool failed = false;
  std::vector<levels::GeneratedLevel> made =
      levels::LevelGenerator::GenerateRange(o.from, o.to, o.seed, o.jobs, [&](const levels::GeneratedLevel& l) {
        std::string problem = levels::LevelGenerator::Verify(l);
        PrintLine(l);
        if (!problem.empty()) {
          std::printf("level %3d: FAILED: %s\n", l.index, problem.c_str());
          failed = true;
        }
      });
  if (failed) return 1;

  bool full = o.from == 0 && o.to == levels::Curriculum::kLevels - 1;
  if (o.check) {
    int differ = 0;
    for (const levels::GeneratedLevel& l : made) {
      std::filesystem::path file = o.out / (levels::LevelWriter::LevelName(l.index) + ".json");
      if (!SameFile(file, levels::LevelWriter::LevelJson(l))) {
        std::printf("differs: %s\n", file.string().c_str());
        ++differ;
      }
    }
    if (full && !SameFile(o.out / "levels/level_database.json", levels::LevelWriter::DatabaseJson(levels::Curriculum::kLevels))) {
      std::printf("differs: levels/level_database.json\n");
      ++differ;
    }
    if (full && !SameFile(o.out / "levels/tutorial_database.json", levels::LevelWriter::TutorialDatabaseJson(made))) {
      std::printf("differs: levels/tutorial_database.json\n");
      ++differ;
    }
    std::printf("%s\n", differ ? "the data differs from this seed's levels" : "the data matches this seed's levels");
    return differ ? 1 : 0;
  }
  std::string error;
  if (!levels::LevelWriter::Write(o.out, made, full, levels::Curriculum::kLevels, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("wrote %zu levels%s to %s\n", made.size(), full ? " and both databases" : "", o.out.string().c_str());
  return 0;
}
