// tznavbuild: the navigation-mesh builder as a map maker runs it.
//
//   tznavbuild INPUT OUTPUT.barrier [--size W H] [--dela FILE] [--check AX,AZ BX,BZ]
//
// INPUT is either the builder's outline text or a triangulation file ("DELA"). The text
// has one outline per line, points as x z pairs; '#' starts a comment:
//   size 512 512                  the map's width and height (default: the border's
//                                 largest x and z, rounded up)
//   border x z x z x z ...        the walkable border (exactly one)
//   obstacle x z x z x z ...      an obstacle inside it (any number)
// Outlines may be in either order; overlapping obstacles are united. A triangulation file
// gives the polygons (border first) and, when it holds any, the triangles to build from.
// --dela writes the triangulation that was used. --check runs the builder's own search and
// the game's search (on the written file) between two points and prints both paths.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "VLMCommon.h"
#include "VLMCommon_Delaunay.h"
#include "VLMCommon_NavMesh.h"
#include "VLMCommon_NavigationFinding.h"
#include "tzp_text.h"

namespace {

// Turns outlines, or a stored triangulation, into linked cells with a grid and writes them as a
// navigation file. ReadInput picks the format from the file's first four bytes and fills one
// Input; main settles the map size, unites and triangulates the polygons unless Input already
// carries triangles, then creates the cells and saves them. Polygon 0 has to be the border
// throughout, since the default size and the crossing test both read it. The saved file has to
// exist before the optional path check, because the second search loads it from disk. Bad
// arguments end with status 2, failed work with 1.
struct Input {
  float width = 0, height = 0;
  // Set by a size line. While it is false and no --size was given, width and height are still 0
  // and main derives them from the border.
  bool sized = false;
  std::vector<CVLMCommon_NPolygon> polygons;  // the border first
  std::list<CVLMCommon_Triangle> triangles;   // from a triangulation file
};

void Usage(FILE* out = stderr) {
  std::fprintf(out,
               "usage: tznavbuild INPUT OUTPUT.barrier [--size W H] [--dela FILE] [--check AX,AZ BX,BZ]\n"
               "  INPUT: outline text (size / border / obstacle lines) or a triangulation file\n");
}

// The whole word has to be a number: strtof stops at the first character it cannot use, so "12x"
// leaves end at 'x' and is refused. Words such as "inf" or "1e50" parse but are not finite, so
// they are refused too. out may be overwritten even when the result is false.
bool ParseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// Splits at the first comma, so "3,4" gives x 3 and y 4, where y holds the map's z. "1,2,3" fails
// because the second part, "2,3", is not one number.
bool ParsePoint(const std::string& text, D3DXVECTOR2& out) {
  const size_t comma = text.find(',');
  return comma != std::string::npos && ParseFloat(text.substr(0, comma), out.x) &&
         ParseFloat(text.substr(comma + 1), out.y);
}

// Reads line by line and stops at the first error, naming the path and line; in may then be partly
// filled. Obstacles are held aside until the end, so the border comes first wherever its line
// stands.
bool ReadText(const std::string& path, const std::string& text, Input& in, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool border = false;
  std::vector<CVLMCommon_NPolygon> obstacles;
  while (std::getline(lines, line)) {
    ++number;
    const size_t hash = line.find('#');
    // The comment is cut before the words are read, so a line holding only a comment has no
    // keyword and is skipped, though it still counts in the line numbers.
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword)) continue;
    std::vector<float> values;
    std::string word;
    while (words >> word) {
      float v;
      if (!ParseFloat(word, v)) {
        error = path + ":" + std::to_string(number) + ": not a number: " + word;
        return false;
      }
      values.push_back(v);
    }
    if (keyword == "size") {
      if (values.size() != 2 || !(values[0] >= 1) || !(values[1] >= 1)) {
        error = path + ":" + std::to_string(number) + ": size takes a width and a height of at least 1";
        return false;
      }
      // A later size line replaces an earlier one, unlike a second border, which is an error.
      in.width = values[0];
      in.height = values[1];
      in.sized = true;
    } else if (keyword == "border" || keyword == "obstacle") {
      // Six values are three points, the least that encloses an area. "border 0 0 10 0 10" has
      // five values and is refused as an unfinished pair.
      if (values.size() % 2 != 0 || values.size() < 6) {
        error = path + ":" + std::to_string(number) + ": an outline takes at least 3 points as x z pairs";
        return false;
      }
      if (keyword == "border" && border) {
        error = path + ":" + std::to_string(number) + ": a second border";
        return false;
      }
      CVLMCommon_NPolygon p;
      for (size_t k = 0; k < values.size(); k += 2) {
        const D3DXVECTOR2 v(values[k], values[k + 1]);
        p.Push(&v);
      }
      // For example, 0 0 10 10 10 0 0 10 is refused: its first and third edges cross at (5, 5).
      if (!p.IsSimplicity()) {
        error = path + ":" + std::to_string(number) + ": the outline crosses itself";
        return false;
      }
      p.EndPush();
      if (keyword == "border") {
        border = true;
        in.polygons.insert(in.polygons.begin(), p);
      } else {
        obstacles.push_back(p);
      }
    } else {
      error = path + ":" + std::to_string(number) + ": unknown line '" + keyword + "'";
      return false;
    }
  }
  if (!border) {
    error = path + ": no border line";
    return false;
  }
  in.polygons.insert(in.polygons.end(), obstacles.begin(), obstacles.end());
  return true;
}

bool ReadInput(const std::string& path, Input& in, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot be opened";
    return false;
  }
  std::stringstream all;
  all << file.rdbuf();
  const std::string bytes = all.str();
  // The size is tested first so that memcmp does not read past a shorter file. Anything without
  // the mark is treated as outline text.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "DELA", 4) == 0) {
    CVLMCommon_Delaunay d;
    if (!d.Load(tzp::Utf8ToWide(path).c_str())) {
      error = path + ": a damaged triangulation file";
      return false;
    }
    if (d.m_listPolygons.empty()) {
      error = path + ": the triangulation file holds no polygons";
      return false;
    }
    for (CVLMCommon_NPolygon& p : d.m_listPolygons) {
      p.EndPush();
      in.polygons.push_back(p);
    }
    // The list may be empty; main then triangulates these polygons just as it does those from
    // text.
    in.triangles = d.m_listTriangles;
    return true;
  }
  return ReadText(path, bytes, in, error);
}

void PrintPath(const char* name, int found, const std::vector<D3DXVECTOR3>& path) {
  std::printf("%s: %s, %zu points:", name, found ? "path" : "no path", path.size());
  for (const D3DXVECTOR3& p : path) std::printf(" (%g, %g)", p.x, p.z);
  std::printf("\n");
}

double Millis(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string inputPath, outputPath, delaPath;
  bool check = false, sized = false;
  float width = 0, height = 0;
  D3DXVECTOR2 checkA(0, 0), checkB(0, 0);
  // An option with too few values after it matches none of the option branches and falls to the
  // '-' branch, which prints the usage. Values are skipped along with their option, so a negative
  // coordinate such as -5,3 after --check is not mistaken for an option.
  for (size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--help" || args[k] == "-h") {
      Usage(stdout);
      return 0;
    }
    if (args[k] == "--size" && k + 2 < args.size()) {
      if (!ParseFloat(args[k + 1], width) || !ParseFloat(args[k + 2], height) || !(width >= 1) || !(height >= 1)) {
        std::fprintf(stderr, "tznavbuild: --size takes a width and a height of at least 1\n");
        return 2;
      }
      sized = true;
      k += 2;
    } else if (args[k] == "--dela" && k + 1 < args.size()) {
      delaPath = args[++k];
    } else if (args[k] == "--check" && k + 2 < args.size()) {
      if (!ParsePoint(args[k + 1], checkA) || !ParsePoint(args[k + 2], checkB)) {
        std::fprintf(stderr, "tznavbuild: --check takes two points as x,z\n");
        return 2;
      }
      check = true;
      k += 2;
    } else if (!args[k].empty() && args[k][0] == '-') {
      Usage();
      return 2;
    } else if (inputPath.empty()) {
      inputPath = args[k];
    } else if (outputPath.empty()) {
      outputPath = args[k];
    } else {
      Usage();
      return 2;
    }
  }
  if (inputPath.empty() || outputPath.empty()) {
    Usage();
    return 2;
  }
  CVLMCommon::m_dwLogFlag = CVLMCommon::LOG_MUST | CVLMCommon::LOG_ERROR | CVLMCommon::LOG_WARN;
  CVLMCommon::m_dwLogFlagFile = 0;

  Input in;
  std::string error;
  if (!ReadInput(inputPath, in, error)) {
    std::fprintf(stderr, "tznavbuild: %s\n", error.c_str());
    return 1;
  }
  // --size wins over a size line, which wins over the border's box.
  if (sized) {
    in.width = width;
    in.height = height;
  } else if (!in.sized) {
    CRectangle box;
    in.polygons[0].GetRectangle(&box);
    // The map is measured from 0, not from the box's corner: a border from x 10 to 500.5 has width
    // 490.5, and 10 + 490.5 rounds up to 501.
    in.width = std::ceil(box.x + box.width);
    in.height = std::ceil(box.y + box.height);
  }

  const auto started = std::chrono::steady_clock::now();
  CVLMCommon_NavMesh mesh;
  for (const CVLMCommon_NPolygon& p : in.polygons) mesh.Push(&p);
  const size_t before = mesh.m_vecPolygons.size();
  if (in.triangles.empty()) {
    // A copy, because UnionAll changes the polygon list. An obstacle that crosses the border is
    // merged with it, which shows as changed points in polygon 0.
    const std::vector<D3DXVECTOR2> border = mesh.m_vecPolygons[0].m_vecPoints;
    mesh.UnionAll();
    if (mesh.m_vecPolygons.empty() || mesh.m_vecPolygons[0].m_vecPoints != border) {
      std::fprintf(stderr, "tznavbuild: an obstacle crosses the border\n");
      return 1;
    }
    if (mesh.m_vecPolygons.size() != before)
      std::printf("united %zu polygons into %zu\n", before, mesh.m_vecPolygons.size());
  }
  CVLMCommon_Delaunay dela;
  if (in.triangles.empty()) {
    if (!dela.CreateDelaunay(&mesh.m_vecPolygons)) {
      std::fprintf(stderr, "tznavbuild: the triangulation did not finish (see the error above)\n");
      return 1;
    }
    // A triangulation can finish and still yield nothing, so this is tested apart from the failure
    // above.
    if (dela.m_listTriangles.empty()) {
      std::fprintf(stderr, "tznavbuild: no triangles: is the border walkable from its first edge?\n");
      return 1;
    }
  } else {
    // UnionAll is skipped on this path: the stored triangles belong to the polygons as stored, and
    // uniting could change those. dela still needs the polygons for --dela.
    dela.InitPolygons(&mesh.m_vecPolygons);
    dela.m_listTriangles = in.triangles;
  }
  const double triangulated = Millis(started);
  mesh.CreateCells(&dela.m_listTriangles, in.width, in.height);
  const double built = Millis(started);
  if (!mesh.Save(tzp::Utf8ToWide(outputPath).c_str())) {
    std::fprintf(stderr, "tznavbuild: %s cannot be written\n", outputPath.c_str());
    return 1;
  }
  if (!delaPath.empty()) {
    dela.InitData(&dela.m_listPolygons);  // the border point count that is stored
    dela.Clear();
    if (!dela.Save(tzp::Utf8ToWide(delaPath).c_str())) {
      std::fprintf(stderr, "tznavbuild: %s cannot be written\n", delaPath.c_str());
      return 1;
    }
  }

  // A side shared by two cells is counted once from each, hence links / 2 in the report. Two
  // triangles sharing one side have six sides: links is 2 and walls is 4, printed as 1 link and 4
  // wall sides.
  size_t links = 0, walls = 0, unlinked = 0;
  for (const CVLMCommon_Cell& c : mesh.m_vecCells) {
    for (int32_t link : c.m_nLinks) {
      if (link >= 0)
        ++links;
      else
        ++walls;
    }
  }
  // A negative link marks a polygon edge with no cell beside it. This only brings a warning; the
  // file is already written and the exit status stays 0.
  for (const CVLMCommon_NPolygon& p : mesh.m_vecPolygons) {
    for (int32_t link : p.m_vecLinks) unlinked += link < 0 ? 1 : 0;
  }
  std::printf("map %g x %g, %zu polygons, %zu cells, %zu links between cells, %zu wall sides, grid %zu\n",
              in.width, in.height, mesh.m_vecPolygons.size(), mesh.m_vecCells.size(), links / 2, walls,
              mesh.m_vecGrid.size());
  if (unlinked) std::printf("warning: %zu polygon edges border no cell\n", unlinked);
  std::printf("time: triangulation %.1f ms, cells and grid %.1f ms\n", triangulated, built - triangulated);
  std::printf("wrote %s\n", outputPath.c_str());

  if (check) {
    std::vector<D3DXVECTOR3> ours, theirs;
    D3DXVECTOR3 start(checkA.x, 0, checkA.y), end(checkB.x, 0, checkB.y);
    const int found = mesh.AsFindPathByPoint(&start, &end, &ours);
    PrintPath("builder", found, ours);
    CVLMCommon_NavigationFinding game;
    if (!game.Load(tzp::Utf8ToWide(outputPath).c_str())) {
      std::fprintf(stderr, "tznavbuild: the game cannot read %s\n", outputPath.c_str());
      return 1;
    }
    // Both points are set again because the first search received them by non-const pointer and
    // may have moved them.
    start = D3DXVECTOR3(checkA.x, 0, checkA.y);
    end = D3DXVECTOR3(checkB.x, 0, checkB.y);
    game.AStarFinding(&start, &end, &theirs);
    // A path counts as found here when it holds points. Finding none does not change the exit
    // status.
    PrintPath("game", !theirs.empty(), theirs);
  }
  return 0;
}
