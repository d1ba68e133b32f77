// SPDX-License-Identifier: MIT
// The table of the bundled sets, assets/bundled-sets.tsv, read here on its
// own, and what the build writes from it: the programs' table, the
// installer's list, the page's picker and the menu entry's actions, each
// the table's sets in the table's order, and each set's files where the
// table puts them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "files/bundled_sets.hpp"
#include "support/child_process.hpp"

namespace kuvela {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

struct Row {
  std::string name, bundle, play, ja, en;  // "." for the top folder, as written
};

// The table's rows, its comments and empty lines left out.
std::vector<Row> TableRows() {
  std::istringstream in(ReadBytes(fs::path(KUVELA_SOURCE_DIR) / "assets/bundled-sets.tsv"));
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      f.push_back(line.substr(start, tab - start));
    f.push_back(line.substr(start));
    EXPECT_EQ(f.size(), 5u) << line;
    f.resize(5);
    rows.push_back({f[0], f[1], f[2], f[3], f[4]});
  }
  return rows;
}

std::string Top(const std::string& field) { return field == "." ? "" : field; }

std::string Generated(const std::string& file) {
  return ReadBytes(fs::path(KUVELA_BUILD_DIR) / "generated" / file);
}

// The strings between double quotes, in order: the generated files hold no
// escaped quote. (std::regex would do, but GCC 12 warns inside it when the
// sanitizers are on, and warnings stop the build.)
std::vector<std::string> QuotedStrings(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = s.find('"'); i != std::string::npos;) {
    const std::size_t j = s.find('"', i + 1);
    if (j == std::string::npos) break;
    out.push_back(s.substr(i + 1, j - i - 1));
    i = s.find('"', j + 1);
  }
  return out;
}

TEST(SetTable, ListsTheSixSetsEasiestFirstWithBasicInTheTopFolders) {
  std::string names, top;
  for (const Row& row : TableRows()) {
    names += row.name + " ";
    if (row.play == ".") top += row.name + ":" + row.bundle + " ";
  }
  EXPECT_EQ(names, "intro basic mid hard expert master ");
  EXPECT_EQ(top, "basic:. ");
}

TEST(SetTable, TheProgramsTableIsTheTable) {
  const std::vector<Row> rows = TableRows();
  ASSERT_EQ(rows.size(), kBundledSets.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const BundledSet& set = kBundledSets[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(set.name, row.name);
    EXPECT_EQ(set.folder, Top(row.bundle));
    EXPECT_EQ(set.play, Top(row.play));
    EXPECT_EQ(set.title_ja, row.ja);
    EXPECT_EQ(set.title_en, row.en);
    EXPECT_EQ(&set == &kDefaultSet, row.play == ".");
    EXPECT_EQ(FindBundledSet(row.name), &set);
    // The set's files, where the table says.
    const fs::path folder = fs::path(KUVELA_SOURCE_DIR) / "assets" / Top(row.bundle);
    for (const char* f : {"kuvela31.PZL", "kuvela31.DAT", "bundled-collections.sha256"})
      EXPECT_TRUE(fs::is_regular_file(folder / f)) << (folder / f);
  }
  // A first start, and anything a memory cannot name, plays the default.
  EXPECT_EQ(RememberedSet("").name, "basic");
  EXPECT_EQ(kDefaultSet.name, "basic");
}

// Every set but the default, in order: its name, its folders (the
// program folder's with Windows's separators) and its titles.
TEST(SetTable, TheInstallersListIsTheTable) {
  const std::string nsh = Generated("win32/bundled_sets.nsh");
  const std::string prefix = "  !insertmacro ${MACRO} ";
  std::vector<std::string> listed, wanted;
  std::istringstream in(nsh);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind(prefix, 0) != 0) continue;
    const std::vector<std::string> f = QuotedStrings(l);
    ASSERT_EQ(f.size(), 5u) << l;
    listed.push_back(f[0] + "|" + f[1] + "|" + f[2] + "|" + f[3] + "|" + f[4]);
  }
  for (const Row& row : TableRows()) {
    if (row.play == ".") continue;
    std::string bundle = row.bundle;
    for (char& c : bundle)
      if (c == '/') c = '\\';
    wanted.push_back(row.name + "|" + bundle + "|" + row.play + "|" + row.ja + "|" + row.en);
  }
  EXPECT_EQ(listed, wanted) << nsh;
  EXPECT_NE(nsh.find("!macro ForEachOtherSet MACRO\n"), std::string::npos);
}

TEST(SetTable, ThePagesPickerIsTheTable) {
  const std::string json = Generated("web/bundled_sets.json");
  std::vector<std::string> listed, wanted;
  const std::vector<std::string> q = QuotedStrings(json);
  for (std::size_t i = 0; i + 5 < q.size(); ++i) {
    if (q[i] == "name" && q[i + 2] == "folder" && q[i + 4] == "title")
      listed.push_back(q[i + 1] + "|" + q[i + 3] + "|" + q[i + 5]);
  }
  for (const Row& row : TableRows())
    wanted.push_back(row.name + "|" + Top(row.bundle) + "|" + row.ja);
  EXPECT_EQ(listed, wanted) << json;
  EXPECT_EQ(json.rfind("{\"default\":\"basic\",\"list\":[", 0), 0u) << json;
}

TEST(SetTable, TheMenuEntrysActionsAreTheTable) {
  std::istringstream in(
      ReadBytes(fs::path(KUVELA_BUILD_DIR) / "ui/io.github.kuvela.Kuvela.desktop"));
  std::map<std::string, std::map<std::string, std::string>> groups;
  std::vector<std::string> order;
  std::string group;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      group = line.substr(1, line.size() - 2);
      order.push_back(group);
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) groups[group][line.substr(0, eq)] = line.substr(eq + 1);
  }
  std::string actions;
  std::vector<std::string> wanted = {"Desktop Entry"};
  for (const Row& row : TableRows()) {
    actions += row.name + ";";
    wanted.push_back("Desktop Action " + row.name);
    const auto& action = groups["Desktop Action " + row.name];
    EXPECT_EQ(action.at("Name"), row.en);
    EXPECT_EQ(action.at("Name[ja]"), row.ja);
    EXPECT_EQ(action.at("Exec"), "kuvela --collection " + row.name);
  }
  EXPECT_EQ(groups["Desktop Entry"]["Actions"], actions);
  EXPECT_EQ(order, wanted);
}

}  // namespace
}  // namespace kuvela
