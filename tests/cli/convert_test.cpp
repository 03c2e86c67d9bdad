#include <string>

#include "cli_test_support.h"

namespace {

using cli_test::CliTest;
using cli_test::lib;
using cli_test::Outcome;

using ConvertTest = CliTest;

TEST_F(ConvertTest, TurnsAClassicLibraryIntoOnePartshelfReads) {
  write("old.lib", lib(u"[Library]\n# outside any part\nGROUP:R1\nLAND:X=1,Y=1,A=0,B=0\nENDGR:\n"
                       u"group:抵抗 2012\nLINE:X1=0,Y1=0,X2=1,Y2=1,W=1,L=1\nEndgr: anything\n"
                       u"GROUP:open\nL1\rL2\nGROUP:\nENDGR:\nGROUP:tail\nT1"));
  EXPECT_EQ(run({"convert", "old.lib", "new.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(run({"list", "--json", "new.lib"}),
            (Outcome{0,
                     R"({"kind": "library", "parts": [)"
                     R"({"key": "key_0", "name": "R1", "data": "LAND:X=1,Y=1,A=0,B=0\r\n"}, )"
                     R"({"key": "key_1", "name": "抵抗 2012", )"
                     R"("data": "LINE:X1=0,Y1=0,X2=1,Y2=1,W=1,L=1\r\n"}, )"
                     R"({"key": "key_2", "name": "open", "data": "L1\r\nL2\r\n"}, )"
                     R"({"key": "key_3", "name": "名称未設定1", "data": ""}, )"
                     R"({"key": "key_4", "name": "tail", "data": "T1\r\n"}], "error": null})"
                     "\n",
                     ""}));
}

TEST_F(ConvertTest, KeepsEveryBlockOfARepeatedName) {
  write("old.lib", lib(u"GROUP:A\nx\nENDGR:\nGROUP:A\ny\nENDGR:\n"));
  EXPECT_EQ(run({"convert", "old.lib", "new.lib"}).status, 0);
  EXPECT_TRUE(
      read("new.lib").ends_with(lib(u"[Libraries]\nGROUP:A\nx\nENDGR:\nGROUP:A\ny\nENDGR:\n")));
}

TEST_F(ConvertTest, ReplacesAnExistingFileOnlyWhenForced) {
  write("old.lib", lib(u"GROUP:A\nENDGR:\n"));
  write("new.lib", "keep me");
  EXPECT_EQ(run({"convert", "old.lib", "new.lib"}),
            (Outcome{1, "", "partshelf-cli: new.lib: exists already (--force replaces it)\n"}));
  EXPECT_EQ(read("new.lib"), "keep me");

  EXPECT_EQ(run({"convert", "old.lib", "new.lib", "--force"}), (Outcome{0, "", ""}));
  EXPECT_EQ(run({"list", "new.lib"}), (Outcome{0, "A\n", ""}));
}

TEST_F(ConvertTest, WritesNothingWhenDataCannotBeKept) {
  write("old.lib", lib(u"#\nGROUP:ok\nENDGR:\nGROUP:A\nx ENDGR: y\nENDGR:\n"));
  EXPECT_EQ(
      run({"convert", "old.lib", "new.lib"}),
      (Outcome{1, "",
               "partshelf-cli: old.lib: line 4: the data of part \"A\" holds \"ENDGR:\", which "
               "partshelf would take as its end; nothing written\n"}));
  EXPECT_FALSE(exists("new.lib"));
}

}  // namespace
