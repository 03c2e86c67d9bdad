// The document: every change a command through apply(), checked by the admission rules, recorded
// for undo, and "modified" exactly when the document differs from its file.
#include "libcore/document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcore/admission.h"
#include "libcore/library_writer.h"
#include "library_test_support.h"

namespace libcore {
namespace {

using libcore_test::Part;
using libcore_test::partsOf;
using libcore_test::RealDocument;
using Parts = std::vector<Part>;
using Reason = Refusal::Reason;

// These must match the data lines readABC writes for A and B byte for byte, because parts are
// compared as exact strings.
constexpr std::u16string_view kDot = u"LAND:X=0,Y=0,A=1,B=1\r\n";
constexpr std::u16string_view kLine = u"LINE:X1=0,Y1=0,X2=10,Y2=5,W=1,L=1\r\n";

// Lists each entry's key in document order; the tests read "key_N" as the entry's identity.
std::vector<std::u16string> keysOf(const Document& document) {
  std::vector<std::u16string> keys;
  for (const PartEntry& e : document.entries())
    keys.push_back(PartCollection::keyFor(e.id));
  return keys;
}

// Each test starts with an empty document; make() and pathOf() place files in the fixture's
// library folder.
class DocumentTest : public libcore_test::LibraryFolderTest {
 protected:
  // A, B and C read from a file: tied to it and equal to it.
  void readABC() {
    // Every line ends in CR LF, so the three parts read back exactly as abc_.
    const std::u16string path = make("abc.lib",
                                     "[Libraries]\r\nGROUP:A\r\nLAND:X=0,Y=0,A=1,B=1\r\nENDGR:\r\n"
                                     "GROUP:B\r\nLINE:X1=0,Y1=0,X2=10,Y2=5,W=1,L=1\r\nENDGR:\r\n"
                                     "GROUP:C\r\nREM only\r\nENDGR:\r\n");
    ASSERT_EQ(library_.read(path).outcome, ReadOutcome::Read);
    ASSERT_FALSE(document_.isModified());
  }
  // Asserts that the command was admitted, so a refused step fails the test where it happens.
  void apply(Command command) { ASSERT_FALSE(document_.apply(std::move(command)).refused()); }

  RealDocument library_;
  // Declared after library_, so the reference binds to an already constructed document.
  Document& document_ = library_.document;
  // The parts readABC yields, in file order; tests compare against this after undoing everything.
  const Parts abc_{
      {u"A", std::u16string(kDot)}, {u"B", std::u16string(kLine)}, {u"C", u"REM only\r\n"}};
};

TEST_F(DocumentTest, StartsEmptyUntitledAndUnmodified) {
  EXPECT_EQ(document_.count(), 0);
  EXPECT_EQ(document_.file(), u"");
  EXPECT_FALSE(document_.isModified());
  EXPECT_FALSE(document_.canUndo());
  EXPECT_FALSE(document_.canRedo());
}

TEST_F(DocumentTest, IdentitiesAreNeverHandedOutTwiceUntilEmptied) {
  for (const char16_t* name : {u"a", u"b", u"c"})
    apply(AddPart{name, u"REM " + std::u16string(name) + u"\r\n"});
  EXPECT_EQ(keysOf(document_), (std::vector<std::u16string>{u"key_0", u"key_1", u"key_2"}));

  apply(RemovePart{1});
  apply(AddPart{u"d", u"REM d\r\n"});
  // d gets identity 3 although 1 is no longer in use: the removed b keeps its identity so that
  // undoing the removal can restore it.
  EXPECT_EQ(keysOf(document_), (std::vector<std::u16string>{u"key_0", u"key_2", u"key_3"}));
  EXPECT_EQ(document_.parts().partData(1), u"REM b\r\n");  // kept for undoing the removal
  EXPECT_EQ(partsOf(document_),
            (Parts{{u"a", u"REM a\r\n"}, {u"c", u"REM c\r\n"}, {u"d", u"REM d\r\n"}}));

  // Clearing also drops the history and restarts identities, as the key_0 given to e shows.
  document_.clear();
  EXPECT_EQ(document_.count(), 0);
  EXPECT_FALSE(document_.isModified());
  EXPECT_FALSE(document_.canUndo());
  apply(AddPart{u"e", u""});
  EXPECT_EQ(keysOf(document_), std::vector<std::u16string>{u"key_0"});
}

// One set of rules for every door. A refused command changes nothing and records nothing.
TEST_F(DocumentTest, AdmissionRefusesWhatWouldNotReadBackOrCollide) {
  readABC();
  // A lone code unit in the low-surrogate range, the form this test uses for a byte a file brought
  // in. Unlike µ or an emoji, it is admitted below.
  const std::u16string undecodableByte(1, char16_t{0xDC00 + 0x81});
  const struct {
    const char* what;
    Command command;
    Refusal expected;
  } cases[] = {
      {"a name in use", AddPart{u"B", u""}, {Reason::NameTaken}},
      {"renaming to a name in use", RenamePart{0, u"C"}, {Reason::NameTaken}},
      {"µ (U+00B5) in a name", AddPart{u"C10µF", u""}, {Reason::NameUnencodable, U'µ', 1}},
      {"the ohm sign (U+2126) in a new name",
       RenamePart{1, u"R10\u2126"},
       {Reason::NameUnencodable, U'\u2126', 1}},
      {"a character beyond the basic plane",
       AddPart{u"X\U0001F600", u""},
       {Reason::NameUnencodable, U'\U0001F600', 1}},
      {"a line break in a name",
       AddPart{u"A\r\nLAND:X=0,Y=0,A=1,B=1", u""},
       {Reason::NameBreaksLine}},
      {"µ in data", ReplaceData{2, u"REM\r\nREM 10µF\r\n"}, {Reason::DataUnencodable, U'µ', 2}},
      {"ENDGR: inside a data line",
       AddPart{u"D", u"LAND:X=0,Y=0,A=1,B=1\r\nREM ENDGR: x\r\n"},
       {Reason::DataHoldsMarker, 0, 2}},
      {"a data line starting with group:",
       ReplaceData{0, u"group:x\r\n"},
       {Reason::DataHoldsMarker, 0, 1}},
      {"data that does not parse",
       AddPart{u"D", u"REM\r\nLAND\r\n"},
       {Reason::DataDoesNotDraw, 0, 2, RenderError::Conversion}},
      {"no part there", RemovePart{3}, {Reason::NoSuchPart}},
      {"no part there to rename", RenamePart{-1, u"X"}, {Reason::NoSuchPart}},
      {"nothing to undo", Undo{}, {Reason::NothingToUndo}},
      {"nothing to redo", Redo{}, {Reason::NothingToRedo}},
  };
  // All cases run one after another on the same document, so each refusal must leave it exactly as
  // readABC made it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Refusal refusal = document_.apply(c.command);
    EXPECT_EQ(refusal.reason, c.expected.reason);
    EXPECT_EQ(refusal.character, c.expected.character);
    EXPECT_EQ(refusal.line, c.expected.line);
    EXPECT_EQ(refusal.renderError, c.expected.renderError);
    // admit() gives the same verdict as apply() without applying anything.
    EXPECT_EQ(document_.admit(c.command).reason, c.expected.reason);
    EXPECT_EQ(partsOf(document_), abc_);
    EXPECT_FALSE(document_.isModified());
    EXPECT_FALSE(document_.canUndo());
  }
  // Undecodable bytes a file brought in have their codes: they are taken.
  apply(AddPart{u"R" + undecodableByte, u"REM " + undecodableByte + u"\r\n"});
  // Keeping a name or data as they are changes nothing.
  apply(RenamePart{0, u"A"});
  // The count of 4 is A, B, C and the new part. A single undo then restores abc_ with nothing left
  // to undo, which shows the rename to the same name and the identical data recorded no history.
  apply(ReplaceData{1, std::u16string(kLine)});
  EXPECT_EQ(document_.count(), 4);
  apply(Undo{});
  EXPECT_EQ(partsOf(document_), abc_);
  EXPECT_FALSE(document_.canUndo());
}

// Uniqueness is decided among the parts as they are named now.
TEST_F(DocumentTest, ARenamedPartsOldNameIsFreeAndItsNewNameTaken) {
  readABC();
  // Renaming frees "A" for the next addition and takes "R1608X".
  apply(RenamePart{0, u"R1608X"});
  apply(AddPart{u"A", u""});
  EXPECT_EQ(document_.apply(AddPart{u"R1608X", u""}).reason, Reason::NameTaken);
  // Undoing the addition and the rename gives A back its name.
  apply(Undo{});
  apply(Undo{});
  EXPECT_EQ(partsOf(document_), abc_);
  // After both undos, "A" is taken again and "R1608X" is free.
  EXPECT_EQ(document_.apply(AddPart{u"A", u""}).reason, Reason::NameTaken);
  apply(AddPart{u"R1608X", u""});
}

// Every kind of change marks the document as differing from its file, also one that leaves it
// empty; taking every change back makes it equal again.
TEST_F(DocumentTest, ModifiedMeansDiffersFromTheFile) {
  // Each case calls readABC again, whose own assertion requires an unmodified document, so reading
  // discards the previous case's redone change.
  const struct {
    const char* what;
    std::vector<Command> commands;
  } cases[] = {
      {"rename", {RenamePart{1, u"B-2"}}},
      {"data edit", {ReplaceData{0, u"LAND:X=5,Y=5,A=1,B=1\r\n"}}},
      {"add", {AddPart{u"D", std::u16string(kLine)}}},
      {"removing every part", {RemovePart{0}, RemovePart{0}, RemovePart{0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    readABC();
    for (const Command& command : c.commands)
      apply(command);
    EXPECT_TRUE(document_.isModified());
    // One undo per command returns to the state read from the file.
    for (std::size_t i = 0; i < c.commands.size(); ++i)
      apply(Undo{});
    EXPECT_FALSE(document_.isModified());
    EXPECT_EQ(partsOf(document_), abc_);
    apply(Redo{});
    EXPECT_TRUE(document_.isModified());
  }
}

TEST_F(DocumentTest, UndoAndRedoAfterASaveMarkItAgain) {
  readABC();
  apply(RenamePart{0, u"A-2"});
  // After saving to another file, the document counts as equal to that file, so its saved state is
  // the new reference.
  ASSERT_EQ(saveDocument(document_, pathOf("saved.lib"), nullptr), WriteOutcome::Written);
  EXPECT_FALSE(document_.isModified());
  apply(Undo{});
  EXPECT_TRUE(document_.isModified());
  apply(Redo{});
  EXPECT_FALSE(document_.isModified());

  // A new change after going back past the save can never lead to the saved state again.
  apply(Undo{});
  // This change discards the redo step that led to the saved state, so neither the undo nor the
  // redo below reaches it again.
  apply(ReplaceData{2, u"REM other\r\n"});
  apply(Undo{});
  EXPECT_TRUE(document_.isModified());
  apply(Redo{});
  EXPECT_TRUE(document_.isModified());
}

TEST_F(DocumentTest, UndoPutsEachChangeBackAndRedoMakesItAgain) {
  readABC();
  apply(RemovePart{1});
  apply(AddPart{u"D", std::u16string(kLine)});
  apply(RenamePart{0, u"A-2"});
  apply(ReplaceData{1, u"REM new\r\n"});
  const Parts edited{
      {u"A-2", std::u16string(kDot)}, {u"C", u"REM new\r\n"}, {u"D", std::u16string(kLine)}};
  EXPECT_EQ(partsOf(document_), edited);

  // Four undos take back exactly the four changes above.
  for (int i = 0; i < 4; ++i)
    apply(Undo{});
  // The removed part is back in its place with its data and its identity.
  EXPECT_EQ(partsOf(document_), abc_);
  // B is back at position 1 with key_1, the identity it had before removal.
  EXPECT_EQ(keysOf(document_), (std::vector<std::u16string>{u"key_0", u"key_1", u"key_2"}));
  EXPECT_EQ(document_.apply(Undo{}).reason, Reason::NothingToUndo);

  for (int i = 0; i < 4; ++i)
    apply(Redo{});
  EXPECT_EQ(partsOf(document_), edited);
  // Redoing the addition gives D key_3 again, the identity it got the first time, not a fresh one.
  EXPECT_EQ(keysOf(document_), (std::vector<std::u16string>{u"key_0", u"key_2", u"key_3"}));

  // A new change forgets what could be redone.
  apply(Undo{});
  EXPECT_TRUE(document_.canRedo());
  // After one undo, position 2 is D; any new change empties the redo list.
  apply(RenamePart{2, u"D-2"});
  EXPECT_FALSE(document_.canRedo());
}

// The writer cannot save 32,767 parts: a new part needs room below that. A library read with
// 32,767 parts takes one again once parts were removed, without being opened again.
TEST_F(DocumentTest, ANewPartNeedsRoomBelowTheSaveLimit) {
  // Writes kMostSavedParts + 1 parts with empty names, one above the most an addition can reach.
  // The reader takes the repeated empty names that admission would refuse as NameTaken.
  std::string bytes = "[Libraries]\r\n";
  for (int i = 0; i <= kMostSavedParts; ++i)
    bytes += "GROUP:\r\nENDGR:\r\n";
  ASSERT_EQ(library_.read(make("full.lib", bytes)).outcome, ReadOutcome::Read);
  ASSERT_EQ(document_.count(), kMostSavedParts + 1);
  EXPECT_EQ(document_.apply(AddPart{u"new", u""}).reason, Reason::TooManyParts);

  // At kMostSavedParts parts an addition is still refused: the count must be below the limit
  // before the addition.
  apply(RemovePart{0});
  EXPECT_EQ(document_.apply(AddPart{u"new", u""}).reason, Reason::TooManyParts);
  apply(RemovePart{0});
  // From kMostSavedParts - 1 parts the addition brings the count to the limit, and the next one is
  // refused.
  apply(AddPart{u"new", u""});
  EXPECT_EQ(document_.count(), kMostSavedParts);
  EXPECT_EQ(document_.apply(AddPart{u"more", u""}).reason, Reason::TooManyParts);
}

TEST_F(DocumentTest, AdoptingTakesOverPartsFileAndHistory) {
  readABC();
  apply(RenamePart{0, u"A-2"});
  RealDocument other;
  // The moved-from document is left empty, untitled and without history, as the checks below show.
  other.document.adopt(std::move(document_));
  EXPECT_EQ(document_.count(), 0);
  EXPECT_EQ(document_.file(), u"");
  EXPECT_FALSE(document_.canUndo());
  EXPECT_EQ(other.document.file(), pathOf("abc.lib"));
  EXPECT_TRUE(other.document.isModified());
  ASSERT_FALSE(other.document.apply(Undo{}).refused());
  EXPECT_EQ(partsOf(other.document), abc_);
  EXPECT_FALSE(other.document.isModified());
}

TEST_F(DocumentTest, TiedToAFileItWasNotReadFromItDiffersFromIt) {
  apply(AddPart{u"A", std::u16string(kDot)});
  // The false field is the readWhole flag checked at the end. A file not read whole differs from
  // the document, so it stays modified even after the addition is undone.
  document_.tieTo(pathOf("original.lib"), {FileKind::Library, false, 3, {}});
  EXPECT_EQ(document_.file(), pathOf("original.lib"));
  EXPECT_TRUE(document_.isModified());
  apply(Undo{});
  EXPECT_TRUE(document_.isModified());
  EXPECT_FALSE(document_.source().readWhole);
}

// Records the notices, with the entry count each one saw.
struct RecordingObserver : DocumentObserver {
  // Each note records the count at notice time, so "about to" notices show the count before a
  // change and the others show it after.
  explicit RecordingObserver(const Document& d) : document(d) {}
  void note(const std::string& what) {
    log.push_back(what + "@" + std::to_string(document.count()));
  }
  void entriesAboutToReset() override { note("aboutToReset"); }
  void entriesReset() override { note("reset"); }
  void entryAboutToInsert(int pos) override { note("aboutToInsert " + std::to_string(pos)); }
  void entryInserted(int pos) override { note("inserted " + std::to_string(pos)); }
  void entryAboutToRemove(int pos) override { note("aboutToRemove " + std::to_string(pos)); }
  void entryRemoved(int pos) override { note("removed " + std::to_string(pos)); }
  void entryRenamed(int pos) override { note("renamed " + std::to_string(pos)); }
  void entryDataChanged(int pos) override { note("data " + std::to_string(pos)); }
  void stateChanged() override { note("state"); }

  const Document& document;
  std::vector<std::string> log;
};

// The refused addition adds no notices. Each applied change sends its own notices followed by
// "state", an undo of a removal sends insert notices, and clear sends a reset pair.
TEST_F(DocumentTest, TellsItsObserversBeforeAndAfterEachChange) {
  RecordingObserver observer(document_);
  document_.addObserver(&observer);

  apply(AddPart{u"a", u""});
  EXPECT_TRUE(document_.apply(AddPart{u"a", u""}).refused());
  apply(RenamePart{0, u"b"});
  apply(ReplaceData{0, u"REM x\r\n"});
  apply(RemovePart{0});
  apply(Undo{});
  document_.clear();
  EXPECT_EQ(observer.log,
            (std::vector<std::string>{"aboutToInsert 0@0", "inserted 0@1", "state@1", "renamed 0@1",
                                      "state@1", "data 0@1", "state@1", "aboutToRemove 0@1",
                                      "removed 0@0", "state@0", "aboutToInsert 0@0", "inserted 0@1",
                                      "state@1", "aboutToReset@1", "reset@0", "state@0"}));

  observer.log.clear();
  {
    // While a batch is open, per-entry notices give way to a single reset pair around the whole
    // batch, but "state" still follows each change. Only the outer batch's end sends "reset"; the
    // inner one adds nothing.
    const Document::Batch outer(document_);
    const Document::Batch inner(document_);
    apply(AddPart{u"a", u""});
    apply(AddPart{u"b", u""});
    apply(RemovePart{0});
  }
  EXPECT_EQ(observer.log, (std::vector<std::string>{"aboutToReset@0", "state@1", "state@2",
                                                    "state@1", "reset@1"}));

  // Once removed, the observer gets nothing from clear, so the log keeps the five batch notices.
  document_.removeObserver(&observer);
  document_.clear();
  EXPECT_EQ(observer.log.size(), 5u);
}

}  // namespace
}  // namespace libcore
