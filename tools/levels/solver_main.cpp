// level_solver: solves level records exactly as the game loads them and
// checks their star limits against the optimum.
//
//   level_solver                       every level of levels/level_database
//   level_solver levels/level_12 ...   only these levels
//   options:
//     --assets DIR   the asset folder (default: the tree's assets/)
//     --analyse      also explore every reachable state: dead ends and traps
//     --limit N      most states to store per level (default 20000000)
//     --show         draw each lot: cars as letters in record order (capital
//                    letters are goal cars), # plain obstacle, * explosive,
//                    = moving barrier
//
// One line per level: the optimum, the swipe limits, the states searched and
// the solution ("car 2 Left" is the third car record swiped to the left).
// Exits with 1 when a level is unsound, unsolvable, or its `swipe` is not its
// optimum.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/animator/animator.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "tools/levels/board_loader.h"
#include "tools/levels/level_analyser.h"
#include "tools/levels/solver.h"

namespace {

struct Options {
  std::string assets = CARPARK_ASSET_DIR;
  bool analyse = false;
  bool show = false;
  size_t limit = levels::Solver::kDefaultStateLimit;
  std::vector<std::string> levelNames;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) o.assets = argv[++i];
    else if (std::strcmp(argv[i], "--analyse") == 0) o.analyse = true;
    else if (std::strcmp(argv[i], "--show") == 0) o.show = true;
    else if (std::strcmp(argv[i], "--limit") == 0 && i + 1 < argc) o.limit = std::strtoull(argv[++i], nullptr, 10);
    else if (argv[i][0] == '-') return false;
    else o.levelNames.push_back(argv[i]);
  }
  return o.limit > 0;
}

std::string Describe(const levels::Board& board, const std::vector<levels::Swipe>& swipes) {
  std::string out;
  for (const levels::Swipe& s : swipes) {
    if (!out.empty()) out += ", ";
    out += "car " + std::to_string(s.car) + " " + levels::Swipe::DirectionName(s.Direction(board));
  }
  return out;
}

void Draw(const levels::Board& board) {
  std::vector<std::string> rows(static_cast<size_t>(board.rows), std::string(static_cast<size_t>(board.columns), '.'));
  auto paint = [&](const levels::Footprint& f, char c) {
    for (int r = f.row; r < f.row + f.rows; ++r)
      for (int col = f.column; col < f.column + f.columns; ++col)
        if (r >= 0 && r < board.rows && col >= 0 && col < board.columns) rows[static_cast<size_t>(r)][static_cast<size_t>(col)] = c;
  };
  for (const levels::Board::Obstacle& o : board.obstacles)
    paint(o.cells, o.kind == levels::Board::ObstacleKind::Explosive       ? '*'
                   : o.kind == levels::Board::ObstacleKind::MovingBarrier ? '='
                                                                           : '#');
  for (size_t i = 0; i < board.cars.size(); ++i)
    paint(board.cars[i].cells, static_cast<char>((board.cars[i].goal ? 'A' : 'a') + static_cast<int>(i % 26)));
  for (const std::string& row : rows) std::printf("    %s\n", row.c_str());
}

/// Solves one level; true when it may ship.
bool Report(const std::string& name, const Level& level, const Options& o) {
  std::vector<std::string> problems;
  levels::Board board = levels::BoardLoader::FromLevel(level, &problems);
  for (const std::string& p : board.Problems()) problems.push_back(p);
  if (!problems.empty()) {
    std::printf("%s: unsound: %s\n", name.c_str(), problems.front().c_str());
    return false;
  }
  auto start = std::chrono::steady_clock::now();
  levels::Solver::Result r = levels::Solver::Solve(board, o.limit);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %dx%d, %zu cars%s, %zu obstacles: %s", name.c_str(), board.columns, board.rows, board.cars.size(),
              board.AllCarsMode() ? " (all-cars mode)" : "", board.obstacles.size(), levels::ToString(r.outcome));
  bool ok = r.outcome == levels::Solver::Outcome::Solved && r.optimal == level.Swipe() &&
            level.Swipe() < level.Swipe2() && level.Swipe2() < level.Swipe3();
  if (r.outcome == levels::Solver::Outcome::Solved) std::printf(" in %d swipes", r.optimal);
  std::printf(" (limits %d/%d/%d%s); %llu states, %.1f MB, %.3f s\n", level.Swipe(), level.Swipe2(), level.Swipe3(),
              ok ? "" : ", NOT SHIPPABLE", static_cast<unsigned long long>(r.statesStored),
              static_cast<double>(r.bytesUsed) / 1e6, seconds);
  if (o.show) Draw(board);
  if (!r.solution.empty()) std::printf("  solution: %s\n", Describe(board, r.solution).c_str());
  if (o.analyse) {
    levels::LevelAnalyser::Analysis a = levels::LevelAnalyser::Analyse(board, o.limit);
    std::printf("  %llu reachable states, %llu dead ends (%.1f%%), %llu losing swipes; at the start %d swipes, "
                "%d traps, %d keep the optimum; %d traps among %d choices along the route\n",
                static_cast<unsigned long long>(a.reachable), static_cast<unsigned long long>(a.deadEnds),
                100.0 * a.DeadEndShare(), static_cast<unsigned long long>(a.losingSwipes), a.firstSwipes, a.firstTraps,
                a.optimalFirstSwipes, a.routeTraps, a.routeChoices);
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr, "usage: level_solver [--assets DIR] [--analyse] [--limit N] [levels/level_N ...]\n");
    return 2;
  }
  engine::EngineConfig config;
  config.manualClock = true;
  engine::Engine eng(config);
  // The obstacle templates carry colliders, meshes and animators: their
  // component classes come with these modules (no window is opened).
  engine::InstallPhysics(eng);
  engine::InstallAnimator(eng);
  engine::RenderOptions render;
  render.mode = engine::RenderMode::None;
  engine::InstallRendering(eng, render);
  engine::AssetDatabase::SetRoot(o.assets);

  bool allOk = true;
  if (o.levelNames.empty()) {
    auto* db = engine::AssetDatabase::Load<LevelDatabase>("levels/level_database");
    if (!db) return 1;
    for (int i = 0; i < db->LevelsCount(); ++i) {
      const Level* level = db->GetLevel(i);
      if (!level) {
        std::printf("level %d: missing\n", i);
        allOk = false;
        continue;
      }
      allOk &= Report(level->name(), *level, o);
    }
  } else {
    for (const std::string& name : o.levelNames) {
      auto* level = engine::AssetDatabase::Load<Level>(name);
      if (!level) {
        allOk = false;
        continue;
      }
      allOk &= Report(name, *level, o);
    }
  }
  return allOk ? 0 : 1;
}
