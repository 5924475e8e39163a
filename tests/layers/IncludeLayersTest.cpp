// The include lines of src/ keep the layers: platform/ knows no game folder,
// the game folders include each other without a cycle, and only app/ (on
// top) includes app/. A wrong include fails here with the file, its line and
// the folders it joins.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/TempFolderPath.h"

namespace fs = std::filesystem;

namespace {

struct Include {
  std::string file;  // relative to src/
  int line;
  std::string from;  // the folder of the file
  std::string to;    // the folder it includes from
};

// Every `#include "folder/..."` of the tree whose folder is a top folder of src/.
std::vector<Include> ReadIncludes(const fs::path& src) {
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(src))
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"/]+)/)");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    const std::string from = rel.substr(0, rel.find('/'));
    if (from == rel) continue;  // a file directly in src/ belongs to no folder
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch m;
      if (std::regex_search(text, m, kInclude) && folders.count(m[1].str()))
        found.push_back({rel, line, from, m[1].str()});
    }
  }
  return found;
}

std::string Where(const Include& i) { return i.file + ":" + std::to_string(i.line); }

// One line per include against the direction, then one per cycle among the game folders.
std::vector<std::string> LayerFaults(const fs::path& src) {
  std::vector<std::string> faults;
  std::map<std::string, std::map<std::string, const Include*>> edges;  // game folder -> folder -> first include
  const std::vector<Include> includes = ReadIncludes(src);
  for (const Include& i : includes) {
    if (i.from == i.to || i.from == "app") continue;
    if (i.from == "platform") {
      faults.push_back(Where(i) + ": platform/ includes the game folder " + i.to + "/");
    } else if (i.to == "app") {
      faults.push_back(Where(i) + ": " + i.from + "/ includes app/, which sits on top");
    } else if (i.to != "platform") {
      edges[i.from].emplace(i.to, &i);
    }
  }
  // Depth-first search; a folder met again on the current path closes a cycle.
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> path;
  std::set<std::string> reported;
  auto visit = [&](auto&& self, const std::string& folder) -> void {
    state[folder] = 1;
    path.push_back(folder);
    for (const auto& [to, include] : edges[folder]) {
      if (state[to] == 1) {
        std::string cycle, files;
        for (auto it = std::find(path.begin(), path.end(), to); it != path.end(); ++it) {
          cycle += *it + " -> ";
          const std::string& next = (it + 1 == path.end()) ? to : *(it + 1);
          files += " " + Where(*edges[*it][next]);
        }
        if (reported.insert(cycle).second)
          faults.push_back("game folders in a cycle: " + cycle + to + " (" + files.substr(1) + ")");
      } else if (state[to] == 0) {
        self(self, to);
      }
    }
    path.pop_back();
    state[folder] = 2;
  };
  for (const auto& [folder, out] : edges)
    if (state[folder] == 0) visit(visit, folder);
  return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(IncludeLayers, TheGameKeepsItsLayers) {
  const fs::path src = fs::path(BH_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src / "platform")) << src;
  ASSERT_GT(ReadIncludes(src).size(), 100u) << "the include lines were not found";
  const std::vector<std::string> faults = LayerFaults(src);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// Small trees, each with one kind of fault (or none), to show the check sees them.
TEST(IncludeLayers, EachKindOfWrongIncludeIsNamed) {
  struct File {
    const char* path;
    const char* text;
  };
  struct Case {
    const char* what;
    std::vector<File> files;
    std::vector<std::string> expected;  // each must appear in one fault line; none: no fault at all
  };
  const Case cases[] = {
      {"layers kept",
       {{"platform/core/A.h", "#include <vector>\n#include \"platform/core/B.h\"\n"},
        {"level/Game.cpp", "#include \"level/Game.h\"\n#include \"progress/P.h\"\n#include \"platform/core/A.h\"\n"},
        {"mission/M.cpp", "#include \"level/Game.h\"\n// #include \"app/X.h\" is only a comment\n"},
        {"app/main.cpp", "#include \"mission/M.h\"\n#include \"platform/core/A.h\"\n"},
        {"progress/P.h", "#include \"thirdparty.h\"\n"}},
       {}},
      {"platform reaches up",
       {{"platform/core/A.cpp", "#include \"platform/core/A.h\"\n\n  #  include \"level/Game.h\"\n"},
        {"level/Game.h", ""}},
       {"platform/core/A.cpp:3: platform/ includes the game folder level/"}},
      {"game reaches app",
       {{"story/Text.cpp", "#include \"app/window/Draw.h\"\n"}, {"app/window/Draw.h", ""}},
       {"story/Text.cpp:1: story/ includes app/"}},
      {"a two-folder cycle",
       {{"level/UI.cpp", "#include \"mission/Held.h\"\n"}, {"mission/Step.cpp", "#include \"level/UI.h\"\n"}},
       {"game folders in a cycle: level -> mission -> level (level/UI.cpp:1 mission/Step.cpp:1)"}},
      {"a three-folder cycle",
       {{"level/UI.cpp", "#include \"mission/Held.h\"\n"},
        {"mission/Step.cpp", "\n#include \"story/Dialog.h\"\n"},
        {"story/Dialog.cpp", "#include \"level/UI.h\"\n"},
        {"guidance/Arrow.cpp", "#include \"level/UI.h\"\n"}},
       {"game folders in a cycle: level -> mission -> story -> level"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path root = TempFolderPath("layers");
    for (const File& f : c.files) {
      fs::create_directories((root / f.path).parent_path());
      std::ofstream(root / f.path) << f.text;
    }
    const std::vector<std::string> faults = LayerFaults(root);
    EXPECT_EQ(faults.size(), c.expected.size()) << Joined(faults);
    for (const std::string& e : c.expected)
      EXPECT_NE(Joined(faults).find(e), std::string::npos) << e << "\nin:\n" << Joined(faults);
    fs::remove_all(root);
  }
}

}  // namespace
